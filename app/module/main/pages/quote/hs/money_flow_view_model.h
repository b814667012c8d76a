// The mainland overview's money-flow block's view model: the Stock Connect
// view model, whose store holds the direction, the funds overviews and the
// net-inflow series; the block adds its refresh.
#pragma once

#include "app/module/utils/market/hsg/market_hsg_connection_vm.h"

#include <QCoro/QCoroTask>

namespace qorvi::module::main {

class MoneyFlowViewModel final : public market::hsg::MarketHSGConnectionVM {
  Q_OBJECT

public:
  using MarketHSGConnectionVM::MarketHSGConnectionVM;

  // Starts the reload of the current direction's intraday series and funds
  // overview (its outcome lands in the store, a failure is dropped), reports
  // the click and completes at once.
  QCoro::Task<void> refreshData();
};

}  // namespace qorvi::module::main
