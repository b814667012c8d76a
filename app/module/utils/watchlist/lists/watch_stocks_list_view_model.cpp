#include "app/module/utils/watchlist/lists/watch_stocks_list_view_model.h"

#include "app/module/utils/watchlist/left_list/self_stock_view_model.h"
#include "app/module/utils/watchlist/manager/watchlist_manager.h"
#include "app/module/utils/watchlist/utils/watchlist_utils.h"
#include "app/providers/permission/permission_manager.h"
#include "app/providers/user_manager.h"
#include "app_lifecycle/app_lifecycle.h"
#include "async/lifetime.h"
#include "async/spawn.h"
#include "app_core/log/qorv_log.h"

#include <QKeyEvent>

namespace qorvi::module::watchlist {

using core::SortKey;

WatchStocksListViewModel::WatchStocksListViewModel(int groupId, QObject* parent)
    : BaseWatchStocksViewModel(groupId, parent) {
  (void)getGroup();
  _columnHeaders = defaultSortField();
  _managerConnection = WatchlistManager::shared().listen(this, [this] { managerListener(); });
  _lifecycleObserver = app_lifecycle::AppLifecycle::shared().addObserver([this](app_lifecycle::AppLifecycleState s) {
    onLifecycle(s == app_lifecycle::AppLifecycleState::resumed);
  });
  auto& bus = WatchlistUtils::eventBus();
  _sortChangeSubscription =
      bus.on<WatchGroupSortChangeEvent>([this](const WatchGroupSortChangeEvent& e) { sortChangeListener(e.groupId); });
  _watchUpdateSubscription = bus.on<WatchGroupUpdateEvent>([this](const WatchGroupUpdateEvent&) { updateListener(); });
  updateList();
}

WatchStocksListViewModel::~WatchStocksListViewModel() { dispose(); }

bool WatchStocksListViewModel::isStockKey(SortKey key) {
  return static_cast<int>(key) <= static_cast<int>(SortKey::BidAskRate);
}

std::vector<WatchStocksSortInfo> WatchStocksListViewModel::defaultSortField() const {
  using table::ColumnSortType;
  if (isFundGroup()) {
    return {WatchStocksSortInfo{SortKey::Nav, ColumnSortType::NONE, true},
            WatchStocksSortInfo{SortKey::NavChange, ColumnSortType::NONE, true}};
  }
  return {WatchStocksSortInfo{SortKey::Price, ColumnSortType::NONE, true},
          WatchStocksSortInfo{SortKey::ChangeRate, ColumnSortType::NONE, true}};
}

std::vector<WatchStocksSortInfo> WatchStocksListViewModel::columnHeaders() const {
  if (_columnHeaders.empty()) return defaultSortField();
  bool holdsStockKey = false;
  for (const auto& h : _columnHeaders) holdsStockKey |= isStockKey(h.sortKey);
  const bool fundKind = _group && _group->groupAsset != GroupAssetInfoEnum::stock && !_group->isEmptyCustomGroup();
  const bool stockGroup = !isFundGroup();
  if ((holdsStockKey && stockGroup) || (!holdsStockKey && fundKind)) return _columnHeaders;
  return defaultSortField();
}

bool WatchStocksListViewModel::isDefaultColumn() const {
  const auto headers = columnHeaders();
  return headers.size() >= 2 && headers[1].sortKey == defaultSortField().back().sortKey;
}

void WatchStocksListViewModel::updateList() {
  for (auto& h : _columnHeaders) h.showSortIcon = isKeySupportSort(h.sortKey);
  if (!getGroup(true) || !groupExists()) return;  // gone: keep the last rows
  const QStringList symbols = _group->assets;
  rebuildBmp(symbols);
  // A load from the caches is the newest load: an answer still on its way
  // must not put back what this one no longer holds.
  (void)startLoad();
  setAssetList(getAssetInfo(symbols));
  updateSortData(WatchlistManager::shared().getGroupSortInfo(_groupId));
  updateContentStatus();
  notify();
}

void WatchStocksListViewModel::managerListener() {
  if (isDisposed() || !providers::UserManager::shared().isLogin()) return;
  if (!WatchlistManager::shared().lookupGroup(_groupId)) return;
  updateList();
}

void WatchStocksListViewModel::updateListener() {
  if (isDisposed() || !_visible) return;
  app_core::QORVLog::info(QStringLiteral("watchlist: group %1 reloads on the update event").arg(_groupId));
  async::spawn(refresh());
}

void WatchStocksListViewModel::sortChangeListener(int groupId) {
  if (isDisposed() || groupId != _groupId) return;
  const auto s = WatchlistManager::shared().getGroupSortInfo(_groupId);
  _columnHeaders = columnHeaders();
  if (_columnHeaders.size() < 2) return;
  _columnHeaders[0].updateTypeWithCurrentSortInfo(s);
  if (!s || s->sortKey == SortKey::Price || s->sortKey == SortKey::ChangeRate ||
      s->sortType == table::ColumnSortType::NONE) {
    _columnHeaders[1].sortKey = defaultSortField().back().sortKey;
    _columnHeaders[1].updateTypeWithCurrentSortInfo(s);
  } else {
    _columnHeaders[1].sortKey = s->sortKey;
    _columnHeaders[1].sortType = s->sortType;
  }
  for (auto& h : _columnHeaders) h.showSortIcon = isKeySupportSort(h.sortKey);
  updateSortData(s);
  notify();
}

void WatchStocksListViewModel::sort(SortKey key) {
  if (!groupExists()) return;
  BaseWatchStocksViewModel::sort(key);
  const auto stored = WatchlistManager::shared().getGroupSortInfo(_groupId);
  _columnHeaders = columnHeaders();
  for (auto& h : _columnHeaders) h.updateTypeWithCurrentSortInfo(stored);
  notify();
}

QCoro::Task<void> WatchStocksListViewModel::initData() {
  if (!assetList().empty()) updateContentStatus();
  if (!groupExists()) co_return;  // gone: the last rows stay
  const async::Alive alive = async::guard(this);
  const auto ticket = startLoad();
  QCoro::Task<bool> fetch = WatchlistManager::shared().fetchAssets(_groupId);
  co_await std::move(fetch);
  if (!alive || isDisposed() || !getGroup(true) || !groupExists()) co_return;
  const QStringList assets = _group->assets;
  rebuildBmp(assets);
  QCoro::Task<std::vector<AssetModel>> load = fetchAssetInfo(assets);
  std::vector<AssetModel> rows = co_await std::move(load);
  if (!alive || !mayWrite(ticket)) co_return;
  setAssetList(std::move(rows));
  updateSortData(WatchlistManager::shared().getGroupSortInfo(_groupId));
  notify();
  updateContentStatus();
  async::spawn(updateTimeSharing());
}

QCoro::Task<void> WatchStocksListViewModel::onVisibleChange(bool visible) {
  const bool wasHidden = !_visible;
  _visible = visible;
  if (!visible || !wasHidden) co_return;
  const async::Alive alive = async::guard(this);
  QCoro::Task<bool> permission = providers::PermissionManager::shared().fetchPermission();
  co_await std::move(permission);
  if (!alive || isDisposed()) co_return;
  async::spawn(updateQuote());
  async::spawn(updateTimeSharing());
}

void WatchStocksListViewModel::onLifecycle(bool resumed) {
  if (!resumed || !_visible || isDisposed()) return;
  async::spawn(updateQuote());
  async::spawn(updateTimeSharing());
}

bool WatchStocksListViewModel::onKeyEvent(QKeyEvent* event) {
  if (!_port.hasFocus || !_port.hasFocus()) return true;  // consumed without effect
  if (event->key() == Qt::Key_Down) {
    nextItem();
    return true;
  }
  if (event->key() == Qt::Key_Up) {
    previousItem();
    return true;
  }
  return false;
}

int WatchStocksListViewModel::getSelectIndex(const QString& symbol) const {
  const auto& rows = sortedList();
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const QString id = rows[i].quoteModel ? rows[i].quoteModel->symbol
                                          : (rows[i].fundModel ? rows[i].fundModel->assetId() : QString());
    if (id == symbol) return static_cast<int>(i);
  }
  return -1;
}

void WatchStocksListViewModel::nextItem() {
  if (!_selfStock) return;
  const int index = getSelectIndex(_selfStock->selectSymbol());
  const int count = static_cast<int>(sortedList().size());
  if (index >= count - 1) return;
  scrollToRow(index + 1);
  _selfStock->onStockTap(_context, sortedList()[static_cast<std::size_t>(index + 1)].symbol(), false);
  notify();
}

void WatchStocksListViewModel::previousItem() {
  if (!_selfStock) return;
  const int index = getSelectIndex(_selfStock->selectSymbol());
  if (index <= 0) return;
  scrollToRow(index - 1);
  _selfStock->onStockTap(_context, sortedList()[static_cast<std::size_t>(index - 1)].symbol(), false);
  notify();
}

void WatchStocksListViewModel::scrollToRow(int index) {
  if (!_port.offset || !_port.viewportHeight || !_port.jumpTo) return;
  const int top = index * kRowHeight;
  const int offset = _port.offset();
  const int height = _port.viewportHeight();
  if (top < offset) {
    _port.jumpTo(top);
  } else if (top + kRowHeight > offset + height - kHeaderHeight) {
    _port.jumpTo(top + kRowHeight - height + kHeaderHeight);
  }
}

void WatchStocksListViewModel::dispose() {
  if (_disposedOnce) return;
  _disposedOnce = true;
  BaseWatchStocksViewModel::dispose();
  QObject::disconnect(_managerConnection);
  if (_lifecycleObserver) app_lifecycle::AppLifecycle::shared().removeObserver(_lifecycleObserver);
  _lifecycleObserver = 0;
  _sortChangeSubscription.cancel();
  _watchUpdateSubscription.cancel();
}

}  // namespace qorvi::module::watchlist
