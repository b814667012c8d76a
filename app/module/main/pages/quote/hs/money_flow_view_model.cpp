#include "app/module/main/pages/quote/hs/money_flow_view_model.h"

#include "app/config/statistic/quote_events.h"
#include "async/spawn.h"

namespace qorvi::module::main {

QCoro::Task<void> MoneyFlowViewModel::refreshData() {
  async::spawn(loadNetTurnoverListByDirection(store().moneyFlowDirection.value()));
  (void)config::statistic::QuoteEvents::clickRefreshButton(QStringLiteral("沪深资金概况")).report();
  co_return;
}

}  // namespace qorvi::module::main
