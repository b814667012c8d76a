#include "app/module/utils/handicap/fund/fund_flows.h"

#include "app/module/utils/handicap/fund/realtime_fund_flows_chart.h"
#include "app/providers/l10n/l10n.h"
#include "app/providers/l10n/l10n_provider.h"
#include "app_theme/app_theme.h"
#include "app_theme/fund_flow_style.h"
#include "state/change_notifier.h"

#include <QFontMetricsF>
#include <QPaintEvent>
#include <QPainter>
#include <cmath>

namespace qorvi::module::handicap {

namespace {

QFont legendFont(const QWidget* context) {
  QFont f = context ? context->font() : QFont();
  f.setPixelSize(theme::FundFlowChartStyle().legendPixelSize);
  return f;
}

qreal legendRowHeight(const QWidget* context) { return std::ceil(QFontMetricsF(legendFont(context)).height()); }

}  // namespace

qreal _Legend::width(const QWidget* context) const {
  const theme::FundFlowChartStyle st;
  return st.legendDashWidth + st.legendTextGap + std::ceil(QFontMetricsF(legendFont(context)).horizontalAdvance(label));
}

void _Legend::paint(QPainter& p, const QRectF& box, const QWidget* context) const {
  const theme::FundFlowChartStyle st = theme::FundStyles::of(context).flowChart;
  const QRectF dash(box.left(), box.center().y() - st.legendDashHeight / 2, st.legendDashWidth, st.legendDashHeight);
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  p.setBrush(color);
  p.drawRoundedRect(dash, st.legendDashRadius, st.legendDashRadius);
  p.restore();
  p.setFont(legendFont(context));
  p.setPen(st.legendFg);
  p.drawText(QRectF(dash.right() + st.legendTextGap, box.top(), box.right() - dash.right(), box.height()),
             Qt::AlignLeft | Qt::AlignVCenter, label);
}

FundFlows::FundFlows(QString symbol, core::MarketType market, base::LoadableKey key, QWidget* parent)
    : QWidget(parent), _key(std::move(key)) {
  _chart = new RealtimeFundFlowsChart(std::move(symbol), market, this);
  _key.attach(_chart);
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  theme::AppTheme::repaintOnChange(this);
  connect(&l10n::L10nProvider::shared(), &state::ChangeNotifier::changed, this, [this] { update(); });
}

void FundFlows::setSymbol(QString symbol, core::MarketType market) { _chart->setSymbol(std::move(symbol), market); }

std::vector<_Legend> FundFlows::legends() const {
  const theme::FundFlowChartStyle st = theme::FundStyles::of(this).flowChart;
  const l10n::L10n texts = l10n::L10n::of(this);
  return {{st.series[0], texts.quotes_assetDetail_handicap_fundFlow_total()},
          {st.series[1], texts.quotes_assetDetail_handicap_fundFlow_extraLarge()},
          {st.series[2], texts.quotes_assetDetail_handicap_fundFlow_large()},
          {st.series[3], texts.quotes_assetDetail_handicap_fundFlow_mid()},
          {st.series[4], texts.quotes_assetDetail_handicap_fundFlow_small()}};
}

std::vector<QRectF> FundFlows::legendBoxes() const {
  const theme::FundFlowChartStyle st = theme::FundStyles::of(this).flowChart;
  const std::vector<_Legend> all = legends();
  qreal used = 0;
  for (const _Legend& l : all) used += l.width(this);
  // Spacers 3, 1, 1, 1, 1, 3 share what the legends leave.
  const int weights = 2 * st.legendOuterFlex + (static_cast<int>(all.size()) - 1) * st.legendInnerFlex;
  const qreal inner = width() - 2 * st.sidePadding;
  const qreal unit = std::max<qreal>(0, inner - used) / weights;
  const qreal top = st.chartHeight + st.legendGap;
  qreal x = st.sidePadding + unit * st.legendOuterFlex;
  std::vector<QRectF> boxes;
  for (const _Legend& l : all) {
    const qreal w = l.width(this);
    boxes.emplace_back(x, top, w, legendRowHeight(this));
    x += w + unit * st.legendInnerFlex;
  }
  return boxes;
}

QSize FundFlows::sizeHint() const { return {320, static_cast<int>(theme::FundFlowChartStyle().blockHeight)}; }

void FundFlows::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  const theme::FundFlowChartStyle st;
  _chart->setGeometry(static_cast<int>(st.sidePadding), 0, std::max(0, width() - 2 * static_cast<int>(st.sidePadding)),
                      static_cast<int>(st.chartHeight));
}

void FundFlows::paintEvent(QPaintEvent* event) {
  const theme::FundFlowChartStyle st = theme::FundStyles::of(this).flowChart;
  QPainter p(this);
  p.fillRect(event->rect(), st.panel);
  // The chart paints over a transparent ground, so each of its frames asks
  // for this panel under it too: the legend row below is left alone then
  // (shaping its five texts was a third of a push's frame).
  if (event->rect().bottom() < static_cast<int>(st.chartHeight + st.legendGap)) return;
  const std::vector<_Legend> all = legends();
  const std::vector<QRectF> boxes = legendBoxes();
  for (std::size_t i = 0; i < all.size(); ++i) all[i].paint(p, boxes[i], this);
}

}  // namespace qorvi::module::handicap
