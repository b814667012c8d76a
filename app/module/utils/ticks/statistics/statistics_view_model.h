// The trade statistics screen's data: the selectable trading days, the
// selected day, its overview and price levels, the previous close that
// colours the prices, and the table options (level count, sort field, US
// trading session).
//
// Every fetch kind (details, overview, previous close) numbers its requests:
// an answer is applied only while its request is the latest of its kind, so a
// slow answer for a day the user already left never shows under the new day.
// "Today" is the market's own date on the clock the view model was given.
#pragma once

#include "app/module/utils/ticks/statistics/statistics_details.h"
#include "app/module/utils/ticks/statistics/statistics_fetch.h"
#include "app/module/utils/ticks/statistics/statistics_overview.h"
#include "app/quote/data/quote_enums.h"
#include "app_core/view_model/view_model_notifier.h"
#include "async/generation.h"

#include <QCoro/QCoroTask>
#include <QStringList>
#include <optional>
#include <vector>

namespace qorvi::clock {
class Clock;
}

namespace qorvi::module::ticks {

class StatisticsViewModel final : public view_model::ViewModelNotifier {
  Q_OBJECT

public:
  explicit StatisticsViewModel(QObject* parent = nullptr);
  explicit StatisticsViewModel(clock::Clock& clock, QObject* parent = nullptr);
  ~StatisticsViewModel() override;

  view_model::ValueState<std::optional<StatisticsOverview>> overview = state<std::optional<StatisticsOverview>>();
  // Highest price first.
  view_model::ValueState<std::vector<StatisticsDetails>> details = state<std::vector<StatisticsDetails>>();
  // "yyyy-MM-dd", in the service's order; the first is the default day.
  view_model::ValueState<QStringList> tradingDays = state<QStringList>();
  view_model::ValueState<std::optional<QString>> date = state<std::optional<QString>>();
  view_model::ValueState<double> preClose = state(0.0);
  view_model::ValueState<int> pageSize = state(kDefaultStatisticsPageSize);
  view_model::ValueState<QString> sortField = state(kSortByPrice);
  // The US session sent as "sessionId": 2 all, -1 pre-market, 1 regular, -2 after hours.
  view_model::ValueState<int> tradingPeriod = state(kAllTradingPeriods);

  struct DetailsOptions {
    std::optional<QString> date;
    std::optional<int> pageSize;
    std::optional<QString> sortField;
    std::optional<int> tradingPeriod;
  };

  // The trading days, then the given day (else the first trading day; with
  // none, nothing more), then the listing-date filter without waiting.
  QCoro::Task<void> initPage(quote::MarketType market, QString symbol, std::optional<QString> date = std::nullopt);
  QCoro::Task<QStringList> fetchLastTradeDays(quote::MarketType market);
  // Selects the day, then its overview and levels together.
  QCoro::Task<void> fetchStatisticsByDate(QString date, quote::MarketType market, QString symbol,
                                          std::optional<int> tradingPeriod = std::nullopt);
  QCoro::Task<void> fetchStatisticsOverview(QString date, quote::MarketType market, QString symbol,
                                            std::optional<int> tradingPeriod = std::nullopt);
  // Date: the given one, the selected one, else the market's today. Stores
  // the page size, the sort field and (US) the session only with the answer.
  QCoro::Task<void> fetchStatisticsDetails(quote::MarketType market, QString symbol, DetailsOptions options = {});

  // The market's today as "yyyy-MM-dd".
  [[nodiscard]] QString todayText(quote::MarketType market) const;
  [[nodiscard]] clock::Clock& clock() const { return _clock; }

private:
  QCoro::Task<void> _fetchPreClose(QString symbol, QString date);
  QCoro::Task<void> _filterTradeDays(QString symbol);

  clock::Clock& _clock;
  async::Generation _detailFetches;
  async::Generation _overviewFetches;
  async::Generation _preCloseFetches;
  async::Generation _tradeDayFetches;
};

}  // namespace qorvi::module::ticks
