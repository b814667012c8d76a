// A scripted sub-window for the session tests: the App entry point of a
// "relogin_probe" window whose group "probe" makes broker calls from the
// sub-window and tells what its user and account managers hold.
#include "support/probe_app.h"
#include "app/core/utils/request/broker_request.h"
#include "app/core/window/change_notifier_w_method.h"
#include "app/providers/account_manager.h"
#include "app/providers/user_manager.h"

namespace {

using namespace qorvi;
using namespace qorvi::window;

Json textOrNull(const std::optional<QString>& value) { return value ? json::str(*value) : Json(nullptr); }

// Everything the two managers of this window hold, credentials included.
Json state() {
  const auto& users = providers::UserManager::shared();
  Json accounts = Json::array();
  for (const providers::AccountPtr& a : providers::AccountManager::shared().accountList()) {
    accounts.push_back(a->toJson());
  }
  const auto& current = providers::AccountManager::shared().account();
  return Json{{"isLogin", users.isLogin()},
              {"userSession", textOrNull(users.userSession())},
              {"openSession", textOrNull(users.openSession())},
              {"userPrivateKey", textOrNull(users.userPrivateKey())},
              {"user", users.user() ? users.user()->toJson() : Json(nullptr)},
              {"accounts", accounts},
              {"current", current ? json::str(current->accountNo) : Json(nullptr)}};
}

std::shared_ptr<FunctionMethodGroup> probeGroup() {
  auto group = std::make_shared<FunctionMethodGroup>();
  group->add(QStringLiteral("post"), [](qint64, Json data) -> QCoro::Task<Json> {
    core::BrokerPostOptions options;
    options.autoErrorToast = false;
    QCoro::Task<core::Result<Json, core::CError>> sent =
        core::BrokerRequest::post(json::qstr(data["path"]), std::move(options));
    const auto result = co_await std::move(sent);
    co_return Json{{"ok", result.isSuccess()},
                   {"code", result.isSuccess() ? Json(nullptr) : textOrNull(result.failure().code)}};
  });
  group->add(QStringLiteral("state"), [](qint64, Json) -> QCoro::Task<Json> { co_return state(); });
  return group;
}

}  // namespace

extern "C" __attribute__((visibility("default"))) int qorvi_app_main(const QorviEngineHost* host, int argc,
                                                                     const char* const* argv) {
  return qorvi::test::runProbeApp(host, argc, argv, [] {
    WindowManager::instance().registerWindow(QStringLiteral("relogin_probe"), [](const Json& args) {
      // The managers start (and pull the main window's state) with the window.
      (void)providers::UserManager::shared();
      (void)providers::AccountManager::shared();
      // Like every sub-window that mirrors shared state, it takes the shares.
      return std::make_shared<qorvi::test::ProbeWindowInfo>(json::qstr(args["type"]), QStringLiteral("relogin"), [] {
        return MethodGroupTable{{ChangeNotifierWMethod::kGroup, std::make_shared<ChangeNotifierWMethod>()},
                                {QStringLiteral("probe"), probeGroup()}};
      });
    });
  });
}
