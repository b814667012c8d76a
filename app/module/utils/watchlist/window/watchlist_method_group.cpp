#include "app/module/utils/watchlist/window/watchlist_method_group.h"

#include "app/core/utils/safe_convert.h"
#include "app/core/window/main_window_info.h"
#include "app/module/utils/watchlist/manager/watchlist_manager.h"
#include "app/module/utils/watchlist/services/watchlist_service.h"
#include "app/module/utils/watchlist/utils/watchlist_procedures.h"
#include "app/module/utils/watchlist/utils/watchlist_utils.h"
#include "app/quote/fund/fund_service.h"
#include "app/quote/http/fetcher/quote_fetch_handler.h"
#include "app_core/log/qorv_log.h"
#include "async/spawn.h"

namespace qorvi::module::watchlist {

namespace {

QList<int> intsOf(const Json& list) {
  QList<int> out;
  if (!list.is_array()) return out;
  for (const Json& e : list) {
    if (e.is_number_integer()) out.append(e.get<int>());
  }
  return out;
}

std::optional<WatchlistGroup> groupOf(const Json& json) {
  if (!json.is_object()) return std::nullopt;
  try {
    return WatchlistGroup::fromJson(json);
  } catch (const std::exception& e) {
    app_core::QORVLog::error(QStringLiteral("watchlist: group ignored: ") + QString::fromUtf8(e.what()));
    return std::nullopt;
  }
}

std::vector<WatchlistGroup> groupsOf(const Json& list) {
  std::vector<WatchlistGroup> out;
  if (!list.is_array()) return out;
  for (const Json& g : list) {
    if (auto group = groupOf(g)) out.push_back(std::move(*group));
  }
  return out;
}

const Json& requireMap(const Json& data) {
  if (!data.is_object()) throw std::invalid_argument("watchlist: the data is not a map");
  return data;
}

int intOf(const Json& data) {
  if (!data.is_number_integer()) throw std::invalid_argument("watchlist: the data is not an integer");
  return data.get<int>();
}

QString textOf(const Json& data) {
  if (!data.is_string()) throw std::invalid_argument("watchlist: the data is not a text");
  return json::qstr(data);
}

Json quoteModelsJson(const quote::QuoteModels& models) {
  Json out = Json::array();
  for (const auto& m : models) out.push_back(m ? m->toJson() : Json(nullptr));
  return out;
}

}  // namespace

void WatchlistMethodGroup::registerInMainWindow() {
  window::MainWindowInfo::registerMethodGroup(kGroup, [] { return std::make_shared<WatchlistMethodGroup>(); });
}

QCoro::Task<Json> WatchlistMethodGroup::onCall(qint64 /*fromWindowId*/, QString name, Json data) {
  WatchlistManager& manager = WatchlistManager::shared();
  if (name == u"watchlist_groups") {
    Json out = Json::array();
    for (const WatchlistGroup& g : manager.visibleGroups()) out.push_back(g.toJson());
    co_return out;
  }
  if (name == u"reorder_groups") {
    const Json& map = requireMap(data);
    std::vector<WatchlistGroup> shown = manager.visibleGroups();
    const auto oldIndex = core::asInt(map, "oldIndex");
    const auto newIndex = core::asInt(map, "newIndex");
    const auto size = static_cast<std::int64_t>(shown.size());
    // Drops below the list (its placeholder row) or from outside it change nothing.
    if (oldIndex < 0 || oldIndex >= size || newIndex < 0 || newIndex > size) co_return Json(nullptr);
    WatchlistGroup moved = shown[static_cast<size_t>(oldIndex)];
    shown.erase(shown.begin() + oldIndex);
    const auto at = oldIndex < newIndex ? newIndex - 1 : newIndex;
    shown.insert(shown.begin() + std::min<std::int64_t>(at, static_cast<std::int64_t>(shown.size())), std::move(moved));
    async::spawn([](std::vector<WatchlistGroup> groups) -> QCoro::Task<void> {
      QCoro::Task<bool> done = WatchListProcedureExtension::updateGroups(std::move(groups));
      co_await std::move(done);
    }(std::move(shown)));
    co_return Json(nullptr);
  }
  if (name == u"remove_group") {
    const int groupId = static_cast<int>(core::asInt(requireMap(data), "groupId"));
    QCoro::Task<bool> sent = WatchlistService::removeGroup({groupId});
    const bool ok = co_await std::move(sent);
    if (ok) {
      if (const auto group = WatchlistManager::shared().lookupGroup(groupId)) WatchlistManager::shared().removeGroups({*group});
    }
    co_return ok;
  }
  if (name == u"create_group") {
    const QString groupName = data.is_string() ? json::qstr(data) : QString();
    QCoro::Task<WatchlistResult<WatchlistGroup>> sent = WatchlistService::createGroup(groupName);
    const WatchlistResult<WatchlistGroup> created = co_await std::move(sent);
    if (created.isFailure()) co_return false;
    WatchlistManager::shared().addGroup(created.success());
    co_return true;
  }
  if (name == u"edit_group") {
    const Json& map = requireMap(data);
    const int groupId = static_cast<int>(core::asInt(map, "groupId"));
    const QString newName = core::asString(map, "name");
    QCoro::Task<bool> sent = WatchlistService::updateGroupName(groupId, newName);
    const bool ok = co_await std::move(sent);
    // A refused rename is not shown as done.
    if (ok) {
      if (const auto group = WatchlistManager::shared().lookupGroup(groupId)) {
        WatchlistManager::shared().updateGroupName(*group, newName);
      }
    }
    co_return ok;
  }
  if (name == u"is_favorite") co_return manager.containAsset(textOf(data));
  if (name == u"add_watchlist") {
    QCoro::Task<bool> added = WatchListProcedureExtension::addWatchlistWithoutGroupTips(textOf(data));
    co_return co_await std::move(added);
  }
  if (name == u"remove_watchlist") {
    QCoro::Task<bool> removed =
        WatchListProcedureExtension::removeWatchlist(nullptr, {textOf(data)}, RemoveWatchlistOptions{.showToast = false});
    co_return co_await std::move(removed);
  }
  if (name == u"fetch_watchlist") {
    QCoro::Task<bool> fetched = manager.fetchAssets(intOf(data));
    co_return co_await std::move(fetched);
  }
  if (name == u"lookup_group") {
    const auto group = manager.lookupGroup(intOf(data));
    co_return group ? group->toJson() : Json(nullptr);
  }
  if (name == u"get_quote_model_list") {
    co_return quoteModelsJson(quote::CacheData::getQuoteModels(textListOf(data)));
  }
  if (name == u"get_fund_model_list") {
    QCoro::Task<quote::FundModels> fetched = quote::FundService::shared().fetchFundModel(textListOf(data));
    const quote::FundModels funds = co_await std::move(fetched);
    Json out = Json::array();
    for (const auto& f : funds) out.push_back(f ? f->toJson() : Json(nullptr));
    co_return out;
  }
  if (name == u"get_security_static_info") {
    QCoro::Task<quote::QuoteModels> fetched = quote::QuoteFetchHandler::getSecurityStaticInfo(textListOf(data));
    const quote::QuoteModels models = co_await std::move(fetched);
    co_return quoteModelsJson(models);
  }
  if (name == u"addAssetsToGroup") {
    const Json& map = requireMap(data);
    QCoro::Task<bool> sent = WatchlistService::addAssetsToGroup(textListOf(core::asList(map, "symbols")),
                                                                intsOf(core::asList(map, "groupIds")));
    co_return co_await std::move(sent);
  }
  if (name == u"addAssetsToGroupInManager") {
    const Json& map = requireMap(data);
    manager.addAssetsToGroups(groupsOf(core::asList(map, "groups")), textListOf(core::asList(map, "symbols")),
                              core::asBool(map, "justCopy"));
    co_return Json(nullptr);
  }
  if (name == u"moveAssets") {
    const Json& map = requireMap(data);
    QCoro::Task<bool> sent =
        WatchlistService::moveAssets(static_cast<int>(core::asInt(map, "sourceGroupId")),
                                     textListOf(core::asList(map, "symbols")), intsOf(core::asList(map, "targetGroupIds")));
    co_return co_await std::move(sent);
  }
  if (name == u"moveAssetsFromGroup") {
    const Json& map = requireMap(data);
    const auto source = groupOf(core::asMap(map, "sourceGroup"));
    if (source) manager.moveAssetsFromGroup(textListOf(core::asList(map, "symbols")), *source, groupsOf(core::asList(map, "targets")));
    co_return Json(nullptr);
  }
  if (name == u"getAssetInfo") {
    const Json& map = requireMap(data);
    const auto info = manager.getAssetInfo(static_cast<int>(core::asInt(map, "groupId")), core::asString(map, "symbol"));
    co_return info ? info->toJson() : Json(nullptr);
  }
  if (name == u"getAssetInfoList") {
    Json out = Json::array();
    for (const QString& id : textListOf(core::asList(requireMap(data), "assetIds"))) {
      out.push_back(manager.getAssetInfo(kAllGroupId, id)
                        .value_or(WatchlistAsset{std::nullopt, id, kAllGroupId, QString()})
                        .toJson());
    }
    co_return out;
  }
  if (name == u"removeAssetsFromGroup") {
    const Json& map = requireMap(data);
    std::vector<WatchlistAsset> entries;
    const Json infos = core::asList(map, "assetInfos");
    for (const Json& e : infos) {
      if (e.is_object()) entries.push_back(WatchlistAsset::fromJson(e));
    }
    QCoro::Task<bool> sent = WatchlistService::removeAssetsFromGroup(entries, static_cast<int>(core::asInt(map, "groupId")));
    co_return co_await std::move(sent);
  }
  if (name == u"removeAssetsFromGroupInManage") {
    const Json& map = requireMap(data);
    manager.removeAssetsFromGroup(textListOf(core::asList(map, "assetIds")), groupOf(core::asMap(map, "target")),
                                  core::asBool(map, "isRemoveAll"));
    co_return Json(nullptr);
  }
  if (name == u"updateAssetsInGroup") {
    const Json& map = requireMap(data);
    const auto target = groupOf(core::asMap(map, "target"));
    const QStringList ids = textListOf(core::asList(map, "assetIds"));
    if (!target) co_return false;
    QCoro::Task<bool> sent = WatchlistService::updateAssetsInGroup(target->groupId, ids);
    const bool ok = co_await std::move(sent);
    if (ok) {
      if (const auto held = WatchlistManager::shared().lookupGroup(target->groupId)) {
        WatchlistManager::shared().updateGroupAssets(*held, ids);
      }
    }
    co_return ok;
  }
  if (name == u"updateAssetsInGroupManage") {
    const Json& map = requireMap(data);
    const auto target = groupOf(core::asMap(map, "target"));
    if (target) {
      if (const auto held = manager.lookupGroup(target->groupId)) manager.updateGroupAssets(*held, textListOf(core::asList(map, "assetIds")));
    }
    co_return Json(nullptr);
  }
  co_return Json(nullptr);
}

}  // namespace qorvi::module::watchlist
