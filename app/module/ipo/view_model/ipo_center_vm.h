// The IPO centre's state: one list per tab (0 listing applications, 1 open
// for subscription, 2 to be listed, 3 newly listed), all four loaded
// together, tabs 0 and 3 paged, tab 3 sorted by the server and following the
// snapshots of its rows while it shows.
//
// A load belongs to the trade account it started for: a call while one runs
// joins it, but a switch of the account during a load supersedes it (its
// answers are dropped) and loads again at once. Each paged tab runs one page
// load at a time; a load-more during one is dropped, a reload drops the page
// in flight, and a failed page is asked again by the next load-more.
#pragma once

#include "app/module/ipo/view_model/ipo_center_refresh.h"
#include "app/quote/ipo/available_item.h"
#include "app/quote/ipo/be_listed_item.h"
#include "app/quote/ipo/ipo_rank.h"
#include "app/quote/socket/socket_observer.h"
#include "app/widgets/stack/tab_controller.h"
#include "app/widgets/table/table_elements.h"
#include "app_core/view_model/view_model_notifier.h"
#include "async/generation.h"
#include "clock/timer.h"
#include "streams/event_bus.h"

#include <QCoro/QCoroTask>
#include <QHash>
#include <QList>
#include <QMetaObject>
#include <QPointer>
#include <QString>
#include <chrono>
#include <memory>
#include <optional>
#include <vector>

namespace qorvi::clock {
class Clock;
}

namespace qorvi::module::ipo {

class IPOCenterStore final : public view_model::Store {
public:
  inline static const QString kDefaultSortField = QStringLiteral("listingDate");

  view_model::ValueState<std::vector<quote::ipo::AvailableItem>> availableList =
      state<std::vector<quote::ipo::AvailableItem>>();
  view_model::ValueState<int> availableCount = state(0);
  view_model::ValueState<std::vector<quote::ipo::TableItem>> tableList = state<std::vector<quote::ipo::TableItem>>();
  view_model::ValueState<std::vector<quote::ipo::BeListedItem>> beListedList =
      state<std::vector<quote::ipo::BeListedItem>>();
  view_model::ValueState<std::vector<quote::ipo::IpoRankItem>> rankList =
      state<std::vector<quote::ipo::IpoRankItem>>();
  view_model::ValueState<QString> sortField = state(kDefaultSortField);
  view_model::ValueState<std::optional<table::ColumnSortType>> sortType =
      state<std::optional<table::ColumnSortType>>(table::ColumnSortType::DESC);
  view_model::ValueState<int> tabIndex = state(1);
};

class IPOCenterViewModel final : public view_model::ViewModel<IPOCenterStore>, public quote::SocketObserver {
  Q_OBJECT

public:
  static constexpr int kAvailableTab = 1;
  static constexpr int kTableTab = 0;
  static constexpr int kBeListedTab = 2;
  static constexpr int kRankTab = 3;
  static constexpr int kPageSize = 20;
  // initState waits this long before the first load.
  static constexpr std::chrono::milliseconds kFirstLoadDelay{2000};

  // Timers on `clock` (the process clock when none).
  explicit IPOCenterViewModel(clock::Clock* clock = nullptr);
  ~IPOCenterViewModel() override;

  // Once, after the screen's first frame: the tab, the account and tab
  // listeners, the IPO status subscription, then the first load after 2 s.
  void initState(int tabIndex, ui::TabController* tabController);

  // All four lists; true when every one was asked for and answered. A call
  // while a load for the same account runs joins it and sends nothing.
  QCoro::Task<bool> loadData(bool isRefresh = false);
  void refresh();
  // The tab controller's listener.
  void onChangeTab();

  QCoro::Task<bool> queryAvailableList();
  QCoro::Task<bool> reloadAvailableList();
  QCoro::Task<bool> queryBeListed();
  // One page of tab 3 under the given sort (the store's where not given).
  QCoro::Task<bool> queryNewListed(bool reload = false, std::optional<QString> sortField = std::nullopt,
                                   std::optional<table::ColumnSortType> sortType = std::nullopt);
  // Tab 3 anew under this sort, behind the loading overlay.
  void sortNewListedList(QString sortField, std::optional<table::ColumnSortType> sortType);
  QCoro::Task<bool> queryTableList(bool reload = false);

  // The next page of the shown tab (0 and 3 only).
  void loadMore();
  void loadMoreRankList();
  void loadMoreTableList();

  // SocketObserver: the snapshots of tab 3's rows, applied in place.
  [[nodiscard]] std::vector<quote::Subscriber> subscribeContent() const override;
  void onQuoteChanged(const quote::Dispatcher& dispatcher) override;

  // Subscription, tab listener, account listener, refresh controller, notifier.
  void dispose();

  // The page of tab 0 the next request asks for, and its status ("1", then "0").
  [[nodiscard]] int tablePageNum() const { return _tablePageNum; }
  [[nodiscard]] const QString& tableStatus() const { return _tableStatus; }
  [[nodiscard]] bool tableNoMore() const { return _tableNoMore; }
  // The last page of tab 3 loaded.
  [[nodiscard]] int rankPageNum() const { return _rankPageNum; }
  [[nodiscard]] bool rankNoMore() const { return _rankNoMore; }
  [[nodiscard]] bool isLoading() const { return static_cast<bool>(_load); }
  [[nodiscard]] bool isObservingQuotes() const { return _observing; }
  [[nodiscard]] const IpoCenterRefreshController& refreshController() const { return _refreshController; }
  [[nodiscard]] ui::TabController* tabController() const { return _tabController; }

Q_SIGNALS:
  // After a snapshot changed these rows of rankList in place (the store has
  // notified too): a table repaints only them.
  void rankRowsUpdated(const QList<int>& rows);

private:
  struct LoadRun;
  struct LoadAccount {
    std::optional<QString> accountNo;
    std::optional<QString> tradeSession;
    friend bool operator==(const LoadAccount&, const LoadAccount&) = default;
  };
  [[nodiscard]] static LoadAccount currentLoadAccount();

  [[nodiscard]] clock::Clock& clock() const;
  void startLoad(std::shared_ptr<LoadRun> run);
  QCoro::Task<void> runLoad(std::shared_ptr<LoadRun> run);
  void _onAccountChange();
  QCoro::Task<std::optional<std::vector<quote::ipo::AvailableItem>>> fetchAvailableList(
      std::optional<QString> accountNo, std::optional<QString> tradeSession);
  // One page of tab 0: whether the first page of status "0" is wanted at
  // once; none when a reload superseded it. A failed page throws.
  QCoro::Task<std::optional<bool>> fetchTableData(int pageNum, async::Generation::Ticket ticket);
  // The next page of a paged tab unless it has none or one is on its way.
  void loadNextPage(bool IPOCenterViewModel::*noMore, bool pageLoading, QCoro::Task<bool> (*query)(IPOCenterViewModel&));
  void setRankList(std::vector<quote::ipo::IpoRankItem> rows);
  void registerQuotes();
  void unregisterQuotes();

  clock::Clock* _clock;
  clock::Timer _firstLoad;
  IpoCenterRefreshController _refreshController;
  QPointer<ui::TabController> _tabController;
  QMetaObject::Connection _tabListener;
  QMetaObject::Connection _accountListener;
  std::optional<streams::Subscription> _statusSubscription;

  std::shared_ptr<LoadRun> _load;
  async::Generation _loadGeneration;
  async::Generation _availableGeneration;
  async::Generation _beListedGeneration;
  async::Generation _tableGeneration;
  async::Generation _rankGeneration;
  bool _tablePageLoading = false;
  bool _rankPageLoading = false;

  int _tablePageNum = 1;
  QString _tableStatus = QStringLiteral("1");
  bool _tableNoMore = false;
  int _rankPageNum = 1;
  bool _rankNoMore = false;
  bool _observing = false;
  // Rows of rankList by symbol, kept with it.
  QHash<QString, QList<int>> _rankRows;
};

}  // namespace qorvi::module::ipo
