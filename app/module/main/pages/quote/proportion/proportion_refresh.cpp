#include "app/module/main/pages/quote/proportion/proportion_refresh.h"

#include "app/providers/permission/permission_manager.h"
#include "app/providers/refresh/refresh_manager.h"
#include "async/spawn.h"
#include "async/when_all.h"

#include <vector>

namespace qorvi::module::main::proportion_refresh {

QCoro::Task<void> refreshGroups(QStringList groups) {
  std::vector<QCoro::Task<void>> runs;
  for (const QString& group : groups) runs.push_back(providers::RefreshManager::shared().refreshByGroup(group));
  QCoro::Task<void> all = async::whenAll(std::move(runs));
  co_await std::move(all);
}

QCoro::Task<void> refreshGroupThenReportBMP(QString group, core::MarketType market) {
  QCoro::Task<void> run = providers::RefreshManager::shared().refreshByGroup(group);
  co_await std::move(run);
  QCoro::Task<bool> report = providers::PermissionManager::shared().statisticBMP(market);
  (void)co_await std::move(report);
}

void reportBMP(core::MarketType market) { async::spawn(providers::PermissionManager::shared().statisticBMP(market)); }

}  // namespace qorvi::module::main::proportion_refresh
