#include "app/module/quotes/pages/self_select/index/fund_inout_flow_widget.h"

#include "app/module/quotes/pages/self_select/index/fund_flows_page.h"
#include "app/module/quotes/pages/self_select/index/fund_flows_view_model.h"
#include "app/module/utils/handicap/fund/fund_in_outflow.h"
#include "app/providers/l10n/l10n.h"
#include "state/provider_scope.h"

#include <QPainter>

namespace qorvi::module::quotes {

FundInoutFlowWidget::FundInoutFlowWidget(QWidget* parent)
    : QWidget(parent), _model(state::read<FundFlowsViewModel>(parent)) {
  _model.listen(this, [this] { rebuild(); });
  rebuild();
}

QString FundInoutFlowWidget::updateText() const {
  const std::optional<QString>& time = _model.model().time;
  return l10n::L10n::of(this).newsTab_update_time() + QStringLiteral(": ") +
         (time && !time->isEmpty() ? *time : QStringLiteral("--"));
}

void FundInoutFlowWidget::rebuild() {
  const FundFlowsPanelStyle st = FundFlowsPanelStyle::of(this);
  delete _bars;
  _bars = new handicap::FundInOutflow(_model.model(), std::nullopt, st.chartBoxHeight, this);
  layoutBars();
  _bars->show();
  update();
}

void FundInoutFlowWidget::layoutBars() {
  if (!_bars) return;
  const FundFlowsPanelStyle st = FundFlowsPanelStyle::of(this);
  const int inset = static_cast<int>(st.chartBoxInset);
  _bars->setGeometry(inset, static_cast<int>(st.titleBottom(this)), std::max(0, width() - 2 * inset),
                     st.chartBoxHeight);
}

void FundInoutFlowWidget::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  layoutBars();
}

void FundInoutFlowWidget::paintEvent(QPaintEvent*) {
  const FundFlowsPanelStyle st = FundFlowsPanelStyle::of(this);
  QPainter p(this);
  p.setFont(st.titleFont(this));
  p.setPen(st.titleFg);
  p.drawText(QRectF(st.titleLeft, st.titleTop, width() - st.titleLeft, st.titleBottom(this) - st.titleTop),
             Qt::AlignLeft | Qt::AlignVCenter, updateText());
}

}  // namespace qorvi::module::quotes
