#include "app/module/utils/handicap/fund/fund_pie_chart.h"

#include "app/core/utils/formatter/percent_formatter.h"
#include "app/module/utils/handicap/fund/fund_in_outflow.h"
#include "app/module/utils/quotes/utils/quote_utils.h"
#include "app/providers/l10n/l10n.h"
#include "app/providers/l10n/l10n_provider.h"
#include "app_theme/app_theme.h"
#include "app_theme/fund_flow_style.h"
#include "state/change_notifier.h"

#include <QPainter>
#include <cmath>

namespace qorvi::module::handicap {

namespace {

using PieSerie = charts::PieChartSerie<_ValueItem>;

std::vector<_ValueItem> slices(const std::array<std::optional<double>, 4>& amounts, const QColor& base) {
  const auto& opacities = theme::FundInOutflowStyle().opacities;
  std::vector<_ValueItem> out;
  for (std::size_t i = 0; i < amounts.size(); ++i) {
    const double v = amounts[i].value_or(0);
    if (!(v > 0)) continue;
    QColor c = base;
    c.setAlphaF(static_cast<float>(base.alphaF() * opacities[i]));
    out.push_back({v, c});
  }
  return out;
}

// The net flow over the ring, painted above the chart.
class FundPieCentre final : public QWidget {
public:
  explicit FundPieCentre(FundPieChart* owner) : QWidget(owner), _owner(owner) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
  }

protected:
  void paintEvent(QPaintEvent*) override {
    const theme::FundPieStyle& st = theme::FundStyles::of(this).pie;
    QPainter p(this);
    QFont label = font();
    label.setPixelSize(st.netLabelPixelSize);
    label.setWeight(static_cast<QFont::Weight>(st.netLabelWeight));
    QFont value = font();
    value.setPixelSize(st.netValuePixelSize);
    value.setWeight(static_cast<QFont::Weight>(st.netValueWeight));
    const qreal labelHeight = QFontMetricsF(label).height();
    const qreal valueHeight = QFontMetricsF(value).height();
    const qreal top = (height() - labelHeight - valueHeight) / 2;
    p.setFont(label);
    p.setPen(st.netLabelFg);
    p.drawText(QRectF(0, top, width(), labelHeight), Qt::AlignCenter, _owner->netLabelText());
    p.setFont(value);
    p.setPen(_owner->netValueColor());
    p.drawText(QRectF(0, top + labelHeight, width(), valueHeight), Qt::AlignCenter, _owner->netValueText());
  }

private:
  FundPieChart* _owner;
};

}  // namespace

FundPieChart::FundPieChart(quote::CapitalDistributionModel model, QWidget* parent)
    : QWidget(parent), _model(std::move(model)) {
  _chart = new charts::PieChart(chartParams(), this);
  _centre = new FundPieCentre(this);
  // The slice colours and the empty ring follow the theme and the rise/fall swap.
  theme::AppTheme::watch(this, [this](theme::AppTheme&) { rebuild(); });
  connect(&l10n::L10nProvider::shared(), &state::ChangeNotifier::changed, this, [this] { _centre->update(); });
}

double FundPieChart::total() const { return _model.capitalInTotal.value_or(0) + _model.capitalOutTotal.value_or(0); }

double FundPieChart::net() const { return _model.capitalInTotal.value_or(0) - _model.capitalOutTotal.value_or(0); }

std::vector<_ValueItem> FundPieChart::inFlows() const {
  const theme::AppTheme& theme = theme::AppTheme::of(this);
  return slices({_model.capitalInLarge, _model.capitalInBig, _model.capitalInMid, _model.capitalInSmall},
                theme.raiseFall(theme.color().fall, theme.color().raise));
}

std::vector<_ValueItem> FundPieChart::outFlows() const {
  const theme::AppTheme& theme = theme::AppTheme::of(this);
  return slices({_model.capitalOutLarge, _model.capitalOutBig, _model.capitalOutMid, _model.capitalOutSmall},
                theme.raiseFall(theme.color().raise, theme.color().fall));
}

QString FundPieChart::netLabelText() const {
  const l10n::L10n texts = l10n::L10n::of(this);
  const double n = net();
  return n >= 0 ? texts.newsTab_net_inflow() : texts.pure_sales_stock_detail();
}

QString FundPieChart::netValueText() const { return fundAmountText(std::abs(net()), _model.unit); }

QColor FundPieChart::netValueColor() const {
  return quotes::QuoteUtils::tintValueBySign(net(), theme::AppTheme::of(this));
}

charts::PieChartParams FundPieChart::chartParams() const {
  const theme::FundPieStyle& st = theme::FundStyles::of(this).pie;
  const theme::CustomColor& palette = theme::AppTheme::of(this).color();
  charts::PieChartSerieStyle style;
  style.outerRadius = st.outerRadius;
  style.innerRadius = st.innerRadius;
  style.leadingLineDistance = st.leadingLineDistance;
  style.leadingLineLength = st.leadingLineLength;
  style.labelPadding = QMarginsF(st.labelInset, 0, st.labelInset, 0);
  style.span = st.span;
  style.labelStyle = theme::TextStyle{.pixelSize = st.labelPixelSize, .weight = st.labelWeight, .color = st.labelFg};
  charts::PieChartSerieStyle inStyle = style;
  inStyle.direction = charts::PieChartSerieDirection::antiClockwise;
  inStyle.emptyColor = st.emptyRing;

  const double sum = total();
  const auto share = [sum](const _ValueItem& item, int) {
    const double v = item.value / sum;
    return std::isfinite(v) ? v : 0.0;
  };
  const auto colour = [](const _ValueItem& item, int) { return std::optional<QColor>(item.color); };
  const auto label = [](double value) { return core::PercentFormatter::percent().format(value); };

  charts::PieChartParams params;
  params.background = palette.panelBackground;
  params.series.push_back(PieSerie::make({.data = inFlows(),
                                       .value = share,
                                       .style = inStyle,
                                       .color = colour,
                                       .lineColor = colour,
                                       .label = label,
                                       .isSkipDrawWhenEmpty = false}));
  params.series.push_back(PieSerie::make(
      {.data = outFlows(), .value = share, .style = style, .color = colour, .lineColor = colour, .label = label}));
  return params;
}

void FundPieChart::rebuild() {
  _chart->setParams(chartParams());
  _centre->update();
}

void FundPieChart::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  _chart->setGeometry(rect());
  _centre->setGeometry(rect());
}

}  // namespace qorvi::module::handicap
