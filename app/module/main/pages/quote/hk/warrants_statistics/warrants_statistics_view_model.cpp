#include "app/module/main/pages/quote/hk/warrants_statistics/warrants_statistics_view_model.h"

#include "app/quote/http/fetcher/capital_fetch_handler.h"
#include "async/spawn.h"

#include <QPointer>

namespace qorvi::module::main {

using core::WarrantStatisticsType;

WarrantsStatisticsViewModel::WarrantsStatisticsViewModel(QObject* parent) : ViewModelNotifier(parent) {
  async::spawn(fetchStatistic());
}

QCoro::Task<void> WarrantsStatisticsViewModel::refresh() {
  QCoro::Task<void> fetching = fetchStatistic();
  co_await std::move(fetching);
}

QCoro::Task<void> WarrantsStatisticsViewModel::fetchStatistic() {
  QPointer<WarrantsStatisticsViewModel> self(this);
  auto answer = co_await quote::CapitalFetchHandler::getWarrantStatistics();
  if (!self) co_return;
  if (answer.isSuccess()) {
    for (const quote::WarrantStatisticsModel& model : answer.success()) {
      const WarrantStatisticsType type = model.statisticsType().value_or(WarrantStatisticsType::ALL);
      _statistics[static_cast<std::size_t>(type)] = model;
    }
  }
  notifyListeners();
}

double WarrantsStatisticsViewModel::longShare() const {
  const auto percent = [](const Statistics& s) { return s && s->amountPercent ? *s->amountPercent : 0.0; };
  return percent(statisticsDc()) + percent(statisticsBu());
}

double WarrantsStatisticsViewModel::shortShare() const {
  const auto percent = [](const Statistics& s) { return s && s->amountPercent ? *s->amountPercent : 0.0; };
  return percent(statisticsDp()) + percent(statisticsBe());
}

}  // namespace qorvi::module::main
