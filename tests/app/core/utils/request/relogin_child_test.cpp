// Sessions across windows: the main window runs in this process over the
// launcher's multi-window plug-in; the sub-window is a real
// `qorvi multi_window` child running the scripted "relogin_probe" window.
#include "app/config/deployment_settings.h"
#include "app/core/events/events.h"
#include "app/core/storage/app_storage.h"
#include "app/core/storage/secure_store_holder.h"
#include "app/core/utils/app_utils.h"
#include "app/core/utils/request/broker_request.h"
#include "app/core/utils/request/header_interceptor.h"
#include "app/core/utils/request/relogin_handler.h"
#include "app/core/utils/request/request_window_method.h"
#include "app/core/window/main_engine_fixture.h"
#include "app/providers/account_manager.h"
#include "app/providers/user_manager.h"
#include "app/root/session/relogin_binding.h"
#include "app_core/request/network_engine.h"
#include "error_guard/error_guard.h"
#include "secure_store/memory_store.h"
#include "simulator/simulator.h"
#include "request_test_support.h"
#include "simulated_broker.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

namespace {

using namespace qorvi;
using namespace qorvi::window;
using qorvi::sim::HttpReply;
using qorvi::window::wtest::await;

constexpr int kReloginStartTimeoutMs = 60000;

class ReloginChildTest : public testing::Test {
protected:
  static void SetUpTestSuite() {
    qputenv("QORVI_APP_LIBRARY", qorvi::test::builtFile(QStringLiteral(QORVI_RELOGIN_PROBE_LIBRARY)).toUtf8());
    wtest::MainEngine::instance(qorvi::test::builtFile(QStringLiteral(QORVI_BINARY)));
    core::RequestInMain::registerGroup();
    core::SessionCodeHandlers::registerRelay();
  }

  void SetUp() override {
    sim = std::make_unique<sim::Simulator>();
    ASSERT_TRUE(sim->start());
    core::rtest::useSimulatedBroker(*sim);
    core::AppStorage::instance().setFolder(storage.path());
    secure::SecureStoreHolder::instance().setStoreForTesting(std::make_shared<secure::MemoryStore>());
    core::BrokerRequestHooks hooks;
    headerStep.into(hooks);
    core::BrokerRequestHooks::install(hooks);
    bindReloginHost();
    core::ReloginHost host = core::ReloginHost::installed();
    host.setWindowUnLogin = [this]() -> QCoro::Task<void> {
      ++layoutSwitches;
      co_return;
    };
    // The probe stays open to be asked what it sees.
    host.closeAllSubWindow = []() -> QCoro::Task<void> { co_return; };
    host.hasNavigatorContext = [] { return false; };
    core::ReloginHost::install(host);
    providers::UserManager::Hooks users;
    users.closeAllSubWindow = []() -> QCoro::Task<void> { co_return; };
    providers::UserManager::setHooks(users);
    invalidEvents = AppUtils::instance().eventBus().on<events::UserSessionInvalidEvent>(
        std::function<void(const events::UserSessionInvalidEvent&)>([this](const auto&) { ++invalidated; }));
    if (window == 0) {
      WindowManager& manager = WindowManager::instance();
      window = await(manager.createWindow(Json{{"type", "relogin_probe"}}, WindowOptions{}));
      ASSERT_TRUE(qorvi::test::waitUntil([&] { return manager.readySubWindowIds().contains(window); }, kReloginStartTimeoutMs));
    }
  }

  void TearDown() override {
    core::HeaderStepHost::install({});
    providers::UserManager::shared().cleanSession();
    core::BrokerRequest::setUserSessionConfirmed(false);
    core::ReloginHost::install({});
    providers::UserManager::setHooks({});
    core::rtest::leaveSimulatedBroker();
    secure::SecureStoreHolder::instance().setStoreForTesting(nullptr);
    sim.reset();
  }

  static void TearDownTestSuite() { await(WindowManager::closeAllSubWindow()); }

  Json probe(const char* name, Json data = Json::object()) {
    return await(WindowManager::instance().invokeMethod(
        WMethod{QString::fromLatin1(name), QStringLiteral("probe"), std::move(data)}, window));
  }
  bool childSees(const std::function<bool(const Json&)>& test) {
    return qorvi::test::waitUntil([&] { return test(probe("state")); }, 15000);
  }

  // A user and a signed-in account holding credentials marked "SECRET".
  void signIn() {
    auto& users = providers::UserManager::shared();
    providers::User user;
    user.uid = QStringLiteral("u1");
    user.username = QStringLiteral("Ann");
    user.userSession = QStringLiteral("s-SECRET");
    user.secretKey = QStringLiteral("k-SECRET");
    users.setUser(user);
    users.updateSession(QStringLiteral("s-SECRET"), QStringLiteral("o-SECRET"), QStringLiteral("k-SECRET"));
    users.closeLoginPage();
    auto a = std::make_shared<providers::Account>();
    a->accountNo = QStringLiteral("A1");
    a->tradeSession = QStringLiteral("t-SECRET");
    a->token = QStringLiteral("tok-SECRET");
    a->secretKey = QStringLiteral("tk-SECRET");
    a->lastLoginTime = qorvi::test::now().toLocalTime();
    providers::AccountManager::shared().updateAccountList({a});
    providers::AccountManager::shared().updateCurrentAccount(a);
  }

  test::TempDir storage;
  core::rtest::ScriptedHeaderStep headerStep;
  std::unique_ptr<sim::Simulator> sim;
  int layoutSwitches = 0;
  int invalidated = 0;
  streams::Subscription invalidEvents;
  static inline qint64 window = 0;
};

TEST_F(ReloginChildTest, SharesReachTheSubWindowWithoutCredentials) {
  signIn();
  Json seen;
  ASSERT_TRUE(childSees([&](const Json& s) {
    seen = s;
    return s["isLogin"] == true && s["current"] == "A1" && s["user"].is_object();
  })) << seen.dump();
  EXPECT_EQ(seen.dump().find("SECRET"), std::string::npos) << seen.dump();
  EXPECT_EQ(seen["userSession"], "\u2022");
  EXPECT_TRUE(seen["userPrivateKey"].is_null());
  EXPECT_EQ(seen["user"]["username"], "Ann");
  ASSERT_EQ(seen["accounts"].size(), 1u);
  EXPECT_EQ(seen["accounts"][0]["tradeSession"], "\u2022");
  EXPECT_TRUE(seen["accounts"][0]["token"].is_null());
  EXPECT_TRUE(seen["accounts"][0]["secretKey"].is_null());
  // The main window keeps its own credentials, whatever came back.
  EXPECT_EQ(providers::UserManager::shared().userSession(), QStringLiteral("s-SECRET"));
  EXPECT_EQ(providers::AccountManager::shared().account()->tradeSession, QStringLiteral("t-SECRET"));
}

TEST_F(ReloginChildTest, AnInvalidSessionSeenInTheSubWindowIsHandledByTheMainWindow) {
  signIn();
  ASSERT_TRUE(childSees([](const Json& s) { return s["isLogin"] == true; }));
  sim->enqueue("/probe/session", HttpReply::envelope(QStringLiteral("20010")));
  const Json answered = probe("post", Json{{"path", "/probe/session"}});
  EXPECT_EQ(answered["ok"], false);
  EXPECT_EQ(answered["code"], "20010");
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return invalidated == 1; }, 15000));
  EXPECT_FALSE(providers::UserManager::shared().isLogin());
  EXPECT_TRUE(providers::UserManager::shared().showLoginPage());
  EXPECT_EQ(layoutSwitches, 1);  // the main window's layout, not the sub-window's
  EXPECT_FALSE(providers::AccountManager::shared().isAccountLogin());
  EXPECT_TRUE(childSees([](const Json& s) { return s["isLogin"] == false && s["userSession"].is_null(); }));
}

TEST_F(ReloginChildTest, ALateInvalidSessionForAnEarlierSignInChangesNothing) {
  // The main window's requests carry the user's session, unsigned.
  core::HeaderStepHost header;
  header.user = [] {
    core::HeaderStepHost::UserState u;
    u.userSession = providers::UserManager::shared().userSession();
    return u;
  };
  core::HeaderStepHost::install(header);
  signIn();
  ASSERT_TRUE(childSees([](const Json& s) { return s["isLogin"] == true; }));
  sim->enqueue("/probe/session", HttpReply::envelope(QStringLiteral("20010")).after(1500));
  auto pending = WindowManager::instance().invokeMethod(
      WMethod{QStringLiteral("post"), QStringLiteral("probe"), Json{{"path", "/probe/session"}}}, window);
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return sim->hits("/probe/session") == 1; }, 10000));
  // The user signs in again while the sub-window's request is under way.
  providers::UserManager::shared().updateSession(QStringLiteral("s2-SECRET"), QStringLiteral("o2-SECRET"),
                                                 QStringLiteral("k2-SECRET"));
  const Json answered = await(std::move(pending));
  EXPECT_EQ(answered["code"], "20010");
  qorvi::test::waitUntil([] { return false; }, 1000);
  EXPECT_EQ(invalidated, 0);
  EXPECT_TRUE(providers::UserManager::shared().isLogin());
  EXPECT_EQ(layoutSwitches, 0);

  // The same code for the session now current still signs the user out.
  sim->enqueue("/probe/session", HttpReply::envelope(QStringLiteral("20010")));
  EXPECT_EQ(probe("post", Json{{"path", "/probe/session"}})["code"], "20010");
  EXPECT_TRUE(qorvi::test::waitUntil([&] { return invalidated == 1; }, 15000));
  EXPECT_FALSE(providers::UserManager::shared().isLogin());
}

TEST_F(ReloginChildTest, FetchingTheAccountsConfirmsTheUserSession) {
  signIn();
  core::BrokerRequest::setUserSessionConfirmed(false);
  sim->setAccounts(Json::array({{{"accountNo", "A1"}, {"accountAlias", "main"}, {"token", "server-tok"}},
                                {{"accountNo", "B2"}, {"accountAlias", "second"}}}));
  await(providers::AccountManager::shared().fetchAccounts(QStringLiteral("B2")));
  EXPECT_TRUE(core::BrokerRequest::userSessionConfirmed());
  ASSERT_EQ(sim->hits("/account/list/v1"), 1);
  EXPECT_EQ(sim->requests("/account/list/v1").first().service, sim::Service::trade);
  auto& accounts = providers::AccountManager::shared();
  EXPECT_EQ(accounts.account()->accountNo, "B2");
  // The signed-in account keeps its login across the refetch.
  EXPECT_EQ(accounts.getAccount("A1")->tradeSession, QStringLiteral("t-SECRET"));
  EXPECT_EQ(accounts.getAccount("A1")->accountAlias, "main");
  Json seen;
  EXPECT_TRUE(childSees([&](const Json& s) {
    seen = s;
    return s["current"] == "B2" && s["accounts"].size() == 2;
  })) << seen.dump();
  EXPECT_EQ(seen.dump().find("SECRET"), std::string::npos);
  EXPECT_EQ(seen.dump().find("server-tok"), std::string::npos);

  // Without a user session the list is simply forgotten.
  providers::UserManager::shared().cleanSession();
  await(accounts.fetchAccounts());
  EXPECT_EQ(sim->hits("/account/list/v1"), 1);
  EXPECT_TRUE(accounts.accountList().isEmpty());
}

}  // namespace
