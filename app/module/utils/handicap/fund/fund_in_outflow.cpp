#include "app/module/utils/handicap/fund/fund_in_outflow.h"

#include "app/providers/l10n/l10n.h"
#include "app/providers/l10n/l10n_provider.h"
#include "app_theme/app_theme.h"
#include "app_theme/fund_flow_style.h"
#include "state/change_notifier.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

namespace qorvi::module::handicap {

namespace {

QFont outflowFont(const QWidget* context, int pixelSize, int weight = 400) {
  QFont f = context ? context->font() : QFont();
  f.setPixelSize(pixelSize);
  f.setWeight(static_cast<QFont::Weight>(weight));
  return f;
}

double absOrZero(std::optional<double> v) { return v ? std::abs(*v) : 0.0; }

// The middle column: the widest label plus the free space on both sides.
qreal middleWidth(const QWidget* context) {
  const theme::FundInOutflowStyle& st = theme::FundStyles::of(context).inOutflow;
  const l10n::L10n texts = l10n::L10n::of(context);
  const QFontMetricsF fm(outflowFont(context, st.categoryPixelSize));
  qreal widest = 0;
  for (const QString& label : {texts.quotes_assetDetail_handicap_fundFlow_extraLarge(),
                               texts.quotes_assetDetail_handicap_fundFlow_large(),
                               texts.quotes_assetDetail_handicap_fundFlow_mid(),
                               texts.quotes_assetDetail_handicap_fundFlow_small()}) {
    widest = std::max(widest, fm.horizontalAdvance(label));
  }
  return std::ceil(widest) + 2 * st.categoryGap;
}

}  // namespace

QString fundAmountText(double amount, quote::MoneyUnitEnum unit) {
  const double divisor = unit == quote::MoneyUnitEnum::hundredMillion ? 1e8 : 1e4;
  const double shown = amount / divisor;
  // "-0.00" reads as a sign of nothing.
  if (std::isfinite(shown) && std::abs(shown) < 0.005) return QStringLiteral("0.00");
  return QString::number(shown, 'f', 2);
}

double InOutflowItem::shownRatio() const {
  const double minimal = theme::FundInOutflowStyle().minimalRatio;
  if (!std::isfinite(ratio) || ratio <= 0) return minimal;
  return std::min(ratio, 1.0);
}

double InOutflowItem::opacity() const {
  const auto& opacities = theme::FundInOutflowStyle().opacities;
  return opacities[static_cast<std::size_t>(std::clamp(index, 0, 3))];
}

QColor InOutflowItem::barColor(const QWidget* context) const {
  QColor c = quotes::ValueTypeColor::color(valueType, theme::AppTheme::of(context));
  c.setAlphaF(static_cast<float>(c.alphaF() * opacity()));
  return c;
}

QRectF InOutflowItem::barRect(const QRectF& row, const QWidget* context) const {
  const theme::FundInOutflowStyle& st = theme::FundStyles::of(context).inOutflow;
  const QFontMetricsF fm(outflowFont(context, st.amountPixelSize));
  const qreal textWidth = std::ceil(fm.horizontalAdvance(amountText()));
  const qreal areaWidth = std::max<qreal>(0, row.width() - textWidth - st.amountGap);
  const qreal areaLeft = reversed ? row.left() : row.right() - areaWidth;
  const qreal width = areaWidth * shownRatio();
  const qreal top = row.center().y() - st.barHeight / 2;
  // Inflow bars start at the middle column and grow left, outflow bars grow right.
  const qreal left = reversed ? areaLeft : areaLeft + areaWidth - width;
  return {left, top, width, st.barHeight};
}

void InOutflowItem::paint(QPainter& p, const QRectF& row, const QWidget* context) const {
  const theme::FundInOutflowStyle& st = theme::FundStyles::of(context).inOutflow;
  const QFont font = outflowFont(context, st.amountPixelSize);
  const QFontMetricsF fm(font);
  const QString text = amountText();
  const qreal textWidth = std::ceil(fm.horizontalAdvance(text));
  const qreal lineHeight = st.amountPixelSize * st.amountLineHeight;
  const QRectF textBox(reversed ? row.right() - textWidth : row.left(), row.center().y() - lineHeight / 2, textWidth,
                       lineHeight);
  p.setFont(font);
  p.setPen(theme::FundStyles::of(context).inOutflow.amountFg);
  p.drawText(textBox, Qt::AlignCenter, text);

  const QRectF bar = barRect(row, context);
  if (bar.width() <= 0) return;
  // Rounded on the outer end only.
  const qreal r = std::min({st.barRadius, bar.width(), bar.height() / 2});
  QPainterPath path;
  if (reversed) {
    path.moveTo(bar.topLeft());
    path.lineTo(bar.right() - r, bar.top());
    path.arcTo(QRectF(bar.right() - 2 * r, bar.top(), 2 * r, 2 * r), 90, -90);
    path.lineTo(bar.right(), bar.bottom() - r);
    path.arcTo(QRectF(bar.right() - 2 * r, bar.bottom() - 2 * r, 2 * r, 2 * r), 0, -90);
    path.lineTo(bar.bottomLeft());
  } else {
    path.moveTo(bar.topRight());
    path.lineTo(bar.left() + r, bar.top());
    path.arcTo(QRectF(bar.left(), bar.top(), 2 * r, 2 * r), 90, 90);
    path.lineTo(bar.left(), bar.bottom() - r);
    path.arcTo(QRectF(bar.left(), bar.bottom() - 2 * r, 2 * r, 2 * r), 180, 90);
    path.lineTo(bar.bottomRight());
  }
  path.closeSubpath();
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  p.fillPath(path, barColor(context));
  p.restore();
}

std::array<InOutflowItem, 4> generateFlowItems(const quote::CapitalDistributionModel& model, bool isIn) {
  const std::array<double, 4> values =
      isIn ? std::array<double, 4>{absOrZero(model.capitalInLarge), absOrZero(model.capitalInBig),
                                   absOrZero(model.capitalInMid), absOrZero(model.capitalInSmall)}
           : std::array<double, 4>{absOrZero(model.capitalOutLarge), absOrZero(model.capitalOutBig),
                                   absOrZero(model.capitalOutMid), absOrZero(model.capitalOutSmall)};
  // NaN is never the largest by `<`, so it is taken as "not 0" explicitly.
  double largest = 0;
  bool anyNaN = false;
  for (double v : values) {
    if (std::isnan(v)) anyNaN = true;
    else largest = std::max(largest, v);
  }
  std::array<InOutflowItem, 4> items;
  for (int i = 0; i < 4; ++i) {
    InOutflowItem& item = items[static_cast<std::size_t>(i)];
    item.index = i;
    item.reversed = !isIn;
    item.valueType = isIn ? quotes::ValueType::rise : quotes::ValueType::fall;
    item.unit = model.unit;
    if (largest == 0 && !anyNaN) continue;  // value 0, ratio 0
    item.value = values[static_cast<std::size_t>(i)];
    item.ratio = item.value / largest;
  }
  return items;
}

void _Category::paint(QPainter& p, const QRectF& box, const QWidget* context) const {
  const theme::FundInOutflowStyle& st = theme::FundStyles::of(context).inOutflow;
  p.setFont(outflowFont(context, st.categoryPixelSize));
  p.setPen(st.categoryFg);
  p.drawText(box, Qt::AlignCenter, label);
}

QString _Description::labelText(const QWidget* context) const {
  const l10n::L10n texts = l10n::L10n::of(context);
  return isIn ? texts.quotes_assetDetail_handicap_fundFlow_inFlow() : texts.quotes_assetDetail_handicap_fundFlow_outFlow();
}

QColor _Description::amountColor(const QWidget* context) const {
  return quotes::ValueTypeColor::color(isIn ? quotes::ValueType::rise : quotes::ValueType::fall,
                                       theme::AppTheme::of(context));
}

qreal _Description::paint(QPainter& p, const QRectF& box, const QWidget* context) const {
  const theme::FundInOutflowStyle& st = theme::FundStyles::of(context).inOutflow;
  const QFont font = outflowFont(context, st.totalPixelSize, st.totalWeight);
  const QFontMetricsF fm(font);
  const QString label = labelText(context);
  const QString amount = amountText();
  const qreal labelWidth = fm.horizontalAdvance(label);
  const qreal total = labelWidth + st.totalGap + fm.horizontalAdvance(amount);
  // The inflow total leans on the middle column from the left, the outflow one from the right.
  const qreal left = isIn ? box.right() - total : box.left();
  p.setFont(font);
  p.setPen(st.totalLabelFg);
  p.drawText(QRectF(left, box.top(), labelWidth + 1, box.height()), Qt::AlignLeft | Qt::AlignVCenter, label);
  p.setPen(amountColor(context));
  p.drawText(QRectF(left + labelWidth + st.totalGap, box.top(), box.right() - left - labelWidth, box.height()),
             Qt::AlignLeft | Qt::AlignVCenter, amount);
  return left;
}

FundInOutflow::FundInOutflow(quote::CapitalDistributionModel model, std::optional<qreal> rowHeight,
                             std::optional<qreal> height, QWidget* parent)
    : QWidget(parent),
      _model(std::move(model)),
      _rowHeight(rowHeight.value_or(theme::FundInOutflowStyle().defaultRowHeight)),
      _height(height.value_or(theme::FundInOutflowStyle().defaultHeight)),
      _inFlowItemList(generateFlowItems(_model, true)),
      _outFlowItemList(generateFlowItems(_model, false)) {
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  theme::AppTheme::repaintOnChange(this);
  connect(&l10n::L10nProvider::shared(), &state::ChangeNotifier::changed, this, [this] { update(); });
}

_Description FundInOutflow::inDescription() const {
  return {_model.capitalInTotal.value_or(0), true, _model.unit};
}

_Description FundInOutflow::outDescription() const {
  return {_model.capitalOutTotal.value_or(0), false, _model.unit};
}

QRectF FundInOutflow::middleColumn() const {
  const qreal w = middleWidth(this);
  return {(width() - w) / 2, (height() - _height) / 2, w, _height};
}

QRectF FundInOutflow::inColumn() const {
  const QRectF middle = middleColumn();
  return {0, middle.top(), middle.left(), _height};
}

QRectF FundInOutflow::outColumn() const {
  const QRectF middle = middleColumn();
  return {middle.right(), middle.top(), width() - middle.right(), _height};
}

QRectF FundInOutflow::rowBox(const QRectF& column, int row) const {
  // Five rows, centred in the column.
  const qreal top = column.top() + (column.height() - 5 * _rowHeight) / 2;
  return {column.left(), top + row * _rowHeight, column.width(), _rowHeight};
}

QSize FundInOutflow::sizeHint() const { return {320, static_cast<int>(std::ceil(_height))}; }

void FundInOutflow::paintEvent(QPaintEvent*) {
  QPainter p(this);
  const theme::FundInOutflowStyle& st = theme::FundStyles::of(this).inOutflow;
  const QRectF in = inColumn();
  const QRectF out = outColumn();
  const QRectF middle = middleColumn();
  for (int i = 0; i < 4; ++i) {
    _inFlowItemList[static_cast<std::size_t>(i)].paint(p, rowBox(in, i), this);
    _outFlowItemList[static_cast<std::size_t>(i)].paint(p, rowBox(out, i), this);
  }
  const l10n::L10n texts = l10n::L10n::of(this);
  const QString labels[] = {texts.quotes_assetDetail_handicap_fundFlow_extraLarge(),
                            texts.quotes_assetDetail_handicap_fundFlow_large(),
                            texts.quotes_assetDetail_handicap_fundFlow_mid(),
                            texts.quotes_assetDetail_handicap_fundFlow_small()};
  for (int i = 0; i < 4; ++i) _Category{labels[i]}.paint(p, rowBox(middle, i), this);
  // The totals sit a little lower in the fifth row.
  const QRectF inTotal = rowBox(in, 4).adjusted(0, st.totalTop, 0, 0);
  const QRectF outTotal = rowBox(out, 4).adjusted(0, st.totalTop, 0, 0);
  inDescription().paint(p, inTotal, this);
  outDescription().paint(p, outTotal, this);
}

}  // namespace qorvi::module::handicap
