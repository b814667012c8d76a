// A sub-window that submits IPO applications: the request goes over the
// relay to the main window, which signs and sends it.
#include "support/probe_app.h"
#include "app/core/window/change_notifier_w_method.h"
#include "app/module/ipo/fetch/ipo_apply_fetch.h"
#include "app/providers/account_manager.h"
#include "app/providers/user_manager.h"

namespace {

using namespace qorvi;
using namespace qorvi::window;

std::shared_ptr<FunctionMethodGroup> ipoGroup() {
  auto group = std::make_shared<FunctionMethodGroup>();
  group->add(QStringLiteral("newIpoOrder"), [](qint64, Json data) -> QCoro::Task<Json> {
    module::ipo::IpoOfferingInfo info;
    info.accountNo = json::qstr(data["accountNo"]);
    info.stockCode = json::qstr(data["stockCode"]);
    info.applicationType = json::qstr(data["applicationType"]);
    info.applyQuantity = data["applyQuantity"].get<std::int64_t>();
    info.financeAmount = data["financeAmount"].get<double>();
    info.financeRatio = data["financeRatio"].get<double>();
    info.applicationFee = data["applicationFee"].get<double>();
    const providers::AccountPtr account = providers::AccountManager::shared().account();
    if (!account) co_return Json{{"sent", false}};
    QCoro::Task<core::Result<std::optional<module::ipo::IpoApplyResult>, core::CError>> sent =
        module::ipo::newIpoOrder(account->accountNo, info, account->tradeSession);
    const auto answer = co_await std::move(sent);
    if (answer.isFailure()) {
      co_return Json{{"sent", true}, {"unknown", answer.failure().isOutcomeUnknown()},
                     {"msg", json::str(answer.failure().msg.value_or(QString()))}};
    }
    co_return Json{{"sent", true}, {"unknown", false}, {"result", answer.success() ? answer.success()->toJson() : Json()}};
  });
  group->add(QStringLiteral("state"), [](qint64, Json) -> QCoro::Task<Json> {
    co_return Json{{"isAccountLogin", providers::AccountManager::shared().isAccountLogin()}};
  });
  return group;
}

}  // namespace

extern "C" __attribute__((visibility("default"))) int qorvi_app_main(const QorviEngineHost* host, int argc,
                                                                     const char* const* argv) {
  return qorvi::test::runProbeApp(host, argc, argv, [] {
    WindowManager::instance().registerWindow(QStringLiteral("ipo_probe"), [](const Json&) {
      (void)providers::UserManager::shared();
      (void)providers::AccountManager::shared();
      return std::make_shared<qorvi::test::ProbeWindowInfo>(QStringLiteral("ipo_probe"), QStringLiteral("认购探针"), [] {
        return MethodGroupTable{{ChangeNotifierWMethod::kGroup, std::make_shared<ChangeNotifierWMethod>()},
                                {QStringLiteral("ipo"), ipoGroup()}};
      });
    });
  });
}
