// The watchlist procedures: one user intention carried out end to end
// (sign in first when needed, tell the server, change the main window's
// manager, announce it on the watchlist bus, a short toast). A screen passes
// its widget as context: the nearest carried watch group is "the group the
// screen shows". In a sub-window the server request and the local change are
// asked of the main window, whose manager alone changes the watchlist.
#pragma once

#include "app/module/utils/watchlist/models/watchlist_models.h"

#include <QCoro/QCoroTask>
#include <QPoint>
#include <functional>
#include <optional>
#include <vector>

class QWidget;

namespace qorvi::module::watchlist {

struct AddWatchlistOptions {
  std::optional<std::vector<WatchlistGroup>> groups;
  bool isSilent = false;
  bool justCopy = false;
  // Accepted from callers that pass a screen position; unused.
  QPoint groupChooseOffset;
};

struct RemoveWatchlistOptions {
  std::optional<WatchlistGroup> group;
  bool isRemoveAll = true;
  bool showToast = true;
};

class WatchListProcedureExtension final {
public:
  WatchListProcedureExtension() = delete;

  // Whether the server accepted the add.
  static QCoro::Task<bool> addWatchlist(QWidget* context, QStringList assetIds, AddWatchlistOptions options = {});
  // Whether the server accepted the removal.
  static QCoro::Task<bool> removeWatchlist(QWidget* context, QStringList assetIds, RemoveWatchlistOptions options = {});
  // The hot keys' add (`add`) or removal with the default options.
  static QCoro::Task<bool> changeWatchlist(QWidget* context, QStringList assetIds, bool add);
  // No sign-in step, no toast: server, then the system groups.
  static QCoro::Task<bool> addWatchlistWithoutGroupTips(QString assetId);
  // The new order at once, then the server; a refusal puts back the order held before.
  static QCoro::Task<bool> updateGroups(std::vector<WatchlistGroup> groups);

  // Group editing, asked of the main window so it works the same from any window.
  // Confirms first (a custom group offers removal from it alone); false when dismissed.
  static QCoro::Task<bool> removeAssetsFromGroup(QWidget* context, QStringList assetIds, WatchlistGroup group);
  static QCoro::Task<bool> moveAssets(QWidget* context, QStringList assetIds, WatchlistGroup source);
  static QCoro::Task<bool> copyAssets(QWidget* context, QStringList assetIds, int sourceGroupId);
  static QCoro::Task<std::optional<std::vector<WatchlistGroup>>> selectGroup(
      QWidget* context, QString title, std::function<bool(const WatchlistGroup&)> filter);
  // Confirms, then deletes with the "删除中" overlay (dismissed however it ends).
  static QCoro::Task<bool> removeGroup(QWidget* context, WatchlistGroup group);
  static QCoro::Task<bool> updateAssets(QStringList assetIds, WatchlistGroup group);
  // Offered for moving or copying: another group of the ids' kind, or an empty custom group.
  [[nodiscard]] static bool acceptsMoveOrCopy(const WatchlistGroup& group, int sourceGroupId, bool hasStocks);

  // The target groups of an add: the given ones that suit the ids, else the
  // screen's group when it suits them, else none.
  [[nodiscard]] static std::optional<std::vector<WatchlistGroup>> targetGroups(
      const QStringList& assetIds, const std::optional<std::vector<WatchlistGroup>>& given,
      const std::optional<WatchlistGroup>& screenGroup);

  // The login the sign-in step starts; UserManager::userLogin by default.
  using LoginFn = std::function<QCoro::Task<bool>()>;
  static void setLoginForTesting(LoginFn login);
};

}  // namespace qorvi::module::watchlist
