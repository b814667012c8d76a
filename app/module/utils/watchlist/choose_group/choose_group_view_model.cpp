#include "app/module/utils/watchlist/choose_group/choose_group_view_model.h"

#include "app/core/utils/symbol_utils.h"
#include "app/module/utils/watchlist/manager/watchlist_manager.h"
#include "app/module/utils/watchlist/models/watchlist_events.h"
#include "app/module/utils/watchlist/services/watchlist_service.h"
#include "app/module/utils/watchlist/utils/watchlist_utils.h"
#include "async/lifetime.h"

namespace qorvi::module::watchlist {

ChooseGroupViewModel::ChooseGroupViewModel(QString assetId, QObject* parent)
    : state::ChangeNotifier(parent), _assetId(std::move(assetId)), _isFund(!core::SymbolUtils::isStock(_assetId)) {}

std::vector<WatchlistGroup> ChooseGroupViewModel::customGroups() const {
  const WatchlistManager& manager = WatchlistManager::shared();
  std::vector<WatchlistGroup> out;
  for (const WatchlistGroup& g : _isFund ? manager.fundGroups() : manager.stockGroups()) {
    if (g.groupType == GroupType::custom) out.push_back(g);
  }
  return out;
}

bool ChooseGroupViewModel::isInGroup(const QString& assetId, const WatchlistGroup& group) {
  return !group.assets.isEmpty() && containAssetId(group.assets, assetId);
}

QCoro::Task<void> ChooseGroupViewModel::onTapGroup(WatchlistGroup group) {
  const int id = group.groupId;
  if (_busy.contains(id)) co_return;  // one request per group at a time
  _busy.insert(id);
  const async::Alive alive = async::guard(this);
  const QString assetId = _assetId;
  WatchlistManager& manager = WatchlistManager::shared();
  const std::optional<WatchlistGroup> held = manager.lookupGroup(id);
  if (held && isInGroup(assetId, *held)) {
    const WatchlistAsset entry =
        manager.getAssetInfo(kAllGroupId, assetId).value_or(WatchlistAsset{std::nullopt, assetId, kAllGroupId, QString()});
    QCoro::Task<bool> removed = WatchlistService::removeAssetsFromGroup({entry}, id);
    if (co_await std::move(removed)) {
      WatchlistUtils::eventBus().fire(RemoveWatchlistEvent{});
      if (const auto now = WatchlistManager::shared().lookupGroup(id)) {
        WatchlistManager::shared().removeAssetsFromGroup({assetId}, *now, false);
      }
    }
  } else if (held) {
    QCoro::Task<bool> added = WatchlistService::addAssetsToGroup({assetId}, QList<int>{id});
    if (co_await std::move(added)) {
      WatchlistUtils::eventBus().fire(AddWatchlistEvent{{assetId}});
      if (const auto now = WatchlistManager::shared().lookupGroup(id)) {
        WatchlistManager::shared().addAssetsToGroups(std::vector{*now}, {assetId}, false);
      }
    }
  }
  if (!alive) co_return;
  _busy.remove(id);
  notifyListeners();
}

}  // namespace qorvi::module::watchlist
