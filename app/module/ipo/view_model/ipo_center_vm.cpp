#include "app/module/ipo/view_model/ipo_center_vm.h"

#include "app/core/events/events.h"
#include "app/core/utils/symbol_utils.h"
#include "app/providers/account_manager.h"
#include "app/quote/ipo/ipo_fetch.h"
#include "app/quote/service/quote_service.h"
#include "app/widgets/loading/qorv_loading.h"
#include "app/widgets/stack/tab_controller.h"
#include "app_core/log/qorv_log.h"
#include "async/completer.h"
#include "async/spawn.h"
#include "async/when_all.h"
#include "clock/clock.h"

#include <QPointer>
#include <algorithm>
#include <exception>
#include <stdexcept>
#include <utility>

namespace qorvi::module::ipo {

using quote::ipo::AvailableItem;
using quote::ipo::IpoRankItem;
using table::ColumnSortType;

namespace {

void logCentreFailure(const char* what, const std::exception& e) {
  app_core::QORVLog::warning(QStringLiteral("ipo centre: ") + QString::fromUtf8(what) + QStringLiteral(": ") +
                             QString::fromUtf8(e.what()));
}

}  // namespace

// One run of loadData. A run superseded by an account switch hands its
// waiters to the run that replaced it.
struct IPOCenterViewModel::LoadRun {
  LoadAccount account;
  async::Generation::Ticket ticket;
  async::Completer<bool> done;
  bool isRefresh = false;
};

IPOCenterViewModel::IPOCenterViewModel(clock::Clock* clock) : _clock(clock) {}

IPOCenterViewModel::~IPOCenterViewModel() {
  dispose();
  // Joined callers must not wait for a load that can no longer end.
  if (_load) _load->done.complete(false);
}

clock::Clock& IPOCenterViewModel::clock() const { return _clock ? *_clock : clock::defaultClock(); }

IPOCenterViewModel::LoadAccount IPOCenterViewModel::currentLoadAccount() {
  const providers::AccountPtr& account = providers::AccountManager::shared().account();
  if (!account || !account->isLogin()) return {};
  return {account->accountNo, account->tradeSession};
}

void IPOCenterViewModel::initState(int tabIndex, ui::TabController* tabController) {
  if (isDisposed()) return;
  store().tabIndex = tabIndex;
  _accountListener = providers::AccountManager::shared().listen(this, [this] { _onAccountChange(); });
  if (tabController) {
    _tabController = tabController;
    _tabListener = connect(tabController, &ui::TabController::changed, this, &IPOCenterViewModel::onChangeTab);
  }
  _statusSubscription = events::eventBus().on<events::IpoStatusChangeEvent>(
      [self = QPointer<IPOCenterViewModel>(this)](const events::IpoStatusChangeEvent&) {
        if (self && !self->isDisposed()) async::spawn(self->loadData());
      });
  // A centre opened on the newly listed tab follows its prices from the start.
  if (tabIndex == kRankTab) registerQuotes();
  _firstLoad = clock().singleShot(kFirstLoadDelay, [self = QPointer<IPOCenterViewModel>(this)] {
    if (self && !self->isDisposed()) async::spawn(self->loadData());
  });
}

QCoro::Task<bool> IPOCenterViewModel::loadData(bool isRefresh) {
  if (!_load) {
    auto run = std::make_shared<LoadRun>();
    run->account = currentLoadAccount();
    run->ticket = _loadGeneration.next();
    run->isRefresh = isRefresh;
    startLoad(run);
  }
  // Joined: the running load's outcome (also when it started for this call).
  const async::SharedFuture<bool> outcome = _load->done.future();
  co_return co_await outcome;
}

void IPOCenterViewModel::startLoad(std::shared_ptr<LoadRun> run) {
  _load = run;
  async::spawn(runLoad(std::move(run)));
}

QCoro::Task<void> IPOCenterViewModel::runLoad(std::shared_ptr<LoadRun> run) {
  const QPointer<IPOCenterViewModel> self(this);
  std::vector<QCoro::Task<bool>> parts;
  parts.push_back(queryTableList(true));
  parts.push_back(queryAvailableList());
  parts.push_back(queryBeListed());
  parts.push_back(queryNewListed(true));
  std::vector<bool> answered;
  try {
    answered = co_await async::whenAll(std::move(parts));
  } catch (const std::exception& e) {
    logCentreFailure("the load failed", e);
    if (!self || !_loadGeneration.isCurrent(run->ticket)) co_return;
    _load.reset();
    run->done.complete(false);
    co_return;
  }
  // Superseded: the run that replaced this one completes the waiters.
  if (!self || !_loadGeneration.isCurrent(run->ticket)) co_return;
  _load.reset();
  if (run->isRefresh) {
    const bool all = std::all_of(answered.begin(), answered.end(), [](bool b) { return b; });
    if (all) {
      _refreshController.refreshCompleted();
    } else {
      _refreshController.refreshFailed();
    }
  }
  run->done.complete(true);
}

void IPOCenterViewModel::refresh() { async::spawn(loadData(true)); }

void IPOCenterViewModel::_onAccountChange() {
  if (isDisposed()) return;
  const LoadAccount now = currentLoadAccount();
  if (_load && _load->account != now) {
    // The running load asked for another account's IPOs: its answers must
    // never reach this account's cards.
    auto next = std::make_shared<LoadRun>();
    next->account = now;
    next->ticket = _loadGeneration.next();
    next->done = _load->done;
    next->isRefresh = _load->isRefresh;
    startLoad(std::move(next));
    return;
  }
  async::spawn(loadData());
}

void IPOCenterViewModel::onChangeTab() {
  if (!_tabController) return;
  const int index = _tabController->index();
  if (index == store().tabIndex.value()) return;
  store().tabIndex = index;
  if (index == kRankTab) {
    registerQuotes();
    if (_rankNoMore) {
      _refreshController.loadNoData();
    } else {
      _refreshController.resetNoData();
    }
    return;
  }
  unregisterQuotes();
  if (index == kTableTab) {
    if (_tableNoMore) {
      _refreshController.loadNoData();
    } else {
      _refreshController.resetNoData();
    }
  }
}

// --- tab 1 ---

QCoro::Task<bool> IPOCenterViewModel::queryAvailableList() {
  const QPointer<IPOCenterViewModel> self(this);
  const async::Generation::Ticket ticket = _availableGeneration.next();
  const LoadAccount account = currentLoadAccount();
  std::optional<std::vector<AvailableItem>> list;
  try {
    list = co_await fetchAvailableList(account.accountNo, account.tradeSession);
  } catch (const std::exception& e) {
    logCentreFailure("the IPO list failed", e);
  }
  if (!self || !ticket.isCurrent() || !list) co_return false;
  store().availableCount.onlyUpdateValue(static_cast<int>(list->size()));
  store().availableList = std::move(*list);
  co_return true;
}

QCoro::Task<std::optional<std::vector<AvailableItem>>> IPOCenterViewModel::fetchAvailableList(
    std::optional<QString> accountNo, std::optional<QString> tradeSession) {
  const auto listed = co_await quote::ipo::fetchIPOList(std::move(accountNo), std::move(tradeSession));
  if (listed.isFailure()) co_return std::nullopt;

  // Ordered by code; a later entry of a code replaces the earlier in its place.
  std::vector<AvailableItem> items;
  QHash<QString, qsizetype> at;
  for (const AvailableItem& item : listed.success().output) {
    const QString code = core::SymbolUtils::code(item.stockCode);
    const auto it = at.constFind(code);
    if (it != at.constEnd()) {
      items[static_cast<std::size_t>(*it)] = item;
    } else {
      at.insert(code, static_cast<qsizetype>(items.size()));
      items.push_back(item);
    }
  }
  if (items.empty()) co_return items;

  QStringList symbols;
  symbols.reserve(static_cast<qsizetype>(items.size()));
  for (const AvailableItem& item : items) symbols.append(core::SymbolUtils::symbolWithHk(core::SymbolUtils::code(item.stockCode)));

  // Names and price summaries side by side; either may fail silently.
  auto names = quote::ipo::fetchIpoBaseInfo(symbols);
  auto details = quote::ipo::fetchIPODetailList(symbols);
  try {
    const auto named = co_await std::move(names);
    if (!named.isFailure()) {
      for (const quote::ipo::IpoStockBaseInfo& info : named.success()) {
        const auto it = at.constFind(core::SymbolUtils::code(info.symbol));
        if (it != at.constEnd() && !info.name.isEmpty()) items[static_cast<std::size_t>(*it)].stockName = info.name;
      }
    }
  } catch (const std::exception& e) {
    logCentreFailure("no IPO names", e);
  }
  try {
    const auto detailed = co_await std::move(details);
    if (!detailed.isFailure()) {
      for (const quote::ipo::IPODetail& detail : detailed.success()) {
        const auto it = at.constFind(core::SymbolUtils::code(detail.symbol));
        if (it != at.constEnd()) items[static_cast<std::size_t>(*it)].ipoDetail = detail;
      }
    }
  } catch (const std::exception& e) {
    logCentreFailure("no IPO details", e);
  }
  co_return items;
}

QCoro::Task<bool> IPOCenterViewModel::reloadAvailableList() { co_return co_await queryAvailableList(); }

// --- tab 2 ---

QCoro::Task<bool> IPOCenterViewModel::queryBeListed() {
  const QPointer<IPOCenterViewModel> self(this);
  const async::Generation::Ticket ticket = _beListedGeneration.next();
  try {
    const auto answer = co_await quote::ipo::fetchBeListed();
    if (!self || !ticket.isCurrent() || answer.isFailure()) co_return false;
    store().beListedList = answer.success();
    co_return true;
  } catch (const std::exception& e) {
    logCentreFailure("the to-be-listed list failed", e);
  }
  co_return false;
}

// --- tab 3 ---

QCoro::Task<bool> IPOCenterViewModel::queryNewListed(bool reload, std::optional<QString> sortField,
                                                     std::optional<ColumnSortType> sortType) {
  const QPointer<IPOCenterViewModel> self(this);
  // A reload drops the page in flight; a page waits its turn (loadMore drops it).
  const async::Generation::Ticket ticket = _rankGeneration.next();
  _rankPageLoading = true;
  if (reload) {
    _rankPageNum = 1;
    _rankNoMore = false;
    store().sortField = IPOCenterStore::kDefaultSortField;
    store().sortType = ColumnSortType::DESC;
    _refreshController.resetNoData();
  }
  const int page = reload ? 1 : _rankPageNum + 1;
  const QString field = sortField.value_or(store().sortField.value());
  const std::optional<ColumnSortType> type = sortType ? sortType : store().sortType.value();
  const bool unsorted = type == ColumnSortType::NONE;
  const bool descending = type == ColumnSortType::DESC;

  std::optional<quote::ipo::IpoRankList> answered;
  try {
    const auto answer = co_await quote::ipo::fetchIPORank(page, unsorted ? QString() : field, descending, kPageSize);
    if (!answer.isFailure()) answered = answer.success();
  } catch (const std::exception& e) {
    logCentreFailure("the ranking failed", e);
  }
  if (!self || !ticket.isCurrent()) co_return false;
  _rankPageLoading = false;
  // A failed page leaves the page number at the last page loaded, so the
  // next load asks for the same page again.
  if (!answered) co_return false;

  std::vector<IpoRankItem> rows;
  if (!reload) rows = store().rankList.value();
  rows.insert(rows.end(), answered->list.begin(), answered->list.end());
  _rankPageNum = page;
  if (answered->isLastPage) _rankNoMore = true;
  store().sortField = field;
  store().sortType = type;
  setRankList(std::move(rows));
  co_return true;
}

void IPOCenterViewModel::sortNewListedList(QString sortField, std::optional<ColumnSortType> sortType) {
  ui::QORVLoading::show(ui::LoadingShowOptions{.maskType = ui::LoadingMaskType::clear});
  async::spawn([](QPointer<IPOCenterViewModel> self, QString field,
                  std::optional<ColumnSortType> type) -> QCoro::Task<void> {
    struct Dismiss {
      ~Dismiss() { ui::QORVLoading::dismiss(); }
    } dismiss;
    if (!self) co_return;
    co_await self->queryNewListed(true, std::move(field), type);
  }(QPointer<IPOCenterViewModel>(this), std::move(sortField), sortType));
}

void IPOCenterViewModel::setRankList(std::vector<IpoRankItem> rows) {
  _rankRows.clear();
  for (qsizetype i = 0; i < static_cast<qsizetype>(rows.size()); ++i) {
    _rankRows[rows[static_cast<std::size_t>(i)].symbol.toLower()].append(static_cast<int>(i));
  }
  store().rankList = std::move(rows);
  // Rows of a new page follow their prices too.
  if (_observing) quote::QuoteService::shared().observerHub().setSubscriptions(*this, subscribeContent());
}

std::vector<quote::Subscriber> IPOCenterViewModel::subscribeContent() const {
  if (store().rankList->empty()) return {};
  quote::Subscriber s;
  s.cmd = quote::MessageReqCmd::subscribeSnapshot;
  s.market = quote::MarketType::hk;
  s.type = quote::Sb2Type::stock;
  const std::vector<IpoRankItem>& rows = store().rankList.value();
  s.symbols.reserve(static_cast<qsizetype>(rows.size()));
  for (const IpoRankItem& row : rows) s.symbols.append(row.symbol);
  return {s};
}

void IPOCenterViewModel::onQuoteChanged(const quote::Dispatcher& dispatcher) {
  if (dispatcher.cmd != quote::MessageRespCmd::snapshot) return;
  const auto* pushed = dispatcher.payload<std::shared_ptr<quote::SnapshotModel>>();
  if (!pushed || !*pushed) return;
  const quote::SnapshotModel& snapshot = **pushed;
  const auto it = _rankRows.constFind(snapshot.symbol.toLower());
  if (it == _rankRows.constEnd()) return;
  const QList<int> changed = *it;
  store().rankList.update([&](std::vector<IpoRankItem>& rows) {
    for (const int row : changed) {
      IpoRankItem& item = rows[static_cast<std::size_t>(row)];
      item = item.update(snapshot);
    }
  });
  Q_EMIT rankRowsUpdated(changed);
}

void IPOCenterViewModel::registerQuotes() {
  if (_observing) return;
  _observing = true;
  quote::QuoteService::addObserver(*this);
}

void IPOCenterViewModel::unregisterQuotes() {
  if (!_observing) return;
  _observing = false;
  quote::QuoteService::removeObserver(*this);
}

// --- tab 0 ---

QCoro::Task<bool> IPOCenterViewModel::queryTableList(bool reload) {
  const QPointer<IPOCenterViewModel> self(this);
  const async::Generation::Ticket ticket = _tableGeneration.next();
  _tablePageLoading = true;
  if (reload) {
    _tablePageNum = 1;
    _tableStatus = QStringLiteral("1");
    _tableNoMore = false;
    _refreshController.resetNoData();
    store().tableList = {};
  }
  try {
    std::optional<bool> otherStatus = co_await fetchTableData(_tablePageNum, ticket);
    // Status "1" ended short of a page: status "0" starts at once.
    if (otherStatus && *otherStatus && self && ticket.isCurrent()) {
      otherStatus = co_await fetchTableData(_tablePageNum, ticket);
    }
    if (!self || !ticket.isCurrent() || !otherStatus) co_return false;
  } catch (const std::exception& e) {
    logCentreFailure("the listing applications failed", e);
    if (!self || !ticket.isCurrent()) co_return false;
    _tablePageLoading = false;
    co_return false;
  }
  _tablePageLoading = false;
  co_return true;
}

QCoro::Task<std::optional<bool>> IPOCenterViewModel::fetchTableData(int pageNum, async::Generation::Ticket ticket) {
  const QPointer<IPOCenterViewModel> self(this);
  const QString status = _tableStatus;
  const auto answer = co_await quote::ipo::fetchTableList(pageNum, status);
  if (!self || !ticket.isCurrent()) co_return std::nullopt;
  if (answer.isFailure()) throw std::runtime_error(answer.failure().msg.value_or(QString()).toStdString());
  const quote::ipo::TableList& page = answer.success();
  const std::size_t rows = page.list.size();
  if (rows > 0) {
    store().tableList.update([&](std::vector<quote::ipo::TableItem>& list) {
      list.insert(list.end(), page.list.begin(), page.list.end());
    });
  }
  // The page number moves only on an answered page: a failed one is asked again.
  if (page.hasNextPage) {
    _tablePageNum = pageNum + 1;
    co_return false;
  }
  if (status != u"1") {
    _tableNoMore = true;
    co_return false;
  }
  _tablePageNum = 1;
  _tableStatus = QStringLiteral("0");
  co_return rows < static_cast<std::size_t>(kPageSize);
}

// --- paging ---

void IPOCenterViewModel::loadMore() {
  const int tab = store().tabIndex.value();
  if (tab == kTableTab) {
    loadMoreTableList();
  } else if (tab == kRankTab) {
    loadMoreRankList();
  }
}

void IPOCenterViewModel::loadMoreRankList() {
  loadNextPage(&IPOCenterViewModel::_rankNoMore, _rankPageLoading,
               [](IPOCenterViewModel& vm) { return vm.queryNewListed(false); });
}

void IPOCenterViewModel::loadMoreTableList() {
  loadNextPage(&IPOCenterViewModel::_tableNoMore, _tablePageLoading,
               [](IPOCenterViewModel& vm) { return vm.queryTableList(false); });
}

void IPOCenterViewModel::loadNextPage(bool IPOCenterViewModel::*noMore, bool pageLoading,
                                      QCoro::Task<bool> (*query)(IPOCenterViewModel&)) {
  if (isDisposed()) return;
  if (this->*noMore) {
    _refreshController.loadNoData();
    return;
  }
  // One page at a time: the list's scroll events come far faster than pages.
  if (pageLoading) return;
  async::spawn([](QPointer<IPOCenterViewModel> self, bool IPOCenterViewModel::*noMore,
                  QCoro::Task<bool> (*query)(IPOCenterViewModel&)) -> QCoro::Task<void> {
    co_await query(*self);
    if (!self) co_return;
    self->_refreshController.loadComplete();
    if ((*self).*noMore) self->_refreshController.loadNoData();
  }(QPointer<IPOCenterViewModel>(this), noMore, query));
}

void IPOCenterViewModel::dispose() {
  if (isDisposed()) return;
  _firstLoad.stop();
  _statusSubscription.reset();
  unregisterQuotes();
  if (_tabListener) disconnect(_tabListener);
  _tabListener = {};
  if (_accountListener) disconnect(_accountListener);
  _accountListener = {};
  _refreshController.dispose();
  ViewModelNotifier::dispose();
}

}  // namespace qorvi::module::ipo
