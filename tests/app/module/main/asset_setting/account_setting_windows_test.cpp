// The trade-account settings window as a real `qorvi multi_window` child of
// the main window, which runs in this process against the simulated broker.
// The child shows the main window's current account; what must hold for the
// whole application (the second confirmation, the login validity, the
// password change, the log-out) is done by the main window, which stores and
// shares it. No frame to the child carries a password, a trading session or
// a trade key.
#include "app/module/user_account/pages/trade_login/trade_login_container.h"
#include "app/module/utils/user_account/account_setting_window.h"
#include "app/providers/account_manager.h"
#include "async/spawn.h"
#include "support/main_window_app.h"
#include "window_channel/window_hub.h"

#include <QPointer>
#include <gtest/gtest.h>

namespace {

using namespace qorvi;
using module::AccountSettingWindow;
using module::user_account::TradeLoginContainer;
using providers::AccountManager;
using test::MainWindowApp;
using test::waitUntil;
using window::WindowManager;
using window::wtest::await;

constexpr int kStartTimeoutMs = MainWindowApp::kStartTimeoutMs;
const QString kAccount = QStringLiteral("63000001");
const QString kOther = QStringLiteral("63000002");
QString password = QStringLiteral("pw-63000001");
// Every frame the main window sent a child, but the test's own probe calls.
QList<QByteArray> wire;

class AccountSettingWindowsTest : public testing::Test {
protected:
  static void SetUpTestSuite() {
    started = MainWindowApp::startBuilt(QORVI_BINARY, QORVI_ACCOUNT_SETTING_PROBE_LIBRARY);
    if (!started) return;
    for (const QString& no : {kAccount, kOther}) {
      sim::UserBook::BookAccount account;
      account.accountNo = no;
      account.alias = no == kAccount ? QStringLiteral("主账户") : QString();
      account.password = QStringLiteral("pw-") + no;
      account.expireConfig = no == kAccount ? 120 : 180;
      MainWindowApp::users().user(MainWindowApp::kMobile)->accounts.append(account);
    }
    wc::WindowHub::setOutgoingTap([](const QByteArray& payload) {
      if (!payload.contains("account_setting_probe")) wire << payload;
    });
    started = MainWindowApp::signIn() &&
              waitUntil([] { return AccountManager::shared().getAccount(kAccount) != nullptr; }, kStartTimeoutMs);
  }
  static void TearDownTestSuite() {
    wc::WindowHub::setOutgoingTap({});
    if (!started) return;
    MainWindowApp::closeSubWindows();
    // Nothing that went to a child held a credential.
    QStringList secrets = MainWindowApp::users().issuedSecrets();
    secrets << password << QStringLiteral("pw-63000001");
    for (const QByteArray& frame : wire) {
      for (const QString& secret : secrets) {
        if (secret.isEmpty()) continue;
        EXPECT_FALSE(frame.contains(secret.toUtf8())) << "a credential went to a window: " << frame.left(300).toStdString();
      }
    }
  }
  void SetUp() override {
    ASSERT_TRUE(started);
    AccountManager& accounts = AccountManager::shared();
    if (!accounts.getAccount(kAccount)->isLogin()) {
      ASSERT_TRUE(await(accounts.login(kAccount, password)).isSuccess());
    }
    (void)accounts.switchToAccount(kAccount);
    ASSERT_TRUE(accounts.isAccountLogin());
  }
  void TearDown() override {
    for (TradeLoginContainer* c : MainWindowApp::view().findChildren<TradeLoginContainer*>()) c->deleteLater();
    test::drainEvents();
    EXPECT_TRUE(MainWindowApp::closeSubWindows());
  }

  static Json probe(qint64 child, Json data = Json{{"action", "state"}}) {
    try {
      return await(WindowManager::instance().invokeMethod(
          window::WMethod{QStringLiteral("account_setting_probe"), QStringLiteral("common"), std::move(data)}, child));
    } catch (const std::exception&) {
      return Json();
    }
  }
  static std::optional<qint64> child() { return await(WindowManager::instance().windowIdFor(AccountSettingWindow::kType)); }
  // Opens the window and waits until its page shows an account.
  static qint64 open() {
    await(AccountSettingWindow::show());
    qint64 id = 0;
    waitUntil(
        [&] {
          const auto found = child();
          if (!found) return false;
          const Json s = probe(*found);
          if (s.is_object() && s.value("open", false) && !s.value("number", std::string()).empty()) id = *found;
          return id != 0;
        },
        kStartTimeoutMs);
    return id;
  }
  static QList<sim::RecordedRequest> requestsTo(const QString& path) {
    QList<sim::RecordedRequest> out;
    for (const sim::RecordedRequest& r : MainWindowApp::sim().requests()) {
      if (r.path == path) out << r;
    }
    return out;
  }
  static bool gone() {
    return waitUntil([] { return !child().has_value(); }, kStartTimeoutMs);
  }

  static inline bool started = false;
};

TEST_F(AccountSettingWindowsTest, OpensOnceWithTheFrameAndTheCurrentAccount) {
  const qint64 id = open();
  ASSERT_NE(id, 0);
  await(AccountSettingWindow::show());
  test::drainEvents();
  EXPECT_EQ(WindowManager::instance().readySubWindowIds().size(), 1) << "a second open raises the first";
  const Json s = probe(id);
  EXPECT_EQ(s["frame"]["minWidth"], 375);
  EXPECT_EQ(s["frame"]["minHeight"], 725);
  EXPECT_EQ(s["frame"]["maxWidth"], 562);
  EXPECT_EQ(s["number"], kAccount.toStdString());
  EXPECT_EQ(s["alias"], "主账户");
  EXPECT_EQ(s["login"], true);
  EXPECT_EQ(s["rows"].size(), 6u);
  // 120 minutes is none of the choices and still shows as chosen.
  EXPECT_EQ(s["selected"], "120");
}

TEST_F(AccountSettingWindowsTest, ChoosingALoginValiditySendsItAndShowsTheRefetchedValue) {
  const qint64 id = open();
  ASSERT_NE(id, 0);
  MainWindowApp::sim().clearRequests();
  probe(id, Json{{"action", "expire"}, {"index", 2}});
  ASSERT_TRUE(waitUntil([&] { return probe(id)["selected"] == "30"; }, kStartTimeoutMs));
  const auto sent = requestsTo(QStringLiteral("/account/expireConfig/v1"));
  ASSERT_EQ(sent.size(), 1);
  EXPECT_EQ(sent.first().json()->value("expireConfig", 0), 30);
  EXPECT_EQ(AccountManager::shared().getAccount(kAccount)->expireConfig, 30);
}

TEST_F(AccountSettingWindowsTest, TheSecondConfirmationIsStoredByTheMainWindow) {
  const qint64 id = open();
  ASSERT_NE(id, 0);
  const bool before = AccountManager::shared().getAccount(kAccount)->biology2FA;
  EXPECT_EQ(probe(id, Json{{"action", "confirmBiology2FA"}, {"value", !before}})["stored"], true);
  // The main window holds the flag, so its order panel asks for the password.
  EXPECT_EQ(AccountManager::shared().getAccount(kAccount)->biology2FA, !before);
  EXPECT_EQ(MainWindowApp::users().account(kAccount)->biology2FA, !before);
  EXPECT_TRUE(waitUntil([&] { return probe(id)["biology2FA"] == !before; }, kStartTimeoutMs));

  // Refused: the switch goes back and the question stays open.
  MainWindowApp::sim().clearRequests();
  MainWindowApp::sim().enqueue(QStringLiteral("/account/expireConfig/v1"),
                               sim::HttpReply::failure(QStringLiteral("30020"), QStringLiteral("设置失败")));
  probe(id, Json{{"action", "toggle"}, {"value", before}});
  ASSERT_TRUE(waitUntil([&] { return probe(id)["dialogs"] == 1; }, kStartTimeoutMs));
  probe(id, Json{{"action", "pressConfirm"}});
  ASSERT_TRUE(waitUntil([&] { return !requestsTo(QStringLiteral("/account/expireConfig/v1")).isEmpty(); }));
  // The answer's way back: the main window's, then the child's.
  waitUntil([] { return false; }, 500);
  const Json s = probe(id);
  EXPECT_EQ(s["dialogs"], 1);
  EXPECT_EQ(s["biology2FA"], !before);
  EXPECT_EQ(AccountManager::shared().getAccount(kAccount)->biology2FA, !before);
}

TEST_F(AccountSettingWindowsTest, LoggingOutInTheMainWindowClosesIt) {
  ASSERT_NE(open(), 0);
  AccountManager::shared().handleSessionInvalid(kAccount);
  EXPECT_TRUE(gone());
}

TEST_F(AccountSettingWindowsTest, PasswordChangeRefusedThenTaken) {
  const qint64 id = open();
  ASSERT_NE(id, 0);
  probe(id, Json{{"action", "changePassword"}});
  ASSERT_TRUE(waitUntil([&] { return probe(id).value("passwordPage", false); }, kStartTimeoutMs));
  const std::string next = "Abcdef12";
  probe(id, Json{{"action", "typePassword"}, {"old", "Wrong123x"}, {"new", next}, {"confirm", next}});
  EXPECT_EQ(probe(id)["passwordDisabled"], false);
  probe(id, Json{{"action", "submitPassword"}});
  ASSERT_TRUE(waitUntil([&] { return probe(id)["passwordError"] == "原密码错误"; }, kStartTimeoutMs));
  // Any edit clears the server's message.
  probe(id, Json{{"action", "typePassword"}, {"old", password.toStdString()}, {"new", next}, {"confirm", next}});
  EXPECT_EQ(probe(id)["passwordError"], "");

  MainWindowApp::sim().clearRequests();
  probe(id, Json{{"action", "submitPassword"}});
  // Success: the account is logged out here, its trade login opens here and
  // the child closes.
  ASSERT_TRUE(gone());
  password = QString::fromStdString(next);
  EXPECT_FALSE(AccountManager::shared().getAccount(kAccount)->isLogin());
  EXPECT_TRUE(waitUntil([] {
    for (TradeLoginContainer* c : MainWindowApp::view().findChildren<TradeLoginContainer*>()) {
      if (c->isVisible()) return true;
    }
    return false;
  }, kStartTimeoutMs));
  const auto sent = requestsTo(QStringLiteral("/account/changePassword/v1"));
  ASSERT_EQ(sent.size(), 1);
  // Both passwords travel encrypted, never as typed.
  EXPECT_FALSE(sent.first().body.contains(QByteArray::fromStdString(next)));
  EXPECT_FALSE(sent.first().body.contains("pw-63000001"));
  EXPECT_EQ(MainWindowApp::users().account(kAccount)->password, password);
}

TEST_F(AccountSettingWindowsTest, GroupAnswersHoldNoCredential) {
  const auto call = [](const char* name, Json data = Json::object()) {
    return await(WindowManager::instance().invokeMethod(
        window::WMethod{QString::fromLatin1(name), module::AccountSettingWindowMethods::kGroup, std::move(data)}));
  };
  const Json current = call("currentAccount");
  ASSERT_TRUE(current.is_string());
  const sim::UserBook::BookAccount* a = MainWindowApp::users().account(kAccount);
  EXPECT_FALSE(QString::fromStdString(current.get<std::string>()).contains(a->tradeSession));
  EXPECT_TRUE(QString::fromStdString(current.get<std::string>()).contains(kAccount));
  EXPECT_TRUE(call("changePassword", Json{{"oldPassword", "a"}, {"newPassword", "b"}}).is_null());
  EXPECT_TRUE(call("noSuchMethod").is_null());
  EXPECT_EQ(call("getPhoneNum"), MainWindowApp::kMobile.toStdString());
}

// Last: the second account goes.
TEST_F(AccountSettingWindowsTest, UnbindingIsDoneByTheMainWindowWithTheAccountsOwnSession) {
  AccountManager& accounts = AccountManager::shared();
  ASSERT_TRUE(await(accounts.login(kOther, QStringLiteral("pw-") + kOther)).isSuccess());
  (void)accounts.switchToAccount(kOther);
  const QString session = MainWindowApp::users().account(kOther)->tradeSession;
  const qint64 id = open();
  ASSERT_NE(id, 0);
  ASSERT_EQ(probe(id)["number"], kOther.toStdString());
  MainWindowApp::sim().clearRequests();
  EXPECT_EQ(probe(id, Json{{"action", "submitUnbind"}, {"code", sim::UserBook::kSmsCode}, {"captchaId", 1}})["ok"],
            true);
  // The account is gone here and at the broker, and the window closes.
  EXPECT_TRUE(gone());
  EXPECT_EQ(accounts.getAccount(kOther), nullptr);
  EXPECT_EQ(MainWindowApp::users().account(kOther), nullptr);
  const auto sent = requestsTo(QStringLiteral("/account/unbind/v1"));
  ASSERT_EQ(sent.size(), 1);
  EXPECT_EQ(sent.first().header("Trade-Session"), session.toUtf8());
}

}  // namespace
