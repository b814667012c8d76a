// The view model of the Stock Connect pages: the A-share rise/fall
// statistics, the intraday money-flow chart and funds overview of each
// direction, the day/week/month money-flow charts, the five rank lists of the
// selected rank direction and the mainland plate leaders and laggards. The
// market tab's Stock Connect tab and the quote centre's mainland pages build
// it with the same cards.
//
// Every loader delivers one bool: true when its part was loaded, false when a
// request it relies on failed. Loads overlap (a pull during a reload, a
// direction switch while the old direction's lists are still coming), so each
// state keeps a generation: an answer is written only while its request is the
// latest of that state, and a rank list answer only while its direction is
// still the one shown. A slow old answer never puts the other direction's rows
// under the selected button.
//
// Times of the wire ("yyyy-MM-dd HH:mm:ss") are Hong Kong and mainland wall
// times (both UTC+8); they are read in that zone and the chart keys are built
// from the day and minute arithmetic, so the machine's zone never shifts them.
// "Today" of the period charts is the Hong Kong date.
#pragma once

#include "app/module/utils/base/trade_calendar.h"
#include "app/module/utils/finance/charts/mix_chart_data.h"
#include "app/module/utils/market/hsg/fetch.h"
#include "app/module/utils/market/hsg/funds_overview.h"
#include "app/module/utils/market/stock_index_slides.h"
#include "app/quote/data/quote_enums.h"
#include "app/quote/http/fetcher/quote_fetch_handler.h"
#include "app/quote/models/chart_models.h"
#include "app/quote/socket/observer_hub.h"
#include "app_core/view_model/view_model_notifier.h"

#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QHash>
#include <QPointer>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

namespace qorvi::clock {
class Clock;
}

namespace qorvi::ui {
class SmartRefresher;
}

namespace qorvi::module::market::hsg {

using ChartItems = std::vector<finance::MixChartDataItem>;

// The tab's pull-to-refresh as the view model sees it: the refresh reports how
// it went; a bound refresher shows it.
class HsgRefreshController final {
public:
  void bind(ui::SmartRefresher* refresher);
  void refreshCompleted();
  void refreshFailed();
  void dispose();
  // The last report: true completed, false failed; none before the first.
  [[nodiscard]] std::optional<bool> lastOutcome() const { return _last; }
  [[nodiscard]] int reports() const { return _reports; }
  [[nodiscard]] bool isDisposed() const { return _disposed; }

private:
  QPointer<ui::SmartRefresher> _refresher;
  std::optional<bool> _last;
  int _reports = 0;
  bool _disposed = false;
};

class MarketHSGConnectionStore final : public view_model::Store {
public:
  view_model::ValueState<Direction> moneyFlowDirection = state(Direction::NB);
  view_model::ValueState<std::optional<FundsOverview>> northFundsOverview = state<std::optional<FundsOverview>>();
  view_model::ValueState<std::optional<FundsOverview>> southFundsOverview = state<std::optional<FundsOverview>>();
  view_model::ValueState<std::optional<QDateTime>> northFundsDate = state<std::optional<QDateTime>>();
  view_model::ValueState<std::optional<QDateTime>> southFundsDate = state<std::optional<QDateTime>>();
  view_model::ValueState<std::optional<MarketStatisticsBean>> marketStatistics =
      state<std::optional<MarketStatisticsBean>>();
  view_model::ValueState<Direction> rankDirection = state(Direction::NB);
  view_model::ValueState<std::vector<NetTurnoverInRankBean>> netTurnoverInRankList =
      state<std::vector<NetTurnoverInRankBean>>();
  view_model::ValueState<std::vector<ChangeRateRankBean>> changeRateRankList = state<std::vector<ChangeRateRankBean>>();
  view_model::ValueState<std::vector<ChangeRateRankBean>> fallRateRankList = state<std::vector<ChangeRateRankBean>>();
  view_model::ValueState<std::vector<TradedRankBean>> tradedRankList = state<std::vector<TradedRankBean>>();
  view_model::ValueState<std::vector<ShareholdingsRankBean>> shareholdingsRankList =
      state<std::vector<ShareholdingsRankBean>>();
  view_model::ValueState<ChartItems> northNowChartData = state<ChartItems>();
  view_model::ValueState<ChartItems> southNowChartData = state<ChartItems>();
  view_model::ValueState<ChartItems> northDayChartData = state<ChartItems>();
  view_model::ValueState<ChartItems> southDayChartData = state<ChartItems>();
  view_model::ValueState<ChartItems> northWeekChartData = state<ChartItems>();
  view_model::ValueState<ChartItems> southWeekChartData = state<ChartItems>();
  view_model::ValueState<ChartItems> northMonthChartData = state<ChartItems>();
  view_model::ValueState<ChartItems> southMonthChartData = state<ChartItems>();
  view_model::ValueState<quote::QuoteModels> industryRiseList = state<quote::QuoteModels>();
  view_model::ValueState<quote::QuoteModels> industryFallList = state<quote::QuoteModels>();
  view_model::ValueState<quote::QuoteModels> conceptRiseList = state<quote::QuoteModels>();
  view_model::ValueState<quote::QuoteModels> conceptFallList = state<quote::QuoteModels>();
  view_model::ValueState<TradeDayType> southTradeDayType = state(TradeDayType::full_day);

  // The chart state of a direction and period (`now` the intraday chart).
  [[nodiscard]] view_model::ValueState<ChartItems>& chart(Direction direction, Period period);
};

class MarketHSGConnectionVM : public view_model::ViewModel<MarketHSGConnectionStore> {
  Q_OBJECT

public:
  // The user's quote permissions, asked before every load.
  using PermissionFetch = std::function<QCoro::Task<void>()>;

  // `permissions` null: the permission manager's; `clock` null: the default
  // clock. The clock is read only as a load starts.
  explicit MarketHSGConnectionVM(PermissionFetch permissions = {}, clock::Clock* clock = nullptr);
  ~MarketHSGConnectionVM() override;

  [[nodiscard]] HsgRefreshController& refreshController() { return _refreshController; }
  [[nodiscard]] IndexSlidesController& indexController() { return _indexController; }

  // loadData, then a quote reset of any market calls loadData again.
  void initState();
  QCoro::Task<void> loadData();
  // The pull: the current directions only; reports to the refresh controller.
  QCoro::Task<void> refresh();
  void dispose();

  QCoro::Task<bool> fetchMarketStatistics();
  QCoro::Task<bool> loadNetTurnoverList();
  QCoro::Task<bool> loadNetTurnoverListByDirection(Direction direction);
  // The intraday chart of one direction; delivers the chart's date, none on a
  // failed or empty answer or an unreadable time.
  QCoro::Task<std::optional<QDateTime>> loadNetTurnoverListNB();
  QCoro::Task<std::optional<QDateTime>> loadNetTurnoverListSB();
  // Every minute from `start` to `end`, both included.
  [[nodiscard]] static std::vector<QDateTime> getTimeKeys(const QDateTime& end, const QDateTime& start);
  QCoro::Task<bool> fetchFundsOverview(Direction direction, std::optional<QDateTime> date);
  QCoro::Task<bool> fetchSouthFundsOVerview(QDateTime date);
  // The day, week and month charts of `direction`, or of both.
  QCoro::Task<bool> loadKLine(std::optional<Direction> direction = std::nullopt);
  QCoro::Task<bool> loadKLineData(Direction direction, Period period);
  QCoro::Task<bool> fetchIndustryRank();
  QCoro::Task<bool> fetchIndustryRankByType(quote::MarketPlateType type);

  // The five rank lists of `direction`, page 1 with their default sorts.
  QCoro::Task<bool> _loadRank(Direction direction);
  // A null sort type sends "" and the list's default type; a null field with
  // a type sends "" and that type.
  QCoro::Task<bool> fetchNetTurnoverInRankList(Direction direction, std::optional<QString> sortField,
                                               std::optional<int> sortType);
  QCoro::Task<bool> fetchChangeRateRankList(Direction direction, std::optional<QString> sortField,
                                            std::optional<int> sortType);
  QCoro::Task<bool> fetchFallRateRankList(Direction direction, std::optional<QString> sortField,
                                          std::optional<int> sortType);
  QCoro::Task<bool> fetchShareholdingsRankList(Direction direction, std::optional<QString> sortField,
                                               std::optional<int> sortType);
  QCoro::Task<bool> fetchTradedRankList(Direction direction);

  void sortNetTurnoverInRankList(Direction direction, std::optional<QString> sortField, std::optional<int> sortType);
  void sortChangeRateRankList(Direction direction, std::optional<QString> sortField, std::optional<int> sortType);
  void sortFallRateRankList(Direction direction, std::optional<QString> sortField, std::optional<int> sortType);
  void sortShareholdingsRankList(Direction direction, std::optional<QString> sortField, std::optional<int> sortType);

  // The date of the first row of the list at rank tab `index` (0 net buying,
  // 1 rise, 2 fall, 3 turnover, 4 shares increase); none for an empty list or
  // another index.
  [[nodiscard]] std::optional<QString> getRankDate(int index) const;
  void changeRankFlow(Direction direction);
  void changeMoneyFlow(Direction direction);

  // Moves on with every write of a chart state (chart items hold NaN, so
  // their lists never compare equal).
  [[nodiscard]] int chartRevision(Direction direction, Period period) const;

  // The intraday chart of a direction from its net-turnover points and the
  // index series (NB: Shanghai then Shenzhen; SB: the Hang Seng; a null list
  // for a failed answer); none when a time cannot be read.
  [[nodiscard]] static std::optional<ChartItems> intradayItems(
      Direction direction, const std::vector<NetTurnoverBean>& points,
      const std::vector<const std::vector<quote::TimeSharingModel>*>& indexes, bool halfDay);
  // A day, week or month chart: the balances by day (null: failed) joined
  // with the index closes of those days.
  [[nodiscard]] static ChartItems periodItems(Direction direction, const ConnectBalanceBean* balance,
                                              const std::vector<const std::vector<quote::KlineModel>*>& bars);

  // A wire time in the connect markets' zone; none when unreadable.
  [[nodiscard]] static std::optional<QDateTime> parseWireTime(const QString& text);

private:
  struct IntradayOutcome {
    std::optional<QDateTime> date;
    bool current = true;
  };
  QCoro::Task<IntradayOutcome> intradayNB();
  QCoro::Task<IntradayOutcome> intradaySB();
  template <class Row, class Fetch>
  QCoro::Task<bool> fetchPagedRank(Direction direction, std::optional<QString> sortField, std::optional<int> sortType,
                                   int defaultType, const char* list, Fetch fetch,
                                   view_model::ValueState<std::vector<Row>> MarketHSGConnectionStore::*state);
  QCoro::Task<void> permissions();

  [[nodiscard]] quint64 nextTicket(const QString& key) { return ++_tickets[key]; }
  [[nodiscard]] bool isCurrent(const QString& key, quint64 ticket) const { return _tickets.value(key) == ticket; }
  [[nodiscard]] clock::Clock& clock() const;
  void writeChart(Direction direction, Period period, ChartItems items);

  PermissionFetch _permissions;
  clock::Clock* _clock;
  HsgRefreshController _refreshController;
  IndexSlidesController _indexController;
  std::optional<quote::ObserverToken> _quoteResetObserver;
  QHash<QString, quint64> _tickets;
  QHash<int, int> _chartRevisions;
};

}  // namespace qorvi::module::market::hsg
