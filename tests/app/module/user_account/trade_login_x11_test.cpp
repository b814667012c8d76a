// The trade sign-in dialog in the real main window under Xvfb, driven with
// xdotool as a new user would: the main window as the entry starts it in
// this process, signed in against the simulated broker, no trading account
// bound yet. The side bar's account entry opens the dialog; Tab goes account,
// password, agreement, button; Caps Lock shows the warning and showing the
// password hides it; Enter ticks the agreement and presses the button; the
// captcha and the SMS code read from the broker's outbox are typed in, and
// the account is signed in as the dialog closes.
#include "app/module/main/pages/desktop_main_layout/side_bar/logout_widget.h"
#include "app/module/user_account/pages/trade_login/trade_login_container.h"
#include "app/module/user_account/pages/trade_login/trade_login_pages.h"
#include "app/module/user_account/pages/trade_login/trade_login_parts_p.h"
#include "app/module/user_account/pages/trade_login/trade_login_view_model.h"
#include "app/module/utils/captcha/captcha.h"
#include "app/module/utils/captcha/captcha_view_model.h"
#include "app/providers/account_manager.h"
#include "app/widgets/text_field/general_text_form_field.h"
#include "keylamp_plugin.h"
#include "simulator/captcha_book.h"
#include "simulator/sms_book.h"
#include "support/main_window_app.h"
#include "support/test_support.h"
#include "support/x11_tools.h"

#include <QApplication>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <QThread>
#include <gtest/gtest.h>

namespace {

using namespace qorvi;
using module::user_account::AccountPasswordPage;
using module::user_account::SmsCodePage;
using module::user_account::TradeLoginContainer;
using providers::AccountManager;
using test::MainWindowApp;
using test::waitUntil;
using test::xdotool;

constexpr int kTradeLoginStartTimeoutMs = MainWindowApp::kStartTimeoutMs;
const QString kTradeLoginAccount = QStringLiteral("62000001");
const QString kTradeLoginPassword = QStringLiteral("pw-62000001");

class TradeLoginX11Test : public testing::Test {
protected:
  static void SetUpTestSuite() {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) return;
    QString error;
    started = MainWindowApp::start(
        test::builtFile(QStringLiteral(QORVI_BINARY)), test::builtFile(QStringLiteral(QORVI_TRADE_LOGIN_PROBE_LIBRARY)),
        &error, [](host::PluginRegistry& plugins) {
          // The password fields ask the real X keyboard about Caps Lock.
          KeylampPlugin::registerWithRegistrar(plugins.registrarForPlugin(QStringLiteral("KeylampPlugin")));
        });
    if (!started) std::fprintf(stderr, "main window not started: %s\n", qPrintable(error));
  }
  static void TearDownTestSuite() {
    if (!started) return;
    MainWindowApp::closeSubWindows();
    // The sign-in's follow-up requests (after-login checks, the account's
    // assets) end before the application object goes: a request still
    // queued then would be resumed from its teardown.
    QTest::qWait(2000);
    test::drainEvents();
  }
  void SetUp() override {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) GTEST_SKIP() << "runs under Xvfb only";
    if (!test::haveXdotool()) GTEST_SKIP() << "needs xdotool";
    ASSERT_TRUE(started);
    setCapsLock(false);
  }
  void TearDown() override { setCapsLock(false); }

  static void setCapsLock(bool on) {
    if (KeylampPlugin::capsLockOn() != on) xdotool({QStringLiteral("key"), QStringLiteral("Caps_Lock")});
    ASSERT_TRUE(waitUntil([&] { return KeylampPlugin::capsLockOn() == on; }, 5000));
  }
  static QString mainWindow() { return QString::number(MainWindowApp::view().window()->winId()); }
  // No window manager here: the keyboard comes to the main window as a
  // desktop's would give it.
  static bool focusMain() {
    QWidget* window = MainWindowApp::view().window();
    if (QApplication::activeWindow() == window) return true;
    window->activateWindow();
    return xdotool({QStringLiteral("windowraise"), mainWindow()}) &&
           xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), mainWindow()});
  }
  static bool keys(const QStringList& names) {
    const bool ok = focusMain() &&
                    xdotool(QStringList{QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("60")} + names);
    test::drainEvents();
    return ok;
  }
  static bool type(const QString& text) {
    const bool ok = focusMain() && xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("60"), text});
    test::drainEvents();
    return ok;
  }
  static bool click(QWidget* widget, QPoint at) {
    const QPoint global = widget->mapToGlobal(at);
    const bool ok = xdotool({QStringLiteral("mousemove"), QStringLiteral("--sync"), QString::number(global.x()),
                             QString::number(global.y())});
    QThread::msleep(100);
    test::drainEvents();
    const bool clicked = ok && xdotool({QStringLiteral("click"), QStringLiteral("1")});
    test::drainEvents();
    return clicked;
  }
  static bool click(QWidget* widget) { return click(widget, widget->rect().center()); }
  // The widget the window's keys go to is `w` or inside it. Without a window
  // manager the X server may give the window its keys without Qt ever
  // calling it active: the window's own focus widget is what takes them.
  static bool focusIn(const QWidget* w) {
    const QWidget* focused = QApplication::focusWidget();
    if (focused == nullptr) focused = w->window()->focusWidget();
    return focused != nullptr && (focused == w || w->isAncestorOf(focused));
  }

  static inline bool started = false;
};

TEST_F(TradeLoginX11Test, TheSideBarEntrySignsANewAccountInWithKeysCapsLockAndTheOutboxCode) {
  ASSERT_TRUE(MainWindowApp::signIn());
  // The account exists at the broker but is new to this user's device: a
  // second factor by SMS, then the bind signs it in.
  sim::UserBook::BookAccount account;
  account.accountNo = kTradeLoginAccount;
  account.alias = QStringLiteral("alias-") + kTradeLoginAccount;
  account.password = kTradeLoginPassword;
  account.newDevice = true;
  MainWindowApp::users().user(MainWindowApp::kMobile)->accounts.append(account);

  auto* entry = MainWindowApp::view().findChild<module::main::LogoutWidget*>();
  ASSERT_NE(entry, nullptr);
  ASSERT_TRUE(waitUntil([&] { return entry->isVisible(); }, kTradeLoginStartTimeoutMs));
  ASSERT_EQ(entry->mode(), module::main::LogoutWidget::Mode::bind);
  ASSERT_TRUE(click(entry));

  TradeLoginContainer* dialog = nullptr;
  ASSERT_TRUE(waitUntil([&] {
    dialog = MainWindowApp::view().findChild<TradeLoginContainer*>();
    return dialog != nullptr && dialog->isVisible();
  }, kTradeLoginStartTimeoutMs)) << "the side bar's entry opened no dialog";
  auto* page = qobject_cast<AccountPasswordPage*>(dialog->page()->current());
  ASSERT_NE(page, nullptr);
  module::user_account::TradeLoginViewModel& vm = dialog->viewModel();
  ASSERT_TRUE(page->accountEdit()->isEnabled());
  ASSERT_TRUE(focusMain());
  // The user clicks into the account field when it does not hold the keys yet.
  if (!waitUntil([&] { return focusIn(page->accountEdit()); }, 2000)) {
    std::fprintf(stderr, "the account field took the keys only after a click (window focus: %s)\n",
                 page->window()->focusWidget() ? page->window()->focusWidget()->metaObject()->className() : "none");
    ASSERT_TRUE(click(page->accountEdit()));
  }
  ASSERT_TRUE(waitUntil([&] { return focusIn(page->accountEdit()); }))
      << "the account field has no focus; window focus "
      << (page->window()->focusWidget() ? page->window()->focusWidget()->metaObject()->className() : "none");

  // Account, Tab, password.
  ASSERT_TRUE(type(kTradeLoginAccount));
  ASSERT_TRUE(waitUntil([&] { return vm.accountNo() == kTradeLoginAccount; })) << vm.accountNo().toStdString();
  ASSERT_TRUE(keys({QStringLiteral("Tab")}));
  ASSERT_TRUE(waitUntil([&] { return focusIn(page->passwordEdit()); })) << "Tab did not reach the password";
  ASSERT_TRUE(type(kTradeLoginPassword));
  ASSERT_TRUE(waitUntil([&] { return vm.password() == kTradeLoginPassword; }));
  EXPECT_EQ(page->passwordEdit()->echoMode(), QLineEdit::Password);

  // Caps Lock on: the warning; the password shown: no warning.
  EXPECT_FALSE(page->capsLockMark()->isVisible());
  ASSERT_TRUE(keys({QStringLiteral("Caps_Lock")}));
  EXPECT_TRUE(waitUntil([&] { return vm.capsLockOn() && page->capsLockMark()->isVisible(); }, 5000))
      << "Caps Lock on shows no warning";
  ASSERT_TRUE(click(page->eye()));
  ASSERT_TRUE(waitUntil([&] { return vm.passwordVisible(); })) << "the eye did not show the password";
  EXPECT_EQ(page->passwordEdit()->echoMode(), QLineEdit::Normal);
  EXPECT_FALSE(page->capsLockMark()->isVisible()) << "the warning stays while the password shows";
  ASSERT_TRUE(click(page->eye()));
  ASSERT_TRUE(waitUntil([&] { return !vm.passwordVisible(); }));
  ASSERT_TRUE(keys({QStringLiteral("Caps_Lock")}));
  ASSERT_TRUE(waitUntil([&] { return !KeylampPlugin::capsLockOn() && !page->capsLockMark()->isVisible(); }, 5000));
  ASSERT_TRUE(focusIn(page->passwordEdit()));

  // Tab, Enter ticks the agreement; Tab, Enter presses the button.
  EXPECT_FALSE(vm.agreementChecked());
  EXPECT_FALSE(vm.loginEnabled());
  ASSERT_TRUE(keys({QStringLiteral("Tab")}));
  ASSERT_TRUE(waitUntil([&] { return focusIn(page->agreement()); })) << "Tab did not reach the agreement";
  ASSERT_TRUE(keys({QStringLiteral("Return")}));
  ASSERT_TRUE(waitUntil([&] { return vm.agreementChecked(); })) << "Enter did not tick the agreement";
  EXPECT_TRUE(page->agreement()->checked());
  ASSERT_TRUE(waitUntil([&] { return vm.loginEnabled(); }));
  ASSERT_TRUE(keys({QStringLiteral("Tab")}));
  ASSERT_TRUE(waitUntil([&] { return focusIn(page->loginButton()); })) << "Tab did not reach the button";
  ASSERT_TRUE(keys({QStringLiteral("Return")}));

  // The new device: the captcha, then the SMS code of the bind.
  module::Captcha* captcha = nullptr;
  ASSERT_TRUE(waitUntil([&] {
    captcha = MainWindowApp::view().findChild<module::Captcha*>();
    return (captcha != nullptr && captcha->isVisible() && !captcha->model()->captchaId().isEmpty() &&
            !captcha->model()->isLoading()) ||
           vm.state() == core::TradeLoginState::smsCode;
  }, kTradeLoginStartTimeoutMs)) << "no captcha and no code step; error line: " << vm.errorText().toStdString();
  if (vm.state() != core::TradeLoginState::smsCode) {
    ASSERT_TRUE(click(captcha->codeField()->lineEdit()));
    ASSERT_TRUE(waitUntil([&] { return focusIn(captcha->codeField()->lineEdit()); }));
    ASSERT_TRUE(type(MainWindowApp::sim().captchas().lastCode()));
    ASSERT_TRUE(keys({QStringLiteral("Return")}));
  }
  ASSERT_TRUE(waitUntil([&] { return vm.state() == core::TradeLoginState::smsCode; }, kTradeLoginStartTimeoutMs))
      << vm.errorText().toStdString();
  auto* sms = qobject_cast<SmsCodePage*>(dialog->page()->current());
  ASSERT_NE(sms, nullptr);
  ASSERT_FALSE(MainWindowApp::sim().sms().outbox().isEmpty());
  const sim::SmsBook::Sms sent = MainWindowApp::sim().sms().outbox().back();
  EXPECT_EQ(sent.eventCode, QStringLiteral("ACCOUNT.CAPTCHA.BIND"));
  EXPECT_EQ(sent.accountNo, kTradeLoginAccount);
  ASSERT_TRUE(waitUntil([&] { return focusIn(sms->codeEdit()); })) << "the code field has no focus";
  ASSERT_TRUE(type(sent.code));
  ASSERT_TRUE(keys({QStringLiteral("Return")}));

  // Signed in, and the dialog is gone.
  QPointer<TradeLoginContainer> closing(dialog);
  EXPECT_TRUE(waitUntil([&] { return closing.isNull() || !closing->isVisible(); }, kTradeLoginStartTimeoutMs))
      << "the dialog stayed; error line: " << (closing ? closing->viewModel().errorText().toStdString() : "");
  AccountManager& accounts = AccountManager::shared();
  ASSERT_TRUE(waitUntil([&] { return accounts.isAccountLogin(); }, kTradeLoginStartTimeoutMs));
  EXPECT_EQ(accounts.account()->accountNo, kTradeLoginAccount);
  EXPECT_TRUE(waitUntil([&] { return entry->mode() == module::main::LogoutWidget::Mode::logout; }));
}

}  // namespace
