#include "app/module/quotes/pages/self_select/stock_info_widget.h"

#include "app/module/utils/quotes/quote_model_ext.h"
#include "app/widgets/controls/redirodoro_glyph.h"
#include "app_theme/app_theme.h"
#include "app_theme/f10_style.h"

#include <QPainter>

namespace qorvi::module::quotes {

namespace fields = QuoteModelFieldDisplay;

StockInfoWidget::StockInfoWidget(quote::QuoteModel quote, QWidget* parent) : QWidget(parent), _quote(std::move(quote)) {
  setFixedHeight(int(theme::F10Style::of(this).headerHeight));
}

StockInfoWidget::Parts StockInfoWidget::parts() const {
  Parts out;
  out.name = QuoteModelExt::getDisplayName(_quote, const_cast<StockInfoWidget*>(this), false);
  out.price = fields::priceStr(_quote);
  const double change = _quote.snapshot && _quote.snapshot->change ? *_quote.snapshot->change : 0.0;
  if (change > 0) out.arrow = kRiseArrowGlyph;
  if (change < 0) out.arrow = kFallArrowGlyph;
  out.change = fields::changeStr(_quote);
  out.changeRate = fields::changeRateStr(_quote);
  out.color = fields::getThemeColor(_quote, theme::AppTheme::of(this));
  return out;
}

void StockInfoWidget::paintEvent(QPaintEvent*) {
  const theme::F10Style s = theme::F10Style::of(this);
  const Parts shown = parts();
  QPainter p(this);
  p.setRenderHint(QPainter::TextAntialiasing);
  qreal x = s.headerPaddingH;
  const qreal h = height();
  const auto text = [&](const QString& t, int pixelSize, int weight, const QColor& color, qreal maxWidth) {
    QFont f = font();
    f.setPixelSize(pixelSize);
    f.setWeight(QFont::Weight(weight));
    p.setFont(f);
    p.setPen(color);
    const QFontMetricsF m(f);
    const QString cut = m.elidedText(t, Qt::ElideRight, maxWidth);
    const qreal w = std::min(m.horizontalAdvance(cut), maxWidth);
    p.drawText(QRectF(x, 0, w + 1, h), Qt::AlignLeft | Qt::AlignVCenter, cut);
    x += w + s.headerGap;
  };
  text(shown.name, s.namePixelSize, s.nameWeight, s.cellFg, s.nameMaxWidth);
  text(shown.price, s.pricePixelSize, s.priceWeight, shown.color, 1e6);
  if (shown.arrow) {
    const qreal box = s.arrowPixelSize;
    ui::paintRedirodoroGlyph(p, QRectF(x, (h - box) / 2, box, box), shown.arrow, s.arrowPixelSize, shown.color);
    x += box + s.arrowGap;
  }
  text(shown.change, s.changePixelSize, 400, shown.color, 1e6);
  text(shown.changeRate, s.changePixelSize, 400, shown.color, 1e6);
}

}  // namespace qorvi::module::quotes
