// The view model of the Hong Kong market tab: one parallel sweep loads the
// hot list of the chosen hot tab, the main-board, A/H premium and
// new-listing lists, the market statistics, the three IPO counters, four
// plate rankings and the suspension count into observable states.
//
// Sweeps may overlap (a pull-down during a timed refresh). Each list keeps a
// generation: an answer writes its state and clears its loading flag only
// while its request is the latest of that list, so a slow older answer never
// puts old ranks over new ones. Lists and maps are replaced, never edited.
#pragma once

#include "app/module/_main/pages/market/ah_stock.h"
#include "app/module/_main/pages/market/hot_stock.h"
#include "app/module/_main/pages/market/new_stock.h"
#include "app/module/utils/market/hsg/mode/market_statistics_bean.h"
#include "app/quote/http/fetcher/quote_fetch_handler.h"
#include "app/quote/http/quote_request.h"
#include "app_core/view_model/view_model_notifier.h"

#include <QCoro/QCoroTask>
#include <QHash>
#include <QMap>
#include <QString>
#include <functional>
#include <optional>
#include <tuple>
#include <vector>

namespace qorvi::clock {
class Clock;
}

namespace qorvi::module::main2::market {

using HotStockList = std::vector<HotStock>;

class StockHKStates final : public view_model::Store {
public:
  view_model::ValueState<QString> currentHotTab = state(QStringLiteral("changeRate"));
  view_model::ValueState<QMap<QString, HotStockList>> hotRankLists = state<QMap<QString, HotStockList>>();
  view_model::ValueState<QMap<QString, bool>> hotRankLoading = state<QMap<QString, bool>>();
  view_model::ValueState<HotStockList> mainRankList = state<HotStockList>();
  view_model::ValueState<bool> mainRankLoading = state(false);
  view_model::ValueState<std::vector<AhStock>> ahRankList = state<std::vector<AhStock>>();
  view_model::ValueState<bool> ahRankLoading = state(false);
  view_model::ValueState<std::vector<NewStock>> newStockList = state<std::vector<NewStock>>();
  view_model::ValueState<bool> newStockLoading = state(false);
  view_model::ValueState<std::optional<module::market::hsg::MarketStatisticsBean>> marketStatistics =
      state<std::optional<module::market::hsg::MarketStatisticsBean>>();
  view_model::ValueState<std::optional<int>> suspendCount = state<std::optional<int>>();
  view_model::ValueState<int> subscribableIpoCount = state(0);
  view_model::ValueState<int> toBeListedIpoCount = state(0);
  view_model::ValueState<int> listedTodayIpoCount = state(0);
  view_model::ValueState<quote::QuoteModels> industryLeaders = state<quote::QuoteModels>();
  view_model::ValueState<quote::QuoteModels> industryLaggards = state<quote::QuoteModels>();
  view_model::ValueState<quote::QuoteModels> conceptLeaders = state<quote::QuoteModels>();
  view_model::ValueState<quote::QuoteModels> conceptLaggards = state<quote::QuoteModels>();
};

// The three IPO counts in the order to be listed, subscribable, listed today.
struct IpoCounts {
  quote::QuoteResult<int> toBeListed = quote::QuoteResult<int>(app_core::Failure(quote::QuoteError{}));
  std::optional<int> subscribable;  // none when the broker request failed
  quote::QuoteResult<int> listedToday = quote::QuoteResult<int>(app_core::Failure(quote::QuoteError{}));
};

class StockHKModel final : public view_model::ViewModel<StockHKStates> {
  Q_OBJECT

public:
  // The user's quote permissions, asked first in every sweep.
  using PermissionFetch = std::function<QCoro::Task<void>()>;

  // `permissions` null: the permission manager's; `clock` null: the default
  // clock (for "today" in Hong Kong). The clock is read only as a sweep
  // starts: a sweep may run on after the page and its clock are gone.
  explicit StockHKModel(PermissionFetch permissions = {}, clock::Clock* clock = nullptr);
  ~StockHKModel() override;

  // True when the hot list of the current tab, the main-board and the A/H
  // lists all came back non-empty. Fails with the first error once all nine
  // operations have finished.
  QCoro::Task<bool> refreshPage();

  QCoro::Task<HotStockList> fetchHotRankLing(QString tabId);
  QCoro::Task<HotStockList> fetchMainRankLing();
  QCoro::Task<std::vector<AhStock>> fetchAHStockRankLing();
  QCoro::Task<std::vector<NewStock>> fetchNewStockRankLing();
  QCoro::Task<void> fetchHKMarketStatistics();
  QCoro::Task<IpoCounts> initIpoInfo();
  // Starts the four plate rankings and returns at once.
  QCoro::Task<void> fetchIndustryRanking();
  QCoro::Task<void> fetchSuspendStock();

  QCoro::Task<quote::QuoteResult<HotStockList>> _fetchHotStockRanking(std::optional<QString> market, QString sortField,
                                                                     int sortType = 1);

  // The hot tab's request: the sort field's name and the sort type.
  [[nodiscard]] static std::pair<QString, int> hotSortOf(const QString& tabId);

private:
  // A new ticket for `list`; older tickets of it stop being current.
  [[nodiscard]] quint64 nextTicket(const QString& list);
  [[nodiscard]] bool isCurrent(const QString& list, quint64 ticket) const { return _tickets.value(list) == ticket; }
  [[nodiscard]] clock::Clock& clock() const;

  PermissionFetch _permissions;
  clock::Clock* _clock;
  QHash<QString, quint64> _tickets;
};

}  // namespace qorvi::module::main2::market
