// The trade sign-in across real windows: the main window runs in this process
// as the entry starts it, against the simulated broker; the retrieval
// windows are real `qorvi multi_window` children. "找回账号" opens the
// account retrieval window and a second press brings that window back
// instead of a second one; "忘记密码" hands the typed account to the
// password retrieval window. A trade login asked for in a child opens the
// dialog in the main window, which keeps the session: the child hears only
// the dialog's outcome (none, true or false), nothing any window is sent
// holds the password, the session or the key, and the main window's
// statistics store holds the sign-in's clicks without either; the request
// relay refuses a trade sign-in sent from a child. In the retrieval windows
// a forgotten account number goes to the phone on file and a trade password
// is reset end to end (captcha, outbox codes, new password), and an expired
// captcha token starts the identity step afresh with the account filled in.
#include "app/core/controller/app_controller.h"
#include "app/core/enums/trade_enums.h"
#include "app/module/user_account/pages/trade_login/trade_login_container.h"
#include "app/module/user_account/pages/trade_login/trade_login_pages.h"
#include "app/module/user_account/pages/trade_login/trade_login_parts_p.h"
#include "app/module/user_account/pages/trade_login/trade_login_view_model.h"
#include "app/module/utils/user_account/retrieve_windows.h"
#include "app/providers/account_manager.h"
#include "app/widgets/dialog/desktop_dialog.h"
#include "app_core/log/qorv_log.h"
#include "simulator/account_retrieval_routes.h"
#include "simulator/captcha_book.h"
#include "simulator/sms_book.h"
#include "async/spawn.h"
#include "support/main_window_app.h"
#include "window_channel/window_hub.h"

#include <QLineEdit>
#include <algorithm>
#include <QPointer>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using namespace qorvi;
using module::user_account::AccountPasswordPage;
using module::user_account::TradeLoginContainer;
using providers::AccountManager;
using test::MainWindowApp;
using test::waitUntil;
using window::WindowManager;
using window::wtest::await;

constexpr int kStartTimeoutMs = MainWindowApp::kStartTimeoutMs;
const QString kAccount = QStringLiteral("62000003");
const QString kPassword = QStringLiteral("pw-62000003");
const QString kIdNo = QStringLiteral("A123456(7)");
const QString kIdMobile = QStringLiteral("852-61230062");

class TradeLoginWindowsTest : public testing::Test {
protected:
  static void SetUpTestSuite() {
    started = MainWindowApp::startBuilt(QORVI_BINARY, QORVI_TRADE_LOGIN_PROBE_LIBRARY);
    if (!started) return;
    sim::UserBook::BookAccount account;
    account.accountNo = kAccount;
    account.alias = QStringLiteral("alias-") + kAccount;
    account.password = kPassword;
    MainWindowApp::users().user(MainWindowApp::kMobile)->accounts.append(account);
    retrieval = new sim::AccountRetrievalRoutes(MainWindowApp::sim(), MainWindowApp::users());
    retrieval->setIdentity(kAccount, kIdNo, kIdMobile);
    started = MainWindowApp::signIn() &&
              waitUntil([] { return AccountManager::shared().getAccount(kAccount) != nullptr; }, kStartTimeoutMs);
  }
  static void TearDownTestSuite() {
    if (started) MainWindowApp::closeSubWindows();
  }
  void SetUp() override { ASSERT_TRUE(started); }
  void TearDown() override {
    // No dialog outlives its case.
    for (TradeLoginContainer* c : MainWindowApp::view().findChildren<TradeLoginContainer*>()) {
      if (auto control = ui::DesktopDialogControl::of(c); control && control->dialog()) control->dialog()->pop(false);
    }
    test::drainEvents();
    EXPECT_TRUE(MainWindowApp::closeSubWindows());
  }

  static QList<qint64> children() { return WindowManager::instance().readySubWindowIds(); }
  static Json probe(qint64 child, Json data = Json{{"action", "state"}}) {
    try {
      return await(WindowManager::instance().invokeMethod(
          window::WMethod{QStringLiteral("trade_login_probe"), QStringLiteral("common"), std::move(data)}, child));
    } catch (const std::exception&) {
      return Json();  // not started yet, or gone
    }
  }
  static std::optional<qint64> windowOf(const QString& kind) {
    return await(WindowManager::instance().windowIdFor(kind));
  }
  // The child of `kind` once its page shows (`key` true or a text).
  static qint64 awaitChild(const QString& kind, const char* key) {
    qint64 id = 0;
    waitUntil(
        [&] {
          const auto found = windowOf(kind);
          if (!found) return false;
          const Json s = probe(*found);
          if (s.is_object() && (s[key] == true || s[key].is_string())) id = *found;
          return id != 0;
        },
        kStartTimeoutMs);
    return id;
  }

  // The trade sign-in dialog the main window shows now (the newest).
  static TradeLoginContainer* shownDialog(const QList<QPointer<TradeLoginContainer>>& before = {}) {
    TradeLoginContainer* found = nullptr;
    waitUntil([&] {
      for (TradeLoginContainer* c : MainWindowApp::view().findChildren<TradeLoginContainer*>()) {
        const bool old = std::any_of(before.begin(), before.end(), [c](const auto& p) { return p == c; });
        if (!old && c->isVisible()) found = c;
      }
      return found != nullptr;
    }, kStartTimeoutMs);
    return found;
  }
  static QList<QPointer<TradeLoginContainer>> dialogsNow() {
    QList<QPointer<TradeLoginContainer>> out;
    for (TradeLoginContainer* c : MainWindowApp::view().findChildren<TradeLoginContainer*>()) out << c;
    return out;
  }
  // Opens the dialog as the side bar does, with an account to type in.
  static TradeLoginContainer* openEditableDialog() {
    const auto before = dialogsNow();
    QVariantMap arguments;
    arguments.insert(QStringLiteral("state"), QVariant::fromValue(core::TradeLoginState::accountLogin));
    async::spawn([arguments]() -> QCoro::Task<> {
      (void)co_await controller::AppController::invokePath(AccountManager::kTradeLoginAction, arguments);
    });
    return shownDialog(before);
  }
  static void clickLink(AccountPasswordPage* page, int index) {
    auto* links = page->links();
    QTest::mouseClick(links, Qt::LeftButton, Qt::NoModifier, links->linkRect(index).center());
  }

  // Drives the child: types into a named field, clicks a named control.
  static void type(qint64 child, const char* name, const QString& text) {
    const Json answer = probe(child, Json{{"action", "type"}, {"name", name}, {"text", text.toStdString()}});
    EXPECT_FALSE(answer.contains("error")) << answer.dump();
  }
  static void clickIn(qint64 child, const char* name) {
    const Json answer = probe(child, Json{{"action", "click"}, {"name", name}});
    EXPECT_FALSE(answer.contains("error")) << answer.dump();
  }
  static bool pageIs(qint64 child, const char* page) {
    return waitUntil([&] { return probe(child)["page"] == page; }, kStartTimeoutMs);
  }
  // The captcha the child shows, answered with the simulator's code.
  static bool answerCaptcha(qint64 child) {
    if (!waitUntil([&] { return probe(child)["captcha"] == true; }, kStartTimeoutMs)) return false;
    return !probe(child, Json{{"action", "captcha"}, {"text", MainWindowApp::sim().captchas().lastCode().toStdString()}})
                .contains("error");
  }
  // The newest outbox message of `event` to the identity's mobile.
  static std::optional<sim::SmsBook::Sms> lastSms(const QString& event) {
    const auto outbox = MainWindowApp::sim().sms().outbox();
    for (auto it = outbox.rbegin(); it != outbox.rend(); ++it) {
      if (it->eventCode == event && it->mobileNo == kIdMobile) return *it;
    }
    return std::nullopt;
  }
  static qsizetype outboxSize() { return MainWindowApp::sim().sms().outbox().size(); }
  // From the identity step of the password window to the new-password page.
  static void throughTheCodeStep(qint64 child) {
    type(child, "retrieve_password_id_no", kIdNo);
    clickIn(child, "retrieve_password_confirm");
    ASSERT_TRUE(answerCaptcha(child)) << probe(child).dump();
    ASSERT_TRUE(pageIs(child, "accountOtp")) << probe(child).dump();
    std::optional<sim::SmsBook::Sms> code;
    ASSERT_TRUE(waitUntil([&] { return (code = lastSms(QStringLiteral("ACCOUNT.CAPTCHA.RESETPWD"))).has_value(); }));
    probe(child, Json{{"action", "pin"}, {"text", code->code.toStdString()}});
    ASSERT_TRUE(pageIs(child, "retrievePassword")) << probe(child).dump();
  }

  static inline bool started = false;
  static inline sim::AccountRetrievalRoutes* retrieval = nullptr;
};

TEST_F(TradeLoginWindowsTest, FindAccountOpensOneRetrievalWindowAndASecondPressBringsItBack) {
  TradeLoginContainer* dialog = openEditableDialog();
  ASSERT_NE(dialog, nullptr);
  auto* page = qobject_cast<AccountPasswordPage*>(dialog->page()->current());
  ASSERT_NE(page, nullptr);

  clickLink(page, 1);
  const qint64 child = awaitChild(module::kRetrieveTradeAccountType, "retrieveAccount");
  ASSERT_NE(child, 0) << "找回账号 opened no retrieval window";
  EXPECT_EQ(probe(child)["shown"], true);
  EXPECT_EQ(children().size(), 1);

  // Out of sight, then pressed again: the same window comes back, no second one.
  probe(child, Json{{"action", "hide"}});
  ASSERT_TRUE(waitUntil([&] { return probe(child)["shown"] == false; }));
  clickLink(page, 1);
  EXPECT_TRUE(waitUntil([&] { return probe(child)["shown"] == true; }, kStartTimeoutMs)) << probe(child).dump();
  test::drainEvents();
  QTest::qWait(500);  // a second window would have been asked for by now
  EXPECT_EQ(children(), QList<qint64>{child});
}

TEST_F(TradeLoginWindowsTest, ForgetPasswordHandsTheTypedAccountToItsWindow) {
  TradeLoginContainer* dialog = openEditableDialog();
  ASSERT_NE(dialog, nullptr);
  auto* page = qobject_cast<AccountPasswordPage*>(dialog->page()->current());
  ASSERT_NE(page, nullptr);
  ASSERT_TRUE(page->accountEdit()->isEnabled());
  page->accountEdit()->setFocus();
  QTest::keyClicks(page->accountEdit(), QStringLiteral("80001234"));
  ASSERT_EQ(dialog->viewModel().accountNo(), QStringLiteral("80001234"));

  clickLink(page, 0);
  const qint64 child = awaitChild(module::kRetrieveTradeAccountPasswordType, "passwordAccount");
  ASSERT_NE(child, 0) << "忘记密码 opened no retrieval window";
  EXPECT_EQ(probe(child)["passwordAccount"], "80001234");
  EXPECT_EQ(probe(child)["retrieveAccount"], false);
}

TEST_F(TradeLoginWindowsTest, ALoginAskedInAChildIsDoneInTheMainWindowAndTheChildHearsOnlyTheOutcome) {
  ASSERT_FALSE(AccountManager::shared().isAccountLogin());
  QStringList logLines;
  app_core::Logger& logger = app_core::QORVLog::logger();
  logger.setFilter([](app_core::LogLevel) { return true; });
  logger.setOutput([&logLines](app_core::LogLevel, const QString& line) { logLines << line; });
  QByteArray wire;
  wc::WindowHub::setOutgoingTap([&wire](const QByteArray& payload) { wire += payload; });

  await(module::RetrieveTradeAccountWindow::show());
  const qint64 child = awaitChild(module::kRetrieveTradeAccountType, "retrieveAccount");
  ASSERT_NE(child, 0);
  const auto outcome = [&] { return probe(child)["login"]; };

  // A password sign-in asked for in the child: the dialog is the main window's.
  auto before = dialogsNow();
  probe(child, Json{{"action", "tradeLogin"}, {"accountNo", kAccount.toStdString()}});
  TradeLoginContainer* dialog = shownDialog(before);
  ASSERT_NE(dialog, nullptr) << "the main window showed no sign-in dialog";
  EXPECT_EQ(outcome(), "pending");
  EXPECT_EQ(dialog->viewModel().accountNo(), kAccount);
  auto* page = qobject_cast<AccountPasswordPage*>(dialog->page()->current());
  ASSERT_NE(page, nullptr);
  page->passwordEdit()->setFocus();
  QTest::keyClicks(page->passwordEdit(), kPassword);
  if (!dialog->viewModel().agreementChecked()) dialog->viewModel().toggleAgreement();
  QTest::mouseClick(page->loginButton(), Qt::LeftButton, Qt::NoModifier, page->loginButton()->rect().center());
  ASSERT_TRUE(waitUntil([&] { return outcome() != "pending"; }, kStartTimeoutMs)) << outcome().dump();
  EXPECT_EQ(outcome(), "none");
  AccountManager& accounts = AccountManager::shared();
  ASSERT_TRUE(accounts.isAccountLogin());
  const providers::AccountPtr signedIn = accounts.getAccount(kAccount);
  ASSERT_TRUE(signedIn && signedIn->tradeSession && !signedIn->tradeSession->isEmpty());
  const QString session = *signedIn->tradeSession;
  const QString key = signedIn->secretKey.value_or(QString());
  // The child reads signed in, without the session or the key.
  Json childState;
  ASSERT_TRUE(waitUntil([&] { return (childState = probe(child))["isAccountLogin"] == true; })) << childState.dump();
  EXPECT_EQ(childState["accountNo"], kAccount.toStdString());
  EXPECT_NE(childState["tradeSession"], session.toStdString());
  if (!key.isEmpty()) EXPECT_NE(childState["secretKey"], key.toStdString());

  // The trade-password check asked for in the child: true once passed.
  before = dialogsNow();
  probe(child, Json{{"action", "tradeLogin"}, {"accountNo", kAccount.toStdString()}, {"state", "trade2FA"}});
  dialog = shownDialog(before);
  ASSERT_NE(dialog, nullptr);
  ASSERT_EQ(dialog->viewModel().state(), core::TradeLoginState::trade2FA);
  auto* check = qobject_cast<module::user_account::Trade2FAPage*>(dialog->page()->current());
  ASSERT_NE(check, nullptr);
  QLineEdit* password = check->passwordEdit();
  password->setFocus();
  QTest::keyClicks(password, kPassword);
  QWidget* confirm = check->confirmButton();
  ASSERT_TRUE(waitUntil([&] { return dialog->viewModel().loginEnabled(); }));
  QPointer<TradeLoginContainer> checking(dialog);
  QTest::mouseClick(confirm, Qt::LeftButton, Qt::NoModifier, confirm->rect().center());
  ASSERT_TRUE(waitUntil([&] { return outcome() != "pending"; }, kStartTimeoutMs)) << outcome().dump();
  EXPECT_EQ(outcome(), true) << "the check's dialog is " << (checking ? "still up" : "gone");

  // Closed by its icon: false.
  before = dialogsNow();
  probe(child, Json{{"action", "tradeLogin"}, {"accountNo", kAccount.toStdString()}, {"state", "trade2FA"}});
  dialog = shownDialog(before);
  ASSERT_NE(dialog, nullptr);
  ui::DesktopDialogControl::of(dialog)->dialog()->pop(false);
  ASSERT_TRUE(waitUntil([&] { return outcome() != "pending"; }, kStartTimeoutMs)) << outcome().dump();
  EXPECT_EQ(outcome(), false);

  // A trade sign-in sent through the request relay from the child is refused unsent.
  const int signIns = MainWindowApp::sim().hits(QStringLiteral("/account/signIn/v2"));
  probe(child, Json{{"action", "relaySignIn"}, {"accountNo", kAccount.toStdString()}});
  ASSERT_TRUE(waitUntil([&] { return probe(child)["relay"] != "pending"; }, kStartTimeoutMs));
  const Json relayed = probe(child)["relay"];
  EXPECT_EQ(relayed["ok"], false) << relayed.dump();
  EXPECT_EQ(relayed["delivery"], "notSent") << relayed.dump();
  EXPECT_EQ(MainWindowApp::sim().hits(QStringLiteral("/account/signIn/v2")), signIns);

  wc::WindowHub::setOutgoingTap({});
  logger.reset();
  ASSERT_FALSE(wire.isEmpty());
  EXPECT_FALSE(wire.contains(kPassword.toUtf8())) << "the password was sent to a window";
  EXPECT_FALSE(wire.contains(session.toUtf8())) << "the session was sent to a window";
  if (!key.isEmpty()) EXPECT_FALSE(wire.contains(key.toUtf8())) << "the key was sent to a window";
  for (const QString& line : logLines) {
    EXPECT_FALSE(line.contains(kPassword)) << line.toStdString();
    EXPECT_FALSE(line.contains(session)) << line.toStdString();
  }

  // The clicks are in the main window's statistics, without any credential.
  const std::vector<Json> records = MainWindowApp::uploadedStatistics();
  const auto clicked = std::count_if(records.begin(), records.end(), [](const Json& r) {
    return r.value("detail", Json::object()).value("key", "") == "clickTradeLoginButton";
  });
  EXPECT_GE(clicked, 1) << records.size() << " records uploaded";
  for (const Json& r : records) {
    const QString text = QString::fromStdString(r.dump());
    EXPECT_FALSE(text.contains(kPassword)) << text.toStdString();
    EXPECT_FALSE(text.contains(session)) << text.toStdString();
  }
}

TEST_F(TradeLoginWindowsTest, AFoundAccountNumberGoesToThePhoneOnFile) {
  await(module::RetrieveTradeAccountWindow::show());
  const qint64 child = awaitChild(module::kRetrieveTradeAccountType, "retrieveAccount");
  ASSERT_NE(child, 0);
  ASSERT_TRUE(pageIs(child, "retrieveAccount"));
  // A mainland number typed first; choosing Hong Kong in the list clears it and closes the list.
  type(child, "retrieve_phone", QStringLiteral("13800138000"));
  ASSERT_EQ(probe(child)["phone"], "138 0013 8000");
  clickIn(child, "retrieve_region");
  ASSERT_TRUE(waitUntil([&] { return probe(child)["regionOpen"] == true; })) << probe(child).dump();
  ASSERT_TRUE(waitUntil([&] { return !probe(child, Json{{"action", "region"}, {"text", "+852"}}).contains("error"); },
                        kStartTimeoutMs))
      << "no +852 in the region list";
  ASSERT_TRUE(waitUntil([&] { return probe(child)["region"] == "+852"; })) << probe(child).dump();
  EXPECT_EQ(probe(child)["phone"], "");
  EXPECT_EQ(probe(child)["regionOpen"], false);
  // Only letters, digits and parentheses reach the identity field; Hong Kong groups 4-4.
  type(child, "retrieve_id_no", kIdNo + QStringLiteral("-#"));
  type(child, "retrieve_phone", QStringLiteral("612300629"));
  EXPECT_EQ(probe(child)["phone"], "6123 0062");
  const qsizetype sent = outboxSize();
  clickIn(child, "retrieve_confirm");
  ASSERT_TRUE(answerCaptcha(child)) << probe(child).dump();
  ASSERT_TRUE(pageIs(child, "accountOtp")) << probe(child).dump();
  std::optional<sim::SmsBook::Sms> code;
  ASSERT_TRUE(waitUntil([&] { return outboxSize() > sent && (code = lastSms(QStringLiteral("ACCOUNT.CAPTCHA.RETRIEVEACC"))); }));
  // The sixth digit completes the step by itself: the number goes to the phone.
  probe(child, Json{{"action", "pin"}, {"text", code->code.toStdString()}});
  ASSERT_TRUE(pageIs(child, "accountSuccess")) << probe(child).dump();
  const std::optional<sim::SmsBook::Sms> notice = lastSms(QStringLiteral("ACCOUNT.RETRIEVE.RESULT"));
  ASSERT_TRUE(notice.has_value());
  EXPECT_EQ(notice->code, kAccount);
  // "立即登录" leaves the flow: back on the form, which still holds what was typed.
  clickIn(child, "success_login");
  EXPECT_TRUE(pageIs(child, "retrieveAccount")) << probe(child).dump();
}

TEST_F(TradeLoginWindowsTest, ATradePasswordIsResetEndToEndAndAStaleTokenStartsAfresh) {
  await(module::RetrieveTradeAccountPasswordWindow::show(kAccount));
  const qint64 child = awaitChild(module::kRetrieveTradeAccountPasswordType, "passwordAccount");
  ASSERT_NE(child, 0);
  EXPECT_EQ(probe(child)["passwordAccount"], kAccount.toStdString());
  // The window keeps 418 : 787 when its frame is dragged wider, and stays out of full screen.
  EXPECT_EQ(probe(child)["window"]["width"], 418);
  EXPECT_EQ(probe(child)["window"]["height"], 787);
  probe(child, Json{{"action", "resizeWindow"}, {"width", 600}, {"height", 787}});
  EXPECT_TRUE(waitUntil([&] {
    const Json w = probe(child)["window"];
    return w["width"] == 600 && std::abs(w["height"].get<int>() - 1130) <= 1;
  })) << probe(child)["window"].dump();
  probe(child, Json{{"action", "fullScreen"}});
  QTest::qWait(200);
  EXPECT_EQ(probe(child)["window"]["fullScreen"], false);

  // A captcha token gone stale before the new password is sent: "验证码已失效"
  // and a fresh identity step with the account filled in.
  throughTheCodeStep(child);
  ASSERT_FALSE(retrieval->tokens().isEmpty());
  retrieval->expireToken(retrieval->tokens().last());
  type(child, "reset_new_password", QStringLiteral("Abc12345"));
  type(child, "reset_confirm_password", QStringLiteral("Abc12345"));
  clickIn(child, "reset_submit");
  ASSERT_TRUE(waitUntil([&] { return probe(child)["toasts"].dump().find("验证码已失效") != std::string::npos; },
                        kStartTimeoutMs))
      << probe(child).dump();
  ASSERT_TRUE(pageIs(child, "retrieveAccountPassword"));
  EXPECT_EQ(probe(child)["passwordAccount"], kAccount.toStdString());
  EXPECT_EQ(probe(child)["passwordIdNo"], "");
  EXPECT_EQ(MainWindowApp::users().account(kAccount)->password, kPassword);

  // Again, in time: the new password is stored and the flow ends on the identity step.
  throughTheCodeStep(child);
  type(child, "reset_new_password", QStringLiteral("Xyz98765"));
  type(child, "reset_confirm_password", QStringLiteral("Xyz98765"));
  clickIn(child, "reset_submit");
  ASSERT_TRUE(waitUntil([&] { return MainWindowApp::users().account(kAccount)->password == u"Xyz98765"; },
                        kStartTimeoutMs))
      << probe(child).dump();
  EXPECT_TRUE(pageIs(child, "retrieveAccountPassword"));
  MainWindowApp::users().account(kAccount)->password = kPassword;
}

}  // namespace
