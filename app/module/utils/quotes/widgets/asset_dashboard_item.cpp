#include "app/module/utils/quotes/widgets/asset_dashboard_item.h"

#include "app/providers/l10n/l10n_provider.h"
#include "app_theme/app_theme.h"
#include "app_theme/quote_detail_style.h"

#include <QFontMetricsF>
#include <QPainter>
#include <cmath>

namespace qorvi::module::quotes {

namespace {

QFont pixelFont(const QWidget* w, qreal size, int weight = QFont::Normal) {
  QFont f = w->font();
  f.setPixelSize(std::max(1, static_cast<int>(std::floor(size))));
  f.setWeight(static_cast<QFont::Weight>(weight));
  return f;
}

}  // namespace

QString QuoteSnapshotFiedItem::value() const { return valueText.value_or(QStringLiteral("--")); }

const std::vector<QuoteSnapshotField>& greyDashboardFields() {
  using F = QuoteSnapshotField;
  static const std::vector<QuoteSnapshotField> fields{
      F::open,       F::high,         F::amount,     F::preClose,        F::low,
      F::volume,     F::turnoverRate, F::totalMarketValue, F::perTtm,    F::week52High,
      F::totalShares, F::perLyr,      F::week52Low,  F::circulationMarketValue, F::pbr,
      F::dpsTtm,     F::circulationShares, F::volumeRate, F::dividendRateTtm, F::amplitude,
      F::bidAskRate, F::avgPrice,     F::lotSize};
  return fields;
}

AssetDashboardItem::AssetDashboardItem(QuoteSnapshotFiedItem item, QWidget* parent)
    : QWidget(parent), _item(std::move(item)) {
  theme::AppTheme::repaintOnChange(this);
  connect(&l10n::L10nProvider::shared(), &state::ChangeNotifier::changed, this, [this] { update(); });
}

void AssetDashboardItem::setItem(QuoteSnapshotFiedItem item) {
  if (item == _item) return;
  _item = std::move(item);
  update();
}

QString AssetDashboardItem::labelText(QuoteSnapshotField field) {
  const QString name = QuoteSnapshotFieldConvert::name(field);
  if (name.size() != 2) return name;
  return QString(name.at(0)) + QChar(0x3000) + name.at(1);
}

QColor AssetDashboardItem::valueColor(std::optional<ValueType> type, const QWidget* context) {
  const theme::AppTheme& t = theme::AppTheme::of(context);
  if (!type) return theme::QuoteDetailStyles::build(t.color()).dashboardCell.valueFg;
  return ValueTypeColor::color(*type, t);
}

qreal AssetDashboardItem::valuePixelSize(const QString& value, qreal width, const QWidget* context) {
  const theme::DashboardCellStyle& st = theme::QuoteDetailStyles::of(context).dashboardCell;
  const qreal natural = QFontMetricsF(pixelFont(context, st.valuePixelSize, st.valueWeight)).horizontalAdvance(value);
  if (natural <= width || natural <= 0) return st.valuePixelSize;
  return std::max<qreal>(1, std::floor(st.valuePixelSize * width / natural));
}

namespace {

void shape(QStaticText& text, const QString& source, const QFont& font) {
  text.setTextFormat(Qt::PlainText);
  text.setPerformanceHint(QStaticText::AggressiveCaching);
  text.setText(source);
  text.prepare(QTransform(), font);
}

}  // namespace

void AssetDashboardItem::prepare(PreparedDashboardCell& cell, qreal width, const QuoteSnapshotFiedItem& item,
                                 const QWidget* context) {
  const theme::DashboardCellStyle& st = theme::QuoteDetailStyles::of(context).dashboardCell;
  const bool resized = width != cell.width;
  cell.width = width;
  if (QString label = labelText(item.field); label != cell.label || cell.labelText.text().isEmpty()) {
    cell.label = std::move(label);
    shape(cell.labelText, cell.label, pixelFont(context, st.labelPixelSize));
  }
  if (std::optional<QString> badge = QuoteSnapshotFieldConvert::badge(item.field); badge != cell.badge) {
    cell.badge = std::move(badge);
    if (cell.badge) shape(cell.badgeText, *cell.badge, pixelFont(context, st.badgePixelSize));
  }
  QString value = item.value();
  if (!resized && value == cell.value && !cell.valueText.text().isEmpty()) return;
  cell.value = std::move(value);
  // Shrunk to fit what the label and badge leave.
  const qreal labelWidth = std::min(width, cell.labelText.size().width());
  const qreal badgeWidth = cell.badge ? cell.badgeText.size().width() : 0;
  const qreal room = std::max<qreal>(0, width - labelWidth - badgeWidth - st.valueGap);
  shape(cell.valueText, cell.value, pixelFont(context, st.valuePixelSize, st.valueWeight));
  const qreal natural = cell.valueText.size().width();
  if (natural > room && natural > 0) {
    const qreal size = std::max<qreal>(1, std::floor(st.valuePixelSize * room / natural));
    shape(cell.valueText, cell.value, pixelFont(context, size, st.valueWeight));
  }
}

void AssetDashboardItem::paint(QPainter& p, const QRectF& box, const PreparedDashboardCell& cell,
                               const QColor& labelColor, const QColor& valueColor) {
  const auto middle = [&](const QStaticText& t) { return box.top() + (box.height() - t.size().height()) / 2; };
  qreal x = box.left();
  p.setPen(labelColor);
  const qreal labelWidth = std::min(box.width(), cell.labelText.size().width());
  if (labelWidth < cell.labelText.size().width()) {
    p.save();
    p.setClipRect(QRectF(x, box.top(), labelWidth, box.height()), Qt::IntersectClip);
    p.drawStaticText(QPointF(x, middle(cell.labelText)), cell.labelText);
    p.restore();
  } else {
    p.drawStaticText(QPointF(x, middle(cell.labelText)), cell.labelText);
  }
  x += labelWidth;
  if (cell.badge) {
    p.drawStaticText(QPointF(x, middle(cell.badgeText)), cell.badgeText);
  }
  p.setPen(valueColor);
  p.drawStaticText(QPointF(box.right() - cell.valueText.size().width(), middle(cell.valueText)), cell.valueText);
}

void AssetDashboardItem::paint(QPainter& p, const QRectF& box, const QuoteSnapshotFiedItem& item,
                               const QWidget* context) {
  PreparedDashboardCell cell;
  prepare(cell, box.width(), item, context);
  paint(p, box, cell, theme::QuoteDetailStyles::of(context).dashboardCell.labelFg, valueColor(item.valueType, context));
}

QSize AssetDashboardItem::sizeHint() const {
  const theme::DashboardCellStyle& st = theme::QuoteDetailStyles::of(this).dashboardCell;
  const qreal label = QFontMetricsF(pixelFont(this, st.labelPixelSize)).horizontalAdvance(labelText(_item.field));
  const QFontMetricsF value(pixelFont(this, st.valuePixelSize, st.valueWeight));
  return QSize(static_cast<int>(std::ceil(label + st.valueGap + value.horizontalAdvance(_item.value()))),
               static_cast<int>(std::ceil(value.height())));
}

void AssetDashboardItem::paintEvent(QPaintEvent*) {
  QPainter p(this);
  paint(p, QRectF(rect()), _item, this);
}

}  // namespace qorvi::module::quotes
