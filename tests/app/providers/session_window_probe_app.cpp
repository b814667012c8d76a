// A sub-window that reads the session objects: what it learned from the main
// window ("init", "share", "currentAccount", as received), whether it reads
// signed in, and a privacy toggle made here.
#include "support/probe_app.h"
#include "app/config/deployment_settings.h"
#include "app/core/window/change_notifier_w_method.h"
#include "app/core/window/common_event_handler.h"
#include "app/core/window/main_window_methods.h"
#include "async/spawn.h"

#include <chrono>
#include "app/providers/account_manager.h"
#include "app/providers/user_manager.h"

namespace {

using namespace qorvi;
using namespace qorvi::window;
using providers::AccountManager;
using providers::UserManager;

Json& received() {
  static Json* frames = new Json(Json::array());  // lives as long as the engine
  return *frames;
}

// Passes every share on to the real handler, keeping its text first.
class RecordingShares final : public WMethodGroup {
public:
  QCoro::Task<Json> onCall(qint64 from, QString name, Json data) override {
    const qint64 atUs = std::chrono::duration_cast<std::chrono::microseconds>(
                            std::chrono::system_clock::now().time_since_epoch())
                            .count();
    received().push_back(Json{{"name", json::str(name)},
                              {"handle", data.is_object() ? data.value("handle", Json("")) : Json("")},
                              {"atUs", atUs},
                              {"data", json::dump(data)}});
    QCoro::Task<Json> applied = _inner.onCall(from, name, std::move(data));
    co_return co_await std::move(applied);
  }

private:
  ChangeNotifierWMethod _inner;
};

Json stateOf() {
  AccountManager& accounts = AccountManager::shared();
  Json out = Json::object();
  out["isLogin"] = UserManager::shared().isLogin();
  out["isAccountLogin"] = accounts.isAccountLogin();
  out["accounts"] = static_cast<qint64>(accounts.accountList().size());
  out["privateMode"] = accounts.account() ? accounts.account()->isPrivateMode : false;
  return out;
}

std::shared_ptr<FunctionMethodGroup> sessionGroup() {
  auto group = std::make_shared<FunctionMethodGroup>();
  group->add(QStringLiteral("state"), [](qint64, Json) -> QCoro::Task<Json> { co_return stateOf(); });
  // Everything the main window told this window, the pulls made now included.
  group->add(QStringLiteral("frames"), [](qint64, Json) -> QCoro::Task<Json> {
    Json frames = received();
    const QStringList handles{UserManager::kHandle, AccountManager::kHandle};
    for (const QString& handle : handles) {
      QCoro::Task<Json> pulled = ChangeNotifierWMethod::init(handle);
      const Json state = co_await std::move(pulled);
      frames.push_back(Json{{"name", "init"}, {"data", json::dump(state)}});
    }
    QCoro::Task<Json> current = MainWindowMethods::getCurrentAccount();
    const Json account = co_await std::move(current);
    frames.push_back(Json{{"name", "currentAccount"}, {"data", json::dump(account)}});
    co_return frames;
  });
  group->add(QStringLiteral("clearFrames"), [](qint64, Json) -> QCoro::Task<Json> {
    received() = Json::array();
    co_return true;
  });
  group->add(QStringLiteral("setPrivateMode"), [](qint64, Json data) -> QCoro::Task<Json> {
    AccountManager::shared().updatePrivateMode(data.get<bool>());
    co_return true;
  });
  // The names of the deployment secrets this window holds.
  group->add(QStringLiteral("secrets"), [](qint64, Json) -> QCoro::Task<Json> {
    using S = config::DeploymentSettings::Secret;
    Json held = Json::array();
    for (const S secret : {S::keySalt, S::messageSalt, S::passwordPublicKey, S::quotePassword, S::statisticsKey,
                           S::pushPasswordSalt, S::templateKey, S::greyMarketPasswordTest, S::greyMarketPasswordProd}) {
      if (!config::DeploymentSettings::shared().secret(secret).isEmpty()) {
        held.push_back(json::str(config::DeploymentSettings::name(secret)));
      }
    }
    co_return held;
  });
  // The development environment's API host this window would use.
  group->add(QStringLiteral("apiHost"), [](qint64, Json) -> QCoro::Task<Json> {
    using D = config::DeploymentSettings;
    co_return json::str(D::shared().host(D::Environment::dev, D::Host::api));
  });
  // A trade login called here, as a feature of this window might.
  group->add(QStringLiteral("tradeLogin"), [](qint64, Json data) -> QCoro::Task<Json> {
    QCoro::Task<core::Result<providers::TradeLoginResp, core::CError>> signing =
        AccountManager::shared().login(json::qstr(data["accountNo"]), json::qstr(data["password"]));
    const auto result = co_await std::move(signing);
    if (result.isFailure()) co_return Json{{"ok", false}, {"msg", json::str(result.failure().msg.value_or(QString()))}};
    co_return Json{{"ok", true}, {"answer", result.success().toJson()}, {"state", stateOf()}};
  });
  // A trading request from this window: relayed, signed in the main window.
  group->add(QStringLiteral("updateExpireTime"), [](qint64, Json data) -> QCoro::Task<Json> {
    QCoro::Task<bool> sent =
        AccountManager::shared().updateExpireTime(json::qstr(data["accountNo"]), data["minutes"].get<int>());
    co_return co_await std::move(sent);
  });
  return group;
}

}  // namespace

extern "C" __attribute__((visibility("default"))) int qorvi_app_main(const QorviEngineHost* host, int argc,
                                                                     const char* const* argv) {
  return qorvi::test::runProbeApp(host, argc, argv, [] {
    WindowManager::instance().registerWindow(QStringLiteral("session_probe"), [](const Json&) {
      // Both state objects start (and pull the main window's state) with the window.
      UserManager& users = UserManager::shared();
      AccountManager::shared();
      // Tells the main window if this window ever reads signed out after
      // having read signed in.
      static bool wasSignedIn = false;
      users.listen(&users, [&users] {
        if (users.isLogin()) {
          wasSignedIn = true;
        } else if (wasSignedIn) {
          async::spawn(WindowManager::instance().postEvent(
              WEvent{QStringLiteral("session_probe_signed_out"), CommonEventHandler::kGroup, Json::object()}, true));
        }
      });
      return std::make_shared<qorvi::test::ProbeWindowInfo>(
          QStringLiteral("session_probe"), QStringLiteral("会话探针"), [] {
            return MethodGroupTable{{ChangeNotifierWMethod::kGroup, std::make_shared<RecordingShares>()},
                                    {QStringLiteral("session"), sessionGroup()}};
          });
    });
  });
}
