// The six figures of the Stock Connect money-flow card. A northbound overview
// fills the Shanghai and Shenzhen quotas and the turnover, a southbound one the
// net inflow, the remaining quota and the net buying; the rest stay 0.
#pragma once

#include "app/module/utils/market/hsg/mode/connect_balance_bean.h"
#include "app/module/utils/market/hsg/mode/turnover_flow_bean.h"

#include <optional>

namespace qorvi::module::market::hsg {

struct FundsOverview {
  double southNetInflow = 0;
  double shanghaiRemainingQuota = 0;
  double northTurnover = 0;
  double shenzhenRemainingQuota = 0;
  double southRemainingQuota = 0;
  double southNetBuying = 0;

  // A southbound overview from the first balance and flow rows; a missing row
  // leaves its figures 0.
  [[nodiscard]] static FundsOverview parse(const std::optional<ConnectBalanceItem>& balance,
                                           const std::optional<TurnoverFlowItem>& flow);
  friend bool operator==(const FundsOverview&, const FundsOverview&) = default;
};

}  // namespace qorvi::module::market::hsg
