#include "app/module/utils/settings/app_upgrade_host.h"

namespace qorvi::module {

namespace {
AppUpgradeHost::Calls& calls() {
  static AppUpgradeHost::Calls c;
  return c;
}
}  // namespace

void AppUpgradeHost::install(Calls c) { calls() = std::move(c); }

QCoro::Task<bool> AppUpgradeHost::checkHasUpgrade() {
  if (!calls().checkHasUpgrade) co_return false;
  QCoro::Task<bool> asking = calls().checkHasUpgrade();
  co_return co_await std::move(asking);
}

QCoro::Task<void> AppUpgradeHost::checkAndHandleUpgrade(QWidget* context, bool isManualCheck) {
  if (!calls().checkAndHandleUpgrade) co_return;
  QCoro::Task<void> checking = calls().checkAndHandleUpgrade(context, isManualCheck);
  co_await std::move(checking);
}

}  // namespace qorvi::module
