#include "app/module/utils/watchlist/utils/watchlist_procedures.h"

#include "app/core/utils/symbol_utils.h"
#include "app/core/window/window_flag.h"
#include "app/module/env_types/environment_data.h"
#include "app/module/utils/watchlist/manager/watchlist_manager.h"
#include "app/module/utils/watchlist/models/watchlist_events.h"
#include "app/module/utils/watchlist/services/watchlist_service.h"
#include "app/module/utils/watchlist/utils/watchlist_utils.h"
#include "app/module/utils/watchlist/window/watchlist_window_methods.h"
#include "app/providers/l10n/l10n.h"
#include "app/providers/user_manager.h"
#include "app/widgets/loading/qorv_loading.h"
#include "async/spawn.h"

#include <algorithm>
#include <chrono>

namespace qorvi::module::watchlist {

namespace {

using namespace std::chrono_literals;

WatchListProcedureExtension::LoginFn& loginOverride() {
  static WatchListProcedureExtension::LoginFn fn;
  return fn;
}

// Unlocks the manager on every way out of the sign-in step.
struct UnlockGuard {
  ~UnlockGuard() { WatchlistManager::shared().unlock(); }
};

QCoro::Task<bool> ensureSignedIn() {
  if (providers::UserManager::shared().isLogin()) co_return true;
  WatchlistManager& manager = WatchlistManager::shared();
  {
    manager.lock();
    UnlockGuard unlock;
    QCoro::Task<bool> login = loginOverride() ? loginOverride()() : providers::UserManager::userLogin();
    co_await std::move(login);
  }
  if (!providers::UserManager::shared().isLogin()) co_return false;
  QCoro::Task<bool> groups = WatchlistManager::shared().fetchGroups(true);
  co_await std::move(groups);
  async::spawn(WatchlistManager::shared().fetchProfiles());
  co_return true;
}

std::optional<WatchlistGroup> screenGroup(QWidget* context) {
  if (!context) return std::nullopt;
  const std::optional<WatchlistGroup> carried = env_types::watchGroup<WatchlistGroup>(context);
  if (!carried) return std::nullopt;
  return WatchlistManager::shared().lookupGroup(carried->groupId);
}

void toast(const QString& text) { ui::QORVLoading::showSuccess(text, {.duration = 2000ms}); }

}  // namespace

void WatchListProcedureExtension::setLoginForTesting(LoginFn login) { loginOverride() = std::move(login); }

std::optional<std::vector<WatchlistGroup>> WatchListProcedureExtension::targetGroups(
    const QStringList& assetIds, const std::optional<std::vector<WatchlistGroup>>& given,
    const std::optional<WatchlistGroup>& screen) {
  const bool hasStock = core::SymbolUtils::isAnyStock(assetIds);
  const auto suits = [hasStock](const WatchlistGroup& g) { return hasStock ? g.isStockGroup() : g.isFundGroup(); };
  std::vector<WatchlistGroup> out;
  if (given) {
    for (const WatchlistGroup& g : *given) {
      if (suits(g)) out.push_back(g);
    }
  }
  if (out.empty() && screen && suits(*screen)) out.push_back(*screen);
  if (out.empty()) return std::nullopt;
  return out;
}

QCoro::Task<bool> WatchListProcedureExtension::addWatchlist(QWidget* context, QStringList assetIds,
                                                            AddWatchlistOptions options) {
  if (assetIds.isEmpty()) co_return false;
  QCoro::Task<bool> signedIn = ensureSignedIn();
  if (!co_await std::move(signedIn)) co_return false;
  const std::optional<std::vector<WatchlistGroup>> targets =
      targetGroups(assetIds, options.groups, screenGroup(context));
  std::optional<QList<int>> ids;
  if (targets) {
    ids = QList<int>{};
    for (const WatchlistGroup& g : *targets) ids->append(g.groupId);
  }
  bool accepted = false;
  if (window::inMainWindow()) {
    QCoro::Task<bool> sent = WatchlistService::addAssetsToGroup(assetIds, ids);
    accepted = co_await std::move(sent);
    if (accepted) WatchlistManager::shared().addAssetsToGroups(targets, assetIds, options.justCopy);
  } else {
    Json groupIds = Json::array();
    if (ids) {
      for (int id : *ids) groupIds.push_back(id);
    }
    QCoro::Task<Json> sent = WatchlistWindowMethods::call(
        QStringLiteral("addAssetsToGroup"), Json{{"symbols", textListJson(assetIds)}, {"groupIds", groupIds}});
    accepted = WatchlistWindowMethods::isTrue(co_await std::move(sent));
    if (accepted) {
      Json groups = Json::array();
      if (targets) {
        for (const WatchlistGroup& g : *targets) groups.push_back(g.toJson());
      }
      QCoro::Task<Json> local = WatchlistWindowMethods::call(
          QStringLiteral("addAssetsToGroupInManager"),
          Json{{"symbols", textListJson(assetIds)}, {"groups", groups}, {"justCopy", options.justCopy}});
      co_await std::move(local);
    }
  }
  if (!accepted) co_return false;
  WatchlistUtils::eventBus().fire(AddWatchlistEvent{assetIds});
  if (!options.isSilent) toast(l10n::L10n{}.selfTab_groupManageToastFavorAddSuccess());
  co_return true;
}

QCoro::Task<bool> WatchListProcedureExtension::changeWatchlist(QWidget* context, QStringList assetIds, bool add) {
  if (add) co_return co_await addWatchlist(context, std::move(assetIds));
  co_return co_await removeWatchlist(context, std::move(assetIds));
}

QCoro::Task<bool> WatchListProcedureExtension::removeWatchlist(QWidget* context, QStringList assetIds,
                                                               RemoveWatchlistOptions options) {
  if (!providers::UserManager::shared().isLogin()) {
    ui::QORVLoading::showInfo(l10n::L10n{}.selfTab_groupManageToastToLogin(), {.duration = 2000ms});
  }
  QCoro::Task<bool> signedIn = ensureSignedIn();
  if (!co_await std::move(signedIn)) co_return false;
  WatchlistManager& manager = WatchlistManager::shared();
  const std::optional<WatchlistGroup> group = options.group ? options.group : screenGroup(context);
  std::vector<WatchlistAsset> entries;
  for (const QString& id : assetIds) {
    entries.push_back(manager.getAssetInfo(kAllGroupId, id)
                          .value_or(WatchlistAsset{std::nullopt, id, kAllGroupId, QString()}));
  }
  const int groupId = options.isRemoveAll ? 0 : (group ? group->groupId : 0);
  bool accepted = false;
  if (window::inMainWindow()) {
    QCoro::Task<bool> sent = WatchlistService::removeAssetsFromGroup(entries, groupId);
    accepted = co_await std::move(sent);
    if (accepted) manager.removeAssetsFromGroup(assetIds, group, options.isRemoveAll);
  } else {
    Json infos = Json::array();
    for (const WatchlistAsset& a : entries) infos.push_back(a.toJson());
    QCoro::Task<Json> sent = WatchlistWindowMethods::call(QStringLiteral("removeAssetsFromGroup"),
                                                          Json{{"groupId", groupId}, {"assetInfos", infos}});
    accepted = WatchlistWindowMethods::isTrue(co_await std::move(sent));
    if (accepted) {
      QCoro::Task<Json> local = WatchlistWindowMethods::call(
          QStringLiteral("removeAssetsFromGroupInManage"),
          Json{{"assetIds", textListJson(assetIds)},
               {"target", group ? group->toJson() : Json(nullptr)},
               {"isRemoveAll", options.isRemoveAll}});
      co_await std::move(local);
    }
  }
  if (!accepted) co_return false;
  WatchlistUtils::eventBus().fire(RemoveWatchlistEvent{});
  if (options.showToast) {
    const l10n::L10n t{};
    toast(options.isRemoveAll ? t.selfTab_groupManageToastFavorRemoved() : t.selfTab_groupManageToastFavorRemovedFrom());
  }
  co_return true;
}

QCoro::Task<bool> WatchListProcedureExtension::addWatchlistWithoutGroupTips(QString assetId) {
  QCoro::Task<bool> sent = WatchlistService::addAssetsToGroup({assetId}, std::nullopt);
  if (!co_await std::move(sent)) co_return false;
  WatchlistUtils::eventBus().fire(AddWatchlistEvent{{assetId}});
  WatchlistManager::shared().addAssetsToGroups(std::nullopt, {assetId}, false);
  co_return true;
}

QCoro::Task<bool> WatchListProcedureExtension::updateGroups(std::vector<WatchlistGroup> groups) {
  WatchlistManager& manager = WatchlistManager::shared();
  QList<int> before;
  for (const WatchlistGroup& g : manager.data().groups) before.append(g.groupId);
  manager.updateGroups(groups);
  QList<int> ids;
  for (const WatchlistGroup& g : groups) ids.append(g.groupId);
  QCoro::Task<bool> sent = WatchlistService::updateGroupOrder(ids);
  const bool accepted = co_await std::move(sent);
  if (accepted) {
    WatchlistManager::shared().updateGroups(groups);
  } else {
    // The request layer told the user; the order held before comes back,
    // with whatever the groups hold now.
    std::vector<WatchlistGroup> restored = WatchlistManager::shared().data().groups;
    std::stable_sort(restored.begin(), restored.end(), [&before](const auto& a, const auto& b) {
      const qsizetype ia = before.indexOf(a.groupId);
      const qsizetype ib = before.indexOf(b.groupId);
      return (ia < 0 ? before.size() : ia) < (ib < 0 ? before.size() : ib);
    });
    WatchlistManager::shared().updateGroups(std::move(restored));
  }
  co_return accepted;
}

}  // namespace qorvi::module::watchlist
