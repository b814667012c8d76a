// The upgrade check of the main window: asks the broker whether a newer
// build exists, decides from the offer and the user's earlier choices (skip,
// remind later) whether to offer it now, and offers it: a forced offer as a
// modal dialog over the main window, any other as the upgrade window.
// One instance per process; everything runs on the main window's UI thread.
#pragma once

#include "app/module/main/upgrade/app_upgrade_model.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QString>
#include <functional>
#include <optional>

class QWidget;

namespace qorvi::clock {
class Clock;
}

namespace qorvi::upgrade {

// Global-cache keys written by the upgrade page and read by the decision.
inline constexpr char kUpgradeCoolDownStart[] = "upgrade_cool_down_start";
inline constexpr char kUpgradeCoolDownVersionCode[] = "upgrade_cool_down_version_code";
inline constexpr char kLatestIgnoreVersionCode[] = "latest_ignore_version_code";
inline constexpr char kUpgradeCheckPath[] = "/sys/pcUpgradeCheck";

class AppUpgrade final {
public:
  // What the check uses of the platform and of the screens; the defaults are
  // the real ones (the interface's MAC address, the broker request, the global
  // cache). The screens install showWindow and showDialog.
  struct Hooks {
    // The MAC address; throws (or gives an error text) on failure.
    std::function<QString(QString* error)> macAddress;
    // The request; nothing for a failure.
    std::function<QCoro::Task<std::optional<AppUpgradeModel>>(Json body)> request;
    std::function<qint64(const QString& key)> cacheInt;
    std::function<void(const AppUpgradeModel&)> showWindow;
    // Shows the forced dialog over the context; completes when it closes.
    std::function<QCoro::Task<void>(QWidget* context, AppUpgradeModel offer)> showDialog;
  };

  [[nodiscard]] static AppUpgrade& instance();

  AppUpgrade();
  void setHooks(Hooks hooks);
  [[nodiscard]] Hooks& hooks() { return _hooks; }
  void setClock(clock::Clock* clock) { _clock = clock; }

  // The cached offer, or one request.
  [[nodiscard]] QCoro::Task<std::optional<AppUpgradeModel>> checkHasUpgrade();
  [[nodiscard]] bool canUpgrade(bool manual, const AppUpgradeModel& offer) const;
  [[nodiscard]] QCoro::Task<bool> checkNeedUpgrade();
  // Completes once the decision is taken (not when a forced dialog closes).
  QCoro::Task<void> checkAndHandleUpgrade(QWidget* context, bool isManualCheck = false);
  QCoro::Task<void> handleUpgrade(QWidget* context, AppUpgradeModel offer, int showDelayMs = 0);

  [[nodiscard]] bool isDone() const { return _done; }
  // Whether the screens that show an offer are installed.
  [[nodiscard]] bool canShowOffers() const { return _hooks.showWindow && _hooks.showDialog; }
  [[nodiscard]] const std::optional<AppUpgradeModel>& cachedOffer() const { return _cached; }
  [[nodiscard]] bool forcedDialogOpen() const { return _forcedDialogOpen; }
  // Tests: a fresh start.
  void reset();

private:
  [[nodiscard]] clock::Clock& clock() const;

  Hooks _hooks;
  clock::Clock* _clock = nullptr;
  bool _done = false;
  bool _forcedDialogOpen = false;
  std::optional<AppUpgradeModel> _cached;
};

}  // namespace qorvi::upgrade
