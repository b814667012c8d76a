// The mainland overview's market-statistics block: a Stock Connect view model
// of its own whose block reads only the market statistics. The statistics
// are those of the whole mainland market ("market" the empty text).
#pragma once

#include "app/module/utils/market/hsg/market_hsg_connection_vm.h"

namespace qorvi::module::main {

class HSMarketOverviewViewModel final : public market::hsg::MarketHSGConnectionVM {
  Q_OBJECT

public:
  using MarketHSGConnectionVM::MarketHSGConnectionVM;

  // True when statistics arrived; a failure or an answer without them keeps
  // what is stored.
  QCoro::Task<bool> fetchHSMarketStatistics();
  // The block's refresh: the statistics, then the click report.
  QCoro::Task<void> refreshData();
};

}  // namespace qorvi::module::main
