#include "app/module/utils/watchlist/window/watchlist_window_methods.h"

#include "app/core/window/window_flag.h"
#include "app/core/window/window_manager.h"
#include "app/module/utils/watchlist/window/watchlist_method_group.h"
#include "app_core/log/qorv_log.h"
#include "async/spawn.h"

namespace qorvi::module::watchlist {

namespace {

Json groupList(const std::vector<WatchlistGroup>& groups) {
  Json out = Json::array();
  for (const WatchlistGroup& g : groups) out.push_back(g.toJson());
  return out;
}

}  // namespace

QCoro::Task<Json> WatchlistWindowMethods::call(QString name, Json data) {
  try {
    if (window::inMainWindow()) {
      // The main window answers itself without a trip through the channel.
      WatchlistMethodGroup group;
      QCoro::Task<Json> answered = group.onCall(window::kMainWindowId, std::move(name), std::move(data));
      co_return co_await std::move(answered);
    }
    QCoro::Task<Json> asked =
        window::WindowManager::instance().invokeMethod(window::WMethod{std::move(name), kGroup, std::move(data)});
    co_return co_await std::move(asked);
  } catch (const std::exception& e) {
    app_core::QORVLog::error(QStringLiteral("watchlist call failed: ") + QString::fromUtf8(e.what()));
    co_return Json(nullptr);
  }
}

QCoro::Task<std::vector<WatchlistGroup>> WatchlistWindowMethods::fetchGroups() {
  QCoro::Task<Json> asked = call(QStringLiteral("watchlist_groups"), nullptr);
  const Json answer = co_await std::move(asked);
  std::vector<WatchlistGroup> out;
  if (!answer.is_array()) co_return out;
  for (const Json& g : answer) {
    try {
      out.push_back(WatchlistGroup::fromJson(g));
    } catch (const std::exception& e) {
      app_core::QORVLog::error(QStringLiteral("watchlist group skipped: ") + QString::fromUtf8(e.what()));
    }
  }
  co_return out;
}

void WatchlistWindowMethods::reorderGroups(int oldIndex, int newIndex) {
  async::spawn(call(QStringLiteral("reorder_groups"), Json{{"oldIndex", oldIndex}, {"newIndex", newIndex}}));
}

QCoro::Task<bool> WatchlistWindowMethods::createGroup(QString name) {
  QCoro::Task<Json> asked = call(QStringLiteral("create_group"), json::str(name));
  const Json answer = co_await std::move(asked);
  co_return isTrue(answer);
}

QCoro::Task<bool> WatchlistWindowMethods::editGroup(QString name, int groupId) {
  QCoro::Task<Json> asked = call(QStringLiteral("edit_group"), Json{{"name", json::str(name)}, {"groupId", groupId}});
  const Json answer = co_await std::move(asked);
  co_return isTrue(answer);
}

QCoro::Task<bool> WatchlistWindowMethods::removeGroup(int groupId) {
  QCoro::Task<Json> asked = call(QStringLiteral("remove_group"), Json{{"groupId", groupId}});
  const Json answer = co_await std::move(asked);
  co_return isTrue(answer);
}

QCoro::Task<bool> WatchlistWindowMethods::moveAssets(QStringList symbols, int sourceGroupId, QList<int> targetGroupIds) {
  Json targets = Json::array();
  for (int id : targetGroupIds) targets.push_back(id);
  QCoro::Task<Json> asked = call(QStringLiteral("moveAssets"), Json{{"symbols", textListJson(symbols)},
                                                                   {"sourceGroupId", sourceGroupId},
                                                                   {"targetGroupIds", std::move(targets)}});
  const Json answer = co_await std::move(asked);
  co_return isTrue(answer);
}

QCoro::Task<void> WatchlistWindowMethods::moveAssetsFromGroup(QStringList symbols, WatchlistGroup sourceGroup,
                                                              std::vector<WatchlistGroup> targets) {
  QCoro::Task<Json> asked = call(QStringLiteral("moveAssetsFromGroup"),
                Json{{"symbols", textListJson(symbols)}, {"sourceGroup", sourceGroup.toJson()}, {"targets", groupList(targets)}});
  co_await std::move(asked);
}

QCoro::Task<bool> WatchlistWindowMethods::updateAssetsInGroup(QStringList assetIds, WatchlistGroup group) {
  QCoro::Task<Json> asked = call(QStringLiteral("updateAssetsInGroup"),
                                 Json{{"assetIds", textListJson(assetIds)}, {"target", group.toJson()}});
  const Json answer = co_await std::move(asked);
  co_return isTrue(answer);
}

QCoro::Task<void> WatchlistWindowMethods::updateAssetsInGroupManage(QStringList assetIds, WatchlistGroup group) {
  QCoro::Task<Json> asked = call(QStringLiteral("updateAssetsInGroupManage"), Json{{"assetIds", textListJson(assetIds)}, {"target", group.toJson()}});
  co_await std::move(asked);
}

QCoro::Task<Json> WatchlistWindowMethods::getFundModelList(QStringList fundIds) {
  QCoro::Task<Json> asked = call(QStringLiteral("get_fund_model_list"), textListJson(fundIds));
  co_return co_await std::move(asked);
}

QCoro::Task<Json> WatchlistWindowMethods::getSecurityStaticInfo(QStringList symbols) {
  QCoro::Task<Json> asked = call(QStringLiteral("get_quote_model_list"), textListJson(symbols));
  co_return co_await std::move(asked);
}

}  // namespace qorvi::module::watchlist
