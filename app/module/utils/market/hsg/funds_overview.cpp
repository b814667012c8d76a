#include "app/module/utils/market/hsg/funds_overview.h"

namespace qorvi::module::market::hsg {

FundsOverview FundsOverview::parse(const std::optional<ConnectBalanceItem>& balance,
                                   const std::optional<TurnoverFlowItem>& flow) {
  FundsOverview o;
  if (balance) {
    o.southNetInflow = balance->netTurnoverIn;
    o.southRemainingQuota = balance->surplusQuota;
  }
  if (flow) o.southNetBuying = flow->netBuyingTurnover;
  return o;
}

}  // namespace qorvi::module::market::hsg
