// The caller side of the main window's "watchlist" method group: each
// operation packs its arguments into one window method and sends it to the
// main window (which may be the caller itself). A false answer means the
// server refused; the main window's request layer has shown its toast.
#pragma once

#include "app/module/utils/watchlist/models/watchlist_models.h"
#include "json/json.h"

#include <QCoro/QCoroTask>
#include <optional>
#include <vector>

namespace qorvi::module::watchlist {

class WatchlistWindowMethods final {
public:
  WatchlistWindowMethods() = delete;
  inline static const QString kGroup = QStringLiteral("watchlist");

  // The main window's groups, without group 7 while no trading account is signed in.
  static QCoro::Task<std::vector<WatchlistGroup>> fetchGroups();
  // Sent, not awaited.
  static void reorderGroups(int oldIndex, int newIndex);
  static QCoro::Task<bool> createGroup(QString name);
  static QCoro::Task<bool> editGroup(QString name, int groupId);
  static QCoro::Task<bool> removeGroup(int groupId);
  static QCoro::Task<bool> moveAssets(QStringList symbols, int sourceGroupId, QList<int> targetGroupIds);
  static QCoro::Task<void> moveAssetsFromGroup(QStringList symbols, WatchlistGroup sourceGroup,
                                               std::vector<WatchlistGroup> targets);
  static QCoro::Task<bool> updateAssetsInGroup(QStringList assetIds, WatchlistGroup group);
  static QCoro::Task<void> updateAssetsInGroupManage(QStringList assetIds, WatchlistGroup group);
  // Quote and fund models the main window holds or fetches, as JSON.
  static QCoro::Task<Json> getFundModelList(QStringList fundIds);
  static QCoro::Task<Json> getSecurityStaticInfo(QStringList symbols);

  // The raw call; transport failures are logged and answer null.
  static QCoro::Task<Json> call(QString name, Json data);
  [[nodiscard]] static bool isTrue(const Json& answer) { return answer.is_boolean() && answer.get<bool>(); }
};

}  // namespace qorvi::module::watchlist
