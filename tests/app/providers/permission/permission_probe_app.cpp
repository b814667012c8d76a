// A sub-window holding the quote permissions: reports its copy of the record
// and the levels its market-data service was given, and fetches on request
// as a quote screen would.
#include "support/probe_app.h"
#include "app/core/window/change_notifier_w_method.h"
#include "app/providers/permission/permission_manager.h"
#include "app/quote/service/quote_service.h"

namespace {

using namespace qorvi;
using namespace qorvi::window;
using providers::PermissionManager;

std::shared_ptr<FunctionMethodGroup> permissionGroup() {
  auto group = std::make_shared<FunctionMethodGroup>();
  group->add(QStringLiteral("state"), [](qint64, Json) -> QCoro::Task<Json> {
    Json rights = nullptr;
    try {
      rights = quote::QuoteService::shared().quoteRightConfig().toMap();
    } catch (const std::exception&) {
    }
    co_return Json{{"record", PermissionManager::shared().permissionV2().toJson()}, {"rights", rights}};
  });
  group->add(QStringLiteral("fetch"), [](qint64, Json) -> QCoro::Task<Json> {
    QCoro::Task<bool> fetched = PermissionManager::shared().fetchPermission();
    co_return co_await std::move(fetched);
  });
  return group;
}

}  // namespace

extern "C" __attribute__((visibility("default"))) int qorvi_app_main(const QorviEngineHost* host, int argc,
                                                                     const char* const* argv) {
  return qorvi::test::runProbeApp(host, argc, argv, [] {
    WindowManager::instance().registerWindow(QStringLiteral("permission_probe"), [](const Json&) {
      (void)PermissionManager::shared();
      return std::make_shared<qorvi::test::ProbeWindowInfo>(
          QStringLiteral("permission_probe"), QStringLiteral("行情权限探针"), [] {
            return MethodGroupTable{{ChangeNotifierWMethod::kGroup, std::make_shared<ChangeNotifierWMethod>()},
                                    {QStringLiteral("permission"), permissionGroup()}};
          });
    });
  });
}
