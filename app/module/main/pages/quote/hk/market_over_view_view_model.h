// The market overview block's data: the latest rise and fall statistics of
// a market and, for Hong Kong, how many securities are suspended. Fetched at
// creation and on each refresh, never by a timer; a failed request keeps
// what was shown before.
#pragma once

#include "app/core/enums/market_enums.h"
#include "app/module/utils/market/hsg/mode/market_statistics_bean.h"
#include "app_core/view_model/view_model_notifier.h"
#include "async/generation.h"
#include "clock/clock.h"

#include <QCoro/QCoroTask>
#include <optional>

namespace qorvi::module::main {

class MarketOverViewViewModel final : public view_model::ViewModelNotifier {
  Q_OBJECT

public:
  // Starts the first fetch. `clock` gives the Hong Kong date when the
  // quote service names no trading day.
  explicit MarketOverViewViewModel(core::MarketType market, clock::Clock& clock = clock::defaultClock());

  [[nodiscard]] core::MarketType market() const { return _market; }
  [[nodiscard]] bool isHongKong() const { return _market == core::MarketType::hk; }

  view_model::ValueState<std::optional<market::hsg::MarketStatisticsBean>> statistics =
      state<std::optional<market::hsg::MarketStatisticsBean>>(std::nullopt);
  view_model::ValueState<std::optional<int>> suspendCount = state<std::optional<int>>(std::nullopt);

  // The count as shown: "--" until the first answer.
  [[nodiscard]] QString suspendStockCount() const;

  // Starts the requests; does not wait for them.
  void fetchData();
  // The block's refresh: a new fetch, then the click report.
  QCoro::Task<void> refresh();

private:
  QCoro::Task<void> fetchMarketStatistics(async::Generation::Ticket ticket);
  QCoro::Task<void> fetchSuspendStock(async::Generation::Ticket ticket);

  core::MarketType _market;
  clock::Clock& _clock;
  async::Generation _statisticsLoads;
  async::Generation _suspendLoads;
};

}  // namespace qorvi::module::main
