#include "app/root/quotes/watchlist_actions_binding.h"

#include "app/module/utils/watchlist/manager/watchlist_manager.h"
#include "app/module/utils/watchlist/services/watchlist_service.h"
#include "app/module/utils/watchlist/utils/watchlist_procedures.h"

#include <QCoreApplication>

namespace qorvi {

namespace wl = module::watchlist;

WatchlistActionsBinding::WatchlistActionsBinding(QObject* parent) : module::WatchlistActions(parent) {}

void WatchlistActionsBinding::connectManager() const {
  // The manager is made on first use, not when the engine binds its layers.
  if (_connected) return;
  _connected = true;
  auto* self = const_cast<WatchlistActionsBinding*>(this);
  connect(&wl::WatchlistManager::shared(), &state::ChangeNotifier::changed, self,
          &module::WatchlistActions::changed);
}

bool WatchlistActionsBinding::containAsset(const QString& assetId) const {
  connectManager();
  return wl::WatchlistManager::shared().containAsset(assetId);
}

QCoro::Task<bool> WatchlistActionsBinding::fetchAssetWatchlisted(QString assetId) {
  QCoro::Task<bool> fetched = wl::WatchlistService::fetchAssetWatchlisted(std::move(assetId));
  co_return co_await std::move(fetched);
}

std::vector<module::WatchlistGroupChoice> WatchlistActionsBinding::customGroups(bool stocks) const {
  connectManager();
  const wl::WatchlistManager& manager = wl::WatchlistManager::shared();
  std::vector<module::WatchlistGroupChoice> out;
  for (const wl::WatchlistGroup& group : stocks ? manager.stockGroups() : manager.fundGroups()) {
    if (group.groupType != wl::GroupType::custom) continue;
    out.push_back({.groupId = group.groupId, .name = group.groupName()});
  }
  return out;
}

QCoro::Task<bool> WatchlistActionsBinding::addWatchlist(QWidget* context, QStringList assetIds,
                                                        std::optional<int> groupId) {
  wl::AddWatchlistOptions options;
  if (groupId) {
    const std::optional<wl::WatchlistGroup> group = wl::WatchlistManager::shared().lookupGroup(*groupId);
    if (!group) co_return false;
    options.groups = std::vector<wl::WatchlistGroup>{*group};
  }
  QCoro::Task<bool> added = wl::WatchListProcedureExtension::addWatchlist(context, std::move(assetIds), options);
  co_return co_await std::move(added);
}

QCoro::Task<bool> WatchlistActionsBinding::removeWatchlist(QWidget* context, QStringList assetIds) {
  QCoro::Task<bool> removed = wl::WatchListProcedureExtension::removeWatchlist(context, std::move(assetIds));
  co_return co_await std::move(removed);
}

void bindWatchlistActions() {
  module::WatchlistActions::install(new WatchlistActionsBinding(QCoreApplication::instance()));
}

}  // namespace qorvi
