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

QFont StockInfoWidget::nameFont(const QFont& base, qreal nameFontSize) {
  return sized(base, nameFontSize, theme::IpoStockLabelStyle{}.nameWeight);
}

QFont StockInfoWidget::codeFont(const QFont& base) {
  const theme::IpoStockLabelStyle s;
  return sized(base, s.codeSize, s.codeWeight);
}

qreal StockInfoWidget::codeRowHeight() {
  const theme::IpoStockLabelStyle s;
  return std::max(s.codeSize * s.codeLineHeight, s.iconSize);
}

qreal StockInfoWidget::heightFor(const QFont& base, qreal nameFontSize) {
  return 2 * theme::IpoStockLabelStyle{}.verticalPadding + QFontMetricsF(nameFont(base, nameFontSize)).height() +
         codeRowHeight();
}

QSize StockInfoWidget::sizeHint() const {
  const theme::IpoStockLabelStyle s;
  const QFontMetricsF nameMetrics(nameFont(font(), nameFontSize()));
  const QFontMetricsF codeMetrics(codeFont(font()));
  const qreal w = std::max(nameMetrics.horizontalAdvance(_name), s.iconSlot + codeMetrics.horizontalAdvance(code()));
  return QSize(static_cast<int>(std::ceil(w)), static_cast<int>(std::ceil(heightFor(font(), nameFontSize()))));
}

void StockInfoWidget::paint(QPainter& p, const QRectF& box, const QFont& base, const QString& name,
                            const QString& symbol, qreal nameFontSize, const theme::IpoStockLabelStyle& s) {
  const QFont nf = nameFont(base, nameFontSize);
  const QFontMetricsF nameMetrics(nf);
  const QRectF nameBox(box.left(), box.top() + s.verticalPadding, box.width(), nameMetrics.height());
  p.setFont(nf);
  p.setPen(s.name);
  p.drawText(nameBox, Qt::AlignLeft | Qt::AlignVCenter, nameMetrics.elidedText(name, Qt::ElideRight, box.width()));

  const qreal rowTop = nameBox.bottom();
  const qreal rowHeight = codeRowHeight();
  // The glyph at the start of its slot; the code begins where the slot ends.
  theme::paintIconGlyph(p, QRectF(box.left(), rowTop, s.iconSize, rowHeight), core::SymbolUtils::icon(symbol),
                        s.iconSize, s.icon);

  const QFont cf = codeFont(base);
  p.setFont(cf);
  p.setPen(s.code);
  const qreal codeWidth = std::max<qreal>(0, box.width() - s.iconSlot);
  p.drawText(QRectF(box.left() + s.iconSlot, rowTop, codeWidth, rowHeight), Qt::AlignLeft | Qt::AlignVCenter,
             QFontMetricsF(cf).elidedText(core::SymbolUtils::code(symbol), Qt::ElideRight, codeWidth));
}

void StockInfoWidget::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::TextAntialiasing);
  paint(p, QRectF(rect()), font(), _name, _symbol, nameFontSize(), styleOf(this));
}

}  // namespace qorvi::module::ipo
