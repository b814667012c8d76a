// The upgrade check as the settings pages of the tab layout reach it: the
// check lives with the main window's feature module, which the composition
// root installs here. Without an installed host there is no upgrade to offer.
#pragma once

#include <QCoro/QCoroTask>
#include <functional>

class QWidget;

namespace qorvi::module {

class AppUpgradeHost final {
public:
  struct Calls {
    // The run's cached answer or one request: whether a newer build exists
    // (false when there is no answer or it says nothing).
    std::function<QCoro::Task<bool>()> checkHasUpgrade;
    // Asks again and hands any answer to the upgrade screens; completes once
    // the decision is taken.
    std::function<QCoro::Task<void>(QWidget* context, bool isManualCheck)> checkAndHandleUpgrade;
  };

  AppUpgradeHost() = delete;

  static void install(Calls calls);
  [[nodiscard]] static QCoro::Task<bool> checkHasUpgrade();
  static QCoro::Task<void> checkAndHandleUpgrade(QWidget* context, bool isManualCheck);
};

}  // namespace qorvi::module
