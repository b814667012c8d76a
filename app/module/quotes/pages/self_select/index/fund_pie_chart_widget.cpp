#include "app/module/quotes/pages/self_select/index/fund_pie_chart_widget.h"

#include "app/module/quotes/pages/self_select/index/fund_flows_page.h"
#include "app/module/quotes/pages/self_select/index/fund_flows_view_model.h"
#include "app/module/utils/handicap/fund/fund_pie_chart.h"
#include "app/providers/l10n/l10n.h"
#include "state/provider_scope.h"

#include <QPainter>

namespace qorvi::module::quotes {

FundPieChartWidget::FundPieChartWidget(QWidget* parent)
    : QWidget(parent), _model(state::read<FundFlowsViewModel>(parent)) {
  _model.listen(this, [this] { rebuild(); });
  rebuild();
}

QString FundPieChartWidget::titleText() const { return _title; }

void FundPieChartWidget::rebuild() {
  // The unit is settled first: the ring reads it from the record.
  const l10n::L10n texts = l10n::L10n::of(this);
  _title = texts.newsTab_capital_distribution() + texts.newsTab_unit_rmb(_model.getUnit(this));
  delete _pie;
  _pie = new handicap::FundPieChart(_model.model(), this);
  layoutChart();
  _pie->show();
  update();
}

void FundPieChartWidget::layoutChart() {
  if (!_pie) return;
  const FundFlowsPanelStyle st = FundFlowsPanelStyle::of(this);
  const int top = static_cast<int>(st.titleBottom(this));
  _pie->setGeometry(0, top, width(), std::max(0, height() - top));
}

void FundPieChartWidget::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  layoutChart();
}

void FundPieChartWidget::paintEvent(QPaintEvent*) {
  const FundFlowsPanelStyle st = FundFlowsPanelStyle::of(this);
  QPainter p(this);
  p.setFont(st.titleFont(this));
  p.setPen(st.titleFg);
  p.drawText(QRectF(st.titleLeft, st.titleTop, width() - st.titleLeft, st.titleBottom(this) - st.titleTop),
             Qt::AlignLeft | Qt::AlignVCenter, _title);
}

}  // namespace qorvi::module::quotes
