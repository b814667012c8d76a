// The session across real windows: the main window signs in against the
// simulated broker; a real `qorvi multi_window` child reads the state it was
// given and never the session, key or token the broker issued.
#include "../core/window/main_engine_fixture.h"
#include "../module/utils/broker_sim_fixture.h"
#include "app/config/deployment_settings.h"
#include "app/core/window/common_event_handler.h"
#include "app/core/utils/request/request_window_method.h"
#include "app/providers/session_relay.h"
#include "app/root/requests/header_step_binding.h"
#include "session_test_support.h"
#include "simulator/user_book.h"
#include "window_channel/window_hub.h"

#include <QFile>
#include <gtest/gtest.h>
#include <sys/inotify.h>
#include <unistd.h>
#include <map>

namespace qorvi::providers {
namespace {

using namespace qorvi::window;
using qorvi::window::wtest::await;
using sim::UserBook;

constexpr int kStartTimeoutMs = 60000;
const QString kSessionMobile = QStringLiteral("86-13800000002");

class SessionWindows : public module::test::BrokerSimFixture {
protected:
  static void SetUpTestSuite() {
    core::RequestInMain::registerGroup();
    // A child's sign-ins are carried out here, as the terminal's main window does.
    providers::session_relay::registerInMainWindow();
    qputenv("QORVI_APP_LIBRARY", qorvi::test::builtFile(QStringLiteral(QORVI_PROBE_APP_LIBRARY)).toUtf8());
    wtest::MainEngine::instance(qorvi::test::builtFile(QStringLiteral(QORVI_BINARY)));
  }
  void SetUp() override {
    BrokerSimFixture::SetUp();
    bindRequestHeaderHost();
    stores = std::make_unique<test::SessionStores>();
    book = std::make_unique<UserBook>(*sim);
    book->addUser(kSessionMobile, QStringLiteral("u2"), 1002, {"B1", "B2"});
    sim->setStrictSignatures(true);
    // The children read the same deployment settings, secrets included.
    const QString settings = sim->stateDir() + QStringLiteral("/qorvi-settings.json");
    ASSERT_TRUE(sim->writeLocalSettings(settings));
    qputenv("QORVI_SETTINGS", settings.toUtf8());
    // This process is the main window: it read the file at its start.
    config::DeploymentSettings::setShared(config::DeploymentSettings::load().settings);
    settingsFile = settings;
  }
  void TearDown() override {
    await(WindowManager::closeAllSubWindow());
    EXPECT_TRUE(qorvi::test::waitUntil(
        [] { return launcher::MultiWindowPlugin::hub()->windowIds().isEmpty(); }, kStartTimeoutMs));
    stores.reset();
    book.reset();
    BrokerSimFixture::TearDown();
  }

  void signInBoth() {
    ASSERT_TRUE(async::blockingWait(UserManager::shared().login(kSessionMobile, UserBook::kSmsCode, 1)).isSuccess());
    ASSERT_TRUE(qorvi::test::waitUntil([] { return AccountManager::shared().accountList().size() == 2; }));
    ASSERT_TRUE(async::blockingWait(AccountManager::shared().login(QStringLiteral("B1"), QStringLiteral("pw-B1")))
                    .isSuccess());
  }
  static qint64 openProbe() {
    WindowManager& manager = WindowManager::instance();
    const qint64 id = await(manager.createWindow(Json{{"type", "session_probe"}}, WindowOptions{}));
    EXPECT_TRUE(qorvi::test::waitUntil([&] { return manager.readySubWindowIds().contains(id); }, kStartTimeoutMs))
        << "window " << id << " did not announce itself";
    return id;
  }
  static Json call(qint64 id, const char* name, Json data = nullptr) {
    return await(WindowManager::instance().invokeMethod(
        WMethod{QString::fromLatin1(name), QStringLiteral("session"), std::move(data)}, id));
  }
  static bool waitState(qint64 id, const char* key, const Json& wanted) {
    return qorvi::test::waitUntil([&] { return call(id, "state")[key] == wanted; }, 10000);
  }

  std::unique_ptr<test::SessionStores> stores;
  std::unique_ptr<UserBook> book;
  QString settingsFile;
};

// Every open of one file by any process from now on, as the kernel reports it.
class FileOpens {
public:
  explicit FileOpens(const QString& path) : _fd(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
    if (_fd >= 0) ::inotify_add_watch(_fd, QFile::encodeName(path).constData(), IN_OPEN);
  }
  ~FileOpens() {
    if (_fd >= 0) ::close(_fd);
  }
  FileOpens(const FileOpens&) = delete;
  FileOpens& operator=(const FileOpens&) = delete;
  [[nodiscard]] bool watching() const { return _fd >= 0; }
  int count() {
    alignas(inotify_event) char buffer[4096];
    for (ssize_t n; (n = ::read(_fd, buffer, sizeof buffer)) > 0;) {
      for (char* at = buffer; at < buffer + n;) {
        const auto* event = reinterpret_cast<const inotify_event*>(at);
        if (event->mask & IN_OPEN) ++_opens;
        at += sizeof(inotify_event) + event->len;
      }
    }
    return _opens;
  }

private:
  int _fd;
  int _opens = 0;
};

TEST_F(SessionWindows, NoCredentialCrossesWindowsAndSettingsComeBackUnsigned) {
  signInBoth();
  ASSERT_FALSE(HasFailure());
  FileOpens opens(settingsFile);
  ASSERT_TRUE(opens.watching());
  const qint64 child = openProbe();
  ASSERT_FALSE(HasFailure());

  ASSERT_TRUE(waitState(child, "isAccountLogin", true));
  const Json state = call(child, "state");
  EXPECT_EQ(state["isLogin"], true);
  EXPECT_EQ(state["accounts"], 2);
  // Of the deployment's secrets the child keeps only the salts of its own
  // downloads and the public key that encrypts a trade password typed there.
  EXPECT_EQ(call(child, "secrets"), Json::array({"keySalt", "messageSalt", "passwordPublicKey"}));
  // It had them from the main window: it never opened the settings file,
  // and the hosts it uses are the file's.
  EXPECT_EQ(opens.count(), 0);
  EXPECT_EQ(call(child, "apiHost"), json::str(config::DeploymentSettings::shared().host(
                                        config::DeploymentSettings::Environment::dev,
                                        config::DeploymentSettings::Host::api)));

  // A second trade login while the child is open: one share of each object
  // reaches the child.
  ASSERT_EQ(call(child, "clearFrames"), true);
  ASSERT_TRUE(async::blockingWait(AccountManager::shared().login(QStringLiteral("B2"), QStringLiteral("pw-B2")))
                  .isSuccess());
  ASSERT_TRUE(waitState(child, "isAccountLogin", true));
  qorvi::test::waitUntil([] { return false; }, 500);  // lets any further share arrive
  {
    std::map<std::string, int> shares;
    for (const Json& frame : call(child, "frames")) {
      if (frame["name"] == "share") ++shares[frame["handle"].get<std::string>()];
    }
    EXPECT_EQ(shares["account_manager"], 1);
    EXPECT_EQ(shares["user_manager"], 1);
  }

  AccountManager& accounts = AccountManager::shared();
  QStringList secrets;
  const User& user = *UserManager::shared().user();
  for (const auto& value : {user.userSession, user.secretKey, user.openSession}) {
    if (value && !value->isEmpty()) secrets << *value;
  }
  for (const char* no : {"B1", "B2"}) {
    const AccountPtr account = accounts.getAccount(QString::fromLatin1(no));
    ASSERT_NE(account, nullptr);
    ASSERT_TRUE(account->tradeSession.has_value());
    secrets << *account->tradeSession;
    if (account->secretKey && !account->secretKey->isEmpty()) secrets << *account->secretKey;
    if (!account->token.isEmpty()) secrets << account->token;
  }
  ASSERT_GE(secrets.size(), 3);

  ASSERT_TRUE(waitState(child, "accounts", 2));
  const Json frames = call(child, "frames");
  QStringList names;
  for (const Json& frame : frames) {
    names << json::qstr(frame["name"]);
    const QString text = json::qstr(frame["data"]);
    for (const QString& secret : secrets) {
      EXPECT_FALSE(text.contains(secret)) << json::qstr(frame["name"]).toStdString() << " carries a credential";
    }
  }
  EXPECT_TRUE(names.contains("share"));
  EXPECT_TRUE(names.contains("init"));
  EXPECT_TRUE(names.contains("currentAccount"));

  // A privacy toggle made in the child reaches the main window, which still
  // signs its next trading request with its own key.
  ASSERT_EQ(call(child, "setPrivateMode", true), true);
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return accounts.account() && accounts.account()->isPrivateMode; }));
  EXPECT_TRUE(accounts.isAccountLogin());
  sim->clearRequests();
  ASSERT_TRUE(async::blockingWait(AccountManager::shared().updateExpireTime(accounts.account()->accountNo, 60)));
  const auto sent = sim->requests(QStringLiteral("/account/expireConfig/v1"));
  ASSERT_EQ(sent.size(), 1);
  EXPECT_EQ(sent[0].signature.tradeSignatureValid, true);
}

// The trade password is typed only into the main window's dialog: a trade
// login called in a sub-window is refused there and sends nothing, neither
// to the broker nor through the main window.
TEST_F(SessionWindows, ATradeLoginCalledInASubWindowIsRefusedThereAndSendsNothing) {
  ASSERT_TRUE(async::blockingWait(UserManager::shared().login(kSessionMobile, UserBook::kSmsCode, 1)).isSuccess());
  ASSERT_TRUE(qorvi::test::waitUntil([] { return AccountManager::shared().accountList().size() == 2; }));
  const qint64 child = openProbe();
  ASSERT_FALSE(HasFailure());
  ASSERT_TRUE(waitState(child, "isLogin", true));

  sim->clearRequests();
  const Json refused = call(child, "tradeLogin", Json{{"accountNo", "B1"}, {"password", "pw-B1"}});
  EXPECT_EQ(refused["ok"], false) << refused.dump();
  EXPECT_EQ(refused["msg"], "登录失败");
  EXPECT_EQ(sim->hits(QStringLiteral("/account/signIn/v2")), 0);
  EXPECT_TRUE(sim->requests(QStringLiteral("/account/signIn/v2")).isEmpty());
  EXPECT_TRUE(book->decryptedPasswords().isEmpty());
  AccountManager& accounts = AccountManager::shared();
  EXPECT_FALSE(accounts.getAccount(QStringLiteral("B1"))->isLogin());
  EXPECT_FALSE(accounts.isAccountLogin());
  EXPECT_EQ(call(child, "state")["isAccountLogin"], false);
}

TEST_F(SessionWindows, ASessionRefusedToARelayedRequestSignsTheAccountOutInBothWindows) {
  signInBoth();
  ASSERT_FALSE(HasFailure());
  const qint64 child = openProbe();
  ASSERT_FALSE(HasFailure());
  ASSERT_TRUE(waitState(child, "isAccountLogin", true));

  // Relayed, the request still carries the main window's session and signature.
  sim->clearRequests();
  ASSERT_EQ(call(child, "updateExpireTime", Json{{"accountNo", "B1"}, {"minutes", 90}}), true);
  auto sent = sim->requests(QStringLiteral("/account/expireConfig/v1"));
  ASSERT_EQ(sent.size(), 1);
  EXPECT_EQ(sent[0].signature.tradeSignatureValid, true);

  sim->enqueue(QStringLiteral("/account/expireConfig/v1"), sim::HttpReply::sessionCode(QStringLiteral("50000"), "B1"));
  EXPECT_EQ(call(child, "updateExpireTime", Json{{"accountNo", "B1"}, {"minutes", 60}}), false);
  EXPECT_TRUE(waitState(child, "isAccountLogin", false));
  AccountManager& accounts = AccountManager::shared();
  EXPECT_TRUE(qorvi::test::waitUntil([&] { return !accounts.getAccount(QStringLiteral("B1"))->isLogin(); }));
  EXPECT_FALSE(accounts.isAccountLogin());
  EXPECT_TRUE(UserManager::shared().isLogin());
}

TEST_F(SessionWindows, LogoutClosesARealChildBeforeTheSessionIsCleaned) {
  signInBoth();
  ASSERT_FALSE(HasFailure());
  const qint64 child = openProbe();
  ASSERT_FALSE(HasFailure());
  ASSERT_TRUE(waitState(child, "isLogin", true));

  // The child is closed by the time the main window reads signed out, and
  // never reads signed out itself.
  static int childSignedOut = 0;
  childSignedOut = 0;
  CommonEventHandler::registerEvent(QStringLiteral("session_probe_signed_out"), [](const Json&) { ++childSignedOut; });
  bool childAliveWhenCleaned = false;
  QObject context;
  UserManager::shared().listen(&context, [&] {
    if (!UserManager::shared().isLogin()) {
      childAliveWhenCleaned = launcher::MultiWindowPlugin::hub()->windowIds().contains(child);
    }
  });
  EXPECT_TRUE(async::blockingWait(UserManager::shared().logout()));
  EXPECT_FALSE(UserManager::shared().isLogin());
  EXPECT_FALSE(childAliveWhenCleaned);
  EXPECT_TRUE(qorvi::test::waitUntil(
      [] { return launcher::MultiWindowPlugin::hub()->windowIds().isEmpty(); }, kStartTimeoutMs));
  QCoreApplication::processEvents();
  EXPECT_EQ(childSignedOut, 0);
}

}  // namespace
}  // namespace qorvi::providers
