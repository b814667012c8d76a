#include "app/module/utils/watchlist/lists/base_watch_stocks_view_model.h"

#include "app/core/events/events.h"
#include "app/module/utils/watchlist/manager/watchlist_manager.h"
#include "app/module/utils/watchlist/services/watchlist_service.h"
#include "app/module/utils/watchlist/utils/watch_stocks_sort_helper.h"
#include "app/module/utils/watchlist/utils/watchlist_procedures.h"
#include "app/module/utils/watchlist/utils/watchlist_utils.h"
#include "app/providers/permission/permission_manager.h"
#include "app/quote/cache/cache_manager.h"
#include "app/quote/fund/fund_service.h"
#include "app/widgets/refresh/smart_refresher.h"
#include "app/widgets/status/widget_status_controller.h"
#include "async/lifetime.h"
#include "async/spawn.h"

#include <QHash>

namespace qorvi::module::watchlist {

void ListRefreshController::attach(ui::SmartRefresher* refresher) { _refresher = refresher; }

void ListRefreshController::refreshCompleted() {
  _last = Outcome::completed;
  if (_refresher) _refresher->refreshCompleted();
}

void ListRefreshController::refreshFailed() {
  _last = Outcome::failed;
  if (_refresher) _refresher->refreshFailed();
}

BaseWatchStocksViewModel::BaseWatchStocksViewModel(int groupId, QObject* parent)
    : view_model::ViewModelNotifier(parent), _groupId(groupId), _status(std::make_shared<ui::WidgetStatusController>()) {}

BaseWatchStocksViewModel::~BaseWatchStocksViewModel() = default;

std::optional<WatchlistGroup> BaseWatchStocksViewModel::getGroup(bool needUpdate) {
  if (!_group || needUpdate) {
    // A group that vanished keeps the last one cached: its rows stay as shown.
    if (auto found = WatchlistManager::shared().lookupGroup(_groupId)) {
      _group = std::move(found);
    } else {
      return std::nullopt;
    }
  }
  return _group;
}

bool BaseWatchStocksViewModel::groupExists() const {
  return WatchlistManager::shared().lookupGroup(_groupId).has_value();
}

QStringList BaseWatchStocksViewModel::getGroupAssets() {
  const auto group = getGroup(true);
  return group ? group->assets : QStringList{};
}

void BaseWatchStocksViewModel::rebuildBmp(const QStringList& assets) {
  _bmpStocks = QuoteLevelUtil::filterStockSymbolsIfBmp(assets);
}

bool BaseWatchStocksViewModel::mayWrite(const async::Generation::Ticket& ticket) {
  if (_loads.isCurrent(ticket)) return true;
  ++_droppedLoads;
  return false;
}

QCoro::Task<std::vector<AssetModel>> BaseWatchStocksViewModel::fetchAssetInfo(QStringList assetIds) {
  std::vector<AssetModel> out;
  if (assetIds.isEmpty()) co_return out;
  if (isFundGroup()) {
    QCoro::Task<quote::FundModels> fetch = quote::FundService::shared().fetchFundModel(assetIds);
    for (auto& fund : co_await std::move(fetch)) out.push_back(AssetModel{nullptr, std::move(fund)});
    co_return out;
  }
  QCoro::Task<std::vector<quote::QuoteModelPtr>> fetch =
      WatchlistService::getStockWatchListForBmp(assetIds, _bmpStocks);
  for (auto& model : co_await std::move(fetch)) out.push_back(AssetModel{std::move(model), nullptr});
  co_return out;
}

std::vector<AssetModel> BaseWatchStocksViewModel::getAssetInfo(const QStringList& assetIds) const {
  std::vector<AssetModel> out;
  if (assetIds.isEmpty()) return out;
  out.reserve(static_cast<std::size_t>(assetIds.size()));
  if (isFundGroup()) {
    for (auto& fund : quote::FundService::shared().getFundMode(assetIds)) out.push_back(AssetModel{nullptr, fund});
    return out;
  }
  auto& cache = quote::CacheManager::shared();
  for (const QString& id : assetIds) out.push_back(AssetModel{cache.getQuoteModel(id), nullptr});
  return out;
}

QCoro::Task<void> BaseWatchStocksViewModel::updateQuote() {
  const auto group = getGroup(true);
  if (!group || !groupExists()) co_return;
  const async::Alive alive = async::guard(this);
  QStringList assets;
  for (const QString& id : group->assets) {
    if (!WatchlistUtils::isSymbolDeListed(id)) assets.append(id);
  }
  const auto ticket = startLoad();
  QCoro::Task<std::vector<AssetModel>> fetch = fetchAssetInfo(assets);
  std::vector<AssetModel> rows = co_await std::move(fetch);
  if (!alive || !mayWrite(ticket)) co_return;
  setAssetList(std::move(rows));
  updateSortData(WatchlistManager::shared().getGroupSortInfo(_groupId));
  notify();
}

void BaseWatchStocksViewModel::updateSortData(const std::optional<WatchStocksSortInfo>& sortInfo) {
  std::vector<AssetModel> sorted;
  sorted.reserve(_assetList.size());
  if (isFundGroup()) {
    std::vector<quote::FundModelPtr> funds;
    funds.reserve(_assetList.size());
    for (const AssetModel& a : _assetList) {
      if (a.fundModel) funds.push_back(a.fundModel);
    }
    WatchStocksSortHelper::sortFund(funds, sortInfo);
    for (auto& f : funds) sorted.push_back(AssetModel{nullptr, std::move(f)});
  } else {
    std::vector<quote::QuoteModelPtr> quotes;
    quotes.reserve(_assetList.size());
    for (const AssetModel& a : _assetList) {
      if (a.quoteModel) quotes.push_back(a.quoteModel);
    }
    WatchStocksSortHelper::sortStock(quotes, isAutomaticSort(), sortInfo);
    for (auto& q : quotes) sorted.push_back(AssetModel{std::move(q), nullptr});
  }
  _sortedList = std::move(sorted);
  Q_EMIT rowsChanged();
}

QCoro::Task<void> BaseWatchStocksViewModel::updateTimeSharing() {
  const auto group = getGroup(true);
  if (!group || !groupExists() || isFundGroup() || _assetList.empty()) co_return;
  const async::Alive alive = async::guard(this);
  const auto ticket = _charts.next();
  QCoro::Task<std::vector<quote::MiniTimeSharingModel>> fetch =
      WatchlistService::getMiniTimeSharingInfoForBMP(group->assets, _bmpStocks);
  std::vector<quote::MiniTimeSharingModel> series = co_await std::move(fetch);
  if (!alive || !_charts.isCurrent(ticket)) co_return;
  // Paired by symbol: the answer may hold fewer series, in another order.
  QHash<QString, quote::QuoteModelPtr> bySymbol;
  for (const AssetModel& a : _assetList) {
    if (a.quoteModel && !bySymbol.contains(a.quoteModel->symbol.toLower())) {
      bySymbol.insert(a.quoteModel->symbol.toLower(), a.quoteModel);
    }
  }
  for (auto& s : series) {
    if (!s.symbol) continue;
    const auto it = bySymbol.constFind(s.symbol->toLower());
    if (it != bySymbol.cend()) (*it)->timeSharing = std::make_shared<quote::MiniTimeSharingModel>(std::move(s));
  }
  Q_EMIT rowsChanged();
  notify();
}

void BaseWatchStocksViewModel::updateContentStatus() {
  const ui::WidgetStatus next = _assetList.empty() ? ui::WidgetStatus::empty : ui::WidgetStatus::content;
  if (_shownStatus == next && _status->container()) return;
  _shownStatus = next;
  if (next == ui::WidgetStatus::content) {
    _status->content();
  } else {
    _status->empty();
  }
}

QCoro::Task<bool> BaseWatchStocksViewModel::moveRow(QStringList shown, int from, int to) {
  const std::optional<WatchlistGroup> group = getGroup(true);
  if (!group || group->groupId == kPositionGroupId) co_return false;
  QStringList order = group->assets;
  const int n = static_cast<int>(order.size());
  if (from < 0 || to < 0 || from >= n || to >= n || from == to || shown.size() != n) co_return false;
  for (int i = 0; i < n; ++i) {
    if (shown[i].compare(order[i], Qt::CaseInsensitive) != 0) co_return false;
  }
  order.move(from, to);
  QCoro::Task<bool> saved = WatchListProcedureExtension::updateAssets(std::move(order), *group);
  co_return co_await std::move(saved);
}

QCoro::Task<void> BaseWatchStocksViewModel::refresh() {
  const async::Alive alive = async::guard(this);
  QCoro::Task<bool> permission = providers::PermissionManager::shared().fetchPermission();
  co_await std::move(permission);
  if (!alive) co_return;
  QCoro::Task<bool> groups = WatchlistManager::shared().fetchGroups(true);
  const bool fetched = co_await std::move(groups);
  if (!alive) co_return;
  if (fetched) {
    _refresh.refreshCompleted();
  } else {
    _refresh.refreshFailed();
  }
  if (!getGroup(true) || !groupExists()) co_return;  // gone: the rows stay as they are
  rebuildBmp(_group->assets);
  async::spawn(updateQuote());
  async::spawn(updateTimeSharing());
  events::eventBus().fire(WatchNoticeUpdateEvent{});
}

void BaseWatchStocksViewModel::sort(core::SortKey key) {
  if (!groupExists()) return;
  auto& manager = WatchlistManager::shared();
  std::optional<WatchStocksSortInfo> current = manager.getGroupSortInfo(_groupId);
  const WatchStocksSortInfo next = WatchStocksSortHelper::getSortInfo(key, current);
  manager.saveGroupSortInfo(_groupId, next);
  updateSortData(next);
}

bool BaseWatchStocksViewModel::isKeySupportSort(core::SortKey key) const {
  using core::SortKey;
  if (key == SortKey::MiniChart) return false;
  const bool systemMarketGroup = _groupId != kAllGroupId && _groupId != kFundGroupId &&
                                 (!_group || _group->groupType != GroupType::custom);
  if (systemMarketGroup) return true;
  switch (key) {
    case SortKey::Price:
    case SortKey::Change:
    case SortKey::Amount:
    case SortKey::TotalMarketValue:
    case SortKey::Nav:
      return false;
    default:
      return true;
  }
}

bool BaseWatchStocksViewModel::isDelayQuote(const QString& symbol) const {
  return QuoteLevelUtil::shouldShowQuoteDelayIcon(_bmpStocks, symbol);
}

bool BaseWatchStocksViewModel::isTimeSharingHidden() {
  return WatchlistManager::shared().watchProfile().isTimeSharingHidden.value_or(false);
}
bool BaseWatchStocksViewModel::isTagHidden() {
  return WatchlistManager::shared().watchProfile().isTagHidden.value_or(false);
}
bool BaseWatchStocksViewModel::isChangeBackgroundHidden() {
  return WatchlistManager::shared().watchProfile().isChangeBackgroundHidden.value_or(false);
}
bool BaseWatchStocksViewModel::isAutomaticSort() {
  return WatchlistManager::shared().watchProfile().isAutomaticSort.value_or(false);
}

void BaseWatchStocksViewModel::toggleTimeSharingHidden() {
  WatchlistManager::shared().saveWatchSetting(std::nullopt, std::nullopt, std::nullopt, !isTimeSharingHidden());
}

void BaseWatchStocksViewModel::notify() {
  if (!isDisposed()) notifyListeners();
}

void BaseWatchStocksViewModel::dispose() {
  _loads.invalidate();
  _charts.invalidate();
  view_model::ViewModelNotifier::dispose();
}

}  // namespace qorvi::module::watchlist
