// Watchlist membership as the areas below the watchlist ask and change it
// (menus, tables, the current security, the IPO page's follow mark). The
// watchlist area builds on those areas, so they cannot include it: the
// composition root installs an implementation over the engine's watchlist
// manager, service and procedures. A bare engine has none: callers then leave
// their watchlist entries out.
#pragma once

#include <QCoro/QCoroTask>
#include <QObject>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

class QWidget;

namespace qorvi::module {

// A custom group offered as a target of an add.
struct WatchlistGroupChoice {
  int groupId = 0;
  QString name;

  bool operator==(const WatchlistGroupChoice&) const = default;
};

class WatchlistActions : public QObject {
  Q_OBJECT

public:
  using QObject::QObject;

  // In the fund group or in the group of all stocks (case ignored).
  [[nodiscard]] virtual bool containAsset(const QString& assetId) const = 0;
  // The server's answer for one id; false on any failure.
  virtual QCoro::Task<bool> fetchAssetWatchlisted(QString assetId) = 0;
  // The user's custom groups of stocks (`stocks`) or of funds, in the
  // watchlist's order.
  [[nodiscard]] virtual std::vector<WatchlistGroupChoice> customGroups(bool stocks) const = 0;
  // Adds the ids to the given group, or with no group to the system groups
  // (signing in first when needed, with its toast); whether the server took it.
  virtual QCoro::Task<bool> addWatchlist(QWidget* context, QStringList assetIds,
                                         std::optional<int> groupId = std::nullopt) = 0;
  // Removes the ids from every group, with its toast; whether the server took it.
  virtual QCoro::Task<bool> removeWatchlist(QWidget* context, QStringList assetIds) = 0;

  // The engine's implementation; null while none is installed.
  [[nodiscard]] static WatchlistActions* instance();
  // Installs `actions` (not owned; null removes it).
  static void install(WatchlistActions* actions);

Q_SIGNALS:
  // The membership may have changed.
  void changed();
};

}  // namespace qorvi::module
