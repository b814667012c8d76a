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

void AssetDashboardItem::paint(QPainter& p, const QRectF& box, const QuoteSnapshotFiedItem& item,
                               const QWidget* context) {
  const theme::DashboardCellStyle& st = theme::QuoteDetailStyles::of(context).dashboardCell;
  const QFont labelFont = pixelFont(context, st.labelPixelSize);
  const QString label = labelText(item.field);
  qreal x = box.left();
  p.setFont(labelFont);
  p.setPen(st.labelFg);
  const qreal labelWidth = std::min(box.width(), QFontMetricsF(labelFont).horizontalAdvance(label));
  p.drawText(QRectF(x, box.top(), labelWidth, box.height()), Qt::AlignLeft | Qt::AlignVCenter, label);
  x += labelWidth;
  if (const std::optional<QString> badge = QuoteSnapshotFieldConvert::badge(item.field)) {
    const QFont badgeFont = pixelFont(context, st.badgePixelSize);
    const qreal w = QFontMetricsF(badgeFont).horizontalAdvance(*badge);
    p.setFont(badgeFont);
    p.drawText(QRectF(x, box.top(), w, box.height()), Qt::AlignLeft | Qt::AlignVCenter, *badge);
    x += w;
  }
  x += st.valueGap;
  const QRectF valueBox(x, box.top(), std::max<qreal>(0, box.right() - x), box.height());
  const QString value = item.value();
  p.setFont(pixelFont(context, valuePixelSize(value, valueBox.width(), context), st.valueWeight));
  p.setPen(valueColor(item.valueType, context));
  p.drawText(valueBox, Qt::AlignRight | Qt::AlignVCenter, value);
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
