#include "app/module/ipo/widgets/stock_info_widget.h"

#include "app/core/utils/symbol_utils.h"
#include "app_theme/app_theme.h"
#include "app_theme/icon_glyph.h"
#include "app_theme/ipo_label_style.h"

#include <QFontMetricsF>
#include <QPainter>
#include <cmath>

namespace qorvi::module::ipo {

namespace {

theme::IpoStockLabelStyle styleOf(const QWidget* w) {
  return theme::IpoStockLabelStyle::build(theme::AppTheme::of(w).color());
}

QFont sized(QFont f, qreal pixels, int weight) {
  f.setPixelSize(std::max(1, static_cast<int>(std::lround(pixels))));
  f.setWeight(static_cast<QFont::Weight>(weight));
  return f;
}

}  // namespace

StockInfoWidget::StockInfoWidget(QString name, QString symbol, std::optional<qreal> nameFontSize, QWidget* parent)
    : QWidget(parent), _name(std::move(name)), _symbol(std::move(symbol)), _nameFontSize(nameFontSize) {
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  theme::AppTheme::repaintOnChange(this);
}

qreal StockInfoWidget::nameFontSize() const {
  return _nameFontSize.value_or(theme::IpoStockLabelStyle{}.defaultNameSize);
}

QString StockInfoWidget::code() const { return core::SymbolUtils::code(_symbol); }

char16_t StockInfoWidget::iconGlyph() const { return core::SymbolUtils::icon(_symbol); }

QFont StockInfoWidget::nameFont() const { return sized(font(), nameFontSize(), theme::IpoStockLabelStyle{}.nameWeight); }

QFont StockInfoWidget::codeFont() const {
  const theme::IpoStockLabelStyle s;
  return sized(font(), s.codeSize, s.codeWeight);
}

qreal StockInfoWidget::codeRowHeight() const {
  const theme::IpoStockLabelStyle s;
  return std::max(s.codeSize * s.codeLineHeight, s.iconSize);
}

QSize StockInfoWidget::sizeHint() const {
  const theme::IpoStockLabelStyle s;
  const QFontMetricsF nameMetrics(nameFont());
  const QFontMetricsF codeMetrics(codeFont());
  const qreal w = std::max(nameMetrics.horizontalAdvance(_name), s.iconSlot + codeMetrics.horizontalAdvance(code()));
  const qreal h = 2 * s.verticalPadding + nameMetrics.height() + codeRowHeight();
  return QSize(static_cast<int>(std::ceil(w)), static_cast<int>(std::ceil(h)));
}

void StockInfoWidget::paintEvent(QPaintEvent*) {
  const theme::IpoStockLabelStyle s = styleOf(this);
  QPainter p(this);
  p.setRenderHint(QPainter::TextAntialiasing);

  const QFont nf = nameFont();
  const QFontMetricsF nameMetrics(nf);
  const QRectF nameBox(0, s.verticalPadding, width(), nameMetrics.height());
  p.setFont(nf);
  p.setPen(s.name);
  p.drawText(nameBox, Qt::AlignLeft | Qt::AlignVCenter,
             nameMetrics.elidedText(_name, Qt::ElideRight, width()));

  const qreal rowTop = nameBox.bottom();
  const qreal rowHeight = codeRowHeight();
  // The glyph at the start of its slot; the code begins where the slot ends.
  theme::paintIconGlyph(p, QRectF(0, rowTop, s.iconSize, rowHeight), iconGlyph(), s.iconSize, s.icon);

  const QFont cf = codeFont();
  p.setFont(cf);
  p.setPen(s.code);
  const qreal codeWidth = std::max<qreal>(0, width() - s.iconSlot);
  p.drawText(QRectF(s.iconSlot, rowTop, codeWidth, rowHeight), Qt::AlignLeft | Qt::AlignVCenter,
             QFontMetricsF(cf).elidedText(code(), Qt::ElideRight, codeWidth));
}

}  // namespace qorvi::module::ipo
