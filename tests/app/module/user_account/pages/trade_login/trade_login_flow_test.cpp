// The trade sign-in dialog against the simulated broker: each sign-in answer
// and where it leads, the SMS second factor of a new device, the forced
// change of the initial password end to end, the dialog's results and the
// trade-password check.
#include "trade_login_fixture.h"

#include "app/core/events/events.h"
#include "app/core/utils/app_utils.h"
#include "app/module/launch_manager/after_account_login_popup_manager.h"
#include "app/providers/l10n/l10n.h"
#include "app/providers/l10n/l10n_provider.h"
#include "app/widgets/loading/loading_controller.h"
#include "clock/fake_clock.h"
#include "app_core/log/qorv_log.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

namespace qorvi::module::user_account::test {
namespace {

using providers::AccountManager;
using sim::HttpReply;

class TradeLoginFlow : public TradeLoginFixture {};

TEST_F(TradeLoginFlow, EachSignInAnswerLeadsToItsStepLineOrClose) {
  const QString abnormal = l10n::L10nHelper::l10n().trade_login_abnormal_message();
  struct Case {
    const char* name;
    std::optional<HttpReply> reply;  // none: the book's own answer
    bool firstLogin;
    TradeLoginState state;
    QString error;
    bool closes;
  };
  const Case cases[] = {
      {"required2FA false", std::nullopt, false, TradeLoginState::accountLogin, QString(), true},
      {"2FA without cache id", HttpReply::success({{"required2FA", true}}), false, TradeLoginState::accountLogin,
       QStringLiteral("登录失败"), false},
      {"no 2FA flag, no cache id", HttpReply::success(Json::object()), false, TradeLoginState::accountLogin,
       QStringLiteral("登录失败"), false},
      {"30001", HttpReply::failure(QStringLiteral("30001"), QStringLiteral("账户或密码错误")), false,
       TradeLoginState::accountLogin, QStringLiteral("账户或密码错误"), false},
      {"49999", HttpReply::failure(QStringLiteral("49999"), QStringLiteral("x")), false, TradeLoginState::accountLogin,
       abnormal + QStringLiteral("(49999)"), false},
      {"30002 without a message", HttpReply::failure(QStringLiteral("30002"), QString()), false,
       TradeLoginState::accountLogin, QStringLiteral("登录失败"), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.reply) sim->enqueue(QStringLiteral("/account/signIn/v2"), *c.reply);
    Opened o = open(withAccount(kA1));
    ASSERT_NE(o.container, nullptr);
    EXPECT_EQ(o.vm().state(), TradeLoginState::accountLogin);
    EXPECT_FALSE(o.vm().accountEditable());
    signIn(o, QStringLiteral("pw-") + kA1);
    if (c.closes) {
      ASSERT_TRUE(qorvi::test::waitUntil([&] { return o.outcome->done; }))
          << o.vm().errorText().toStdString() << " " << utils::enumName(o.vm().state());
      EXPECT_FALSE(o.outcome->value->isValid()) << "a sign-in yields no value";
      EXPECT_TRUE(AccountManager::shared().isAccountLogin());
      EXPECT_EQ(AccountManager::shared().account()->accountNo, kA1);
      AccountManager::shared().handleSessionInvalid(kA1);
      continue;
    }
    ASSERT_TRUE(qorvi::test::waitUntil([&] { return !o.vm().loggingIn() && !o.vm().errorText().isEmpty(); }));
    EXPECT_EQ(o.vm().state(), c.state);
    EXPECT_EQ(o.vm().errorText(), c.error);
    EXPECT_EQ(o.page<AccountPasswordPage>()->errorLine()->text(), c.error);
    EXPECT_FALSE(o.outcome->done);
    o.container->window();
    ui::DesktopDialogControl::of(o.container)->dialog()->pop(false);
    ASSERT_TRUE(qorvi::test::waitUntil([&] { return o.outcome->done; }));
  }
}

TEST_F(TradeLoginFlow, ANewDeviceSignsInWithTheOutboxCodeAndRunsTheAfterLoginSteps) {
  // A2 is signed in first: the new sign-in signs it out.
  ASSERT_TRUE(async::blockingWait(AccountManager::shared().login(kA2, QStringLiteral("pw-") + kA2)).isSuccess());
  book->account(kA1)->newDevice = true;
  QStringList steps;
  module::AfterAccountLoginPopupManager::reset();
  module::AfterAccountLoginPopupManager::addStep([&steps]() -> QCoro::Task<void> { steps << "declaration"; co_return; });
  module::AfterAccountLoginPopupManager::addStep([&steps]() -> QCoro::Task<void> { steps << "bcan"; co_return; });
  module::AfterAccountLoginPopupManager::addStep([&steps]() -> QCoro::Task<void> { steps << "crpq"; co_return; });
  AccountManager::hooks().showAfterAccountLoginDialog = [] {
    return module::AfterAccountLoginPopupManager::showAfterAccountLoginDialog();
  };
  std::vector<bool> statusEvents;
  auto sub = AppUtils::instance().eventBus().on<events::TradeAccountStatusChangedEvent>(
      [&](const events::TradeAccountStatusChangedEvent& e) { statusEvents.push_back(e.isLogin); });

  Opened o = open(withAccount(kA1));
  signIn(o, QStringLiteral("pw-") + kA1);
  passCaptcha();
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return o.vm().state() == TradeLoginState::smsCode; }));
  EXPECT_TRUE(o.vm().bindMode());
  EXPECT_EQ(o.vm().countdown(), 60);
  ASSERT_FALSE(sim->sms().outbox().isEmpty());
  const sim::SmsBook::Sms sms = sim->sms().outbox().back();
  EXPECT_EQ(sms.eventCode, QStringLiteral("ACCOUNT.CAPTCHA.BIND"));
  EXPECT_EQ(sms.accountNo, kA1);
  EXPECT_EQ(o.vm().smsCaptchaId(), sms.smsCaptchaId);
  auto* page = o.page<SmsCodePage>();
  ASSERT_NE(page, nullptr);
  EXPECT_TRUE(page->sentToLine().contains(o.vm().phoneNum()));
  // A wrong code: the line says so and the page stays.
  QTest::keyClicks(page->codeEdit(), QStringLiteral("000000"));
  QTest::keyClick(page->codeEdit(), Qt::Key_Return);
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return !o.vm().verifying() && !o.vm().errorText().isEmpty(); }));
  EXPECT_EQ(o.vm().errorText(), QStringLiteral("登录失败"));
  page->codeEdit()->clear();
  o.vm().setSmsCaptcha(QString());
  QTest::keyClicks(page->codeEdit(), sms.code);
  QTest::keyClick(page->codeEdit(), Qt::Key_Return);
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return o.outcome->done; }, 20000));
  EXPECT_FALSE(o.outcome->value->isValid());
  AccountManager& accounts = AccountManager::shared();
  EXPECT_EQ(accounts.account()->accountNo, kA1);
  EXPECT_TRUE(accounts.isAccountLogin());
  EXPECT_FALSE(accounts.getAccount(kA2)->isLogin());
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return module::AfterAccountLoginPopupManager::isFlowCompleted(); }));
  EXPECT_EQ(steps, (QStringList{"declaration", "bcan", "crpq"}));
  QCoreApplication::processEvents();
  EXPECT_NE(std::find(statusEvents.begin(), statusEvents.end(), true), statusEvents.end());
}

TEST_F(TradeLoginFlow, NoLogLineOfAWholeSignInHoldsThePasswordTheCodeOrTheSession) {
  QStringList lines;
  app_core::Logger& logger = app_core::QORVLog::logger();
  logger.setFilter([](app_core::LogLevel) { return true; });
  logger.setOutput([&lines](app_core::LogLevel, const QString& line) { lines << line; });
  book->account(kA1)->newDevice = true;
  const QString password = QStringLiteral("pw-") + kA1;
  Opened o = open(withAccount(kA1));
  signIn(o, password);
  passCaptcha();
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return o.vm().state() == TradeLoginState::smsCode; }));
  const QString code = sim->sms().outbox().back().code;
  QTest::keyClicks(o.page<SmsCodePage>()->codeEdit(), code);
  QTest::keyClick(o.page<SmsCodePage>()->codeEdit(), Qt::Key_Return);
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return o.outcome->done; }, 20000));
  logger.reset();
  const QString session = book->account(kA1)->tradeSession;
  ASSERT_FALSE(session.isEmpty());
  // The requests of the sign-in were logged: the check below looks at real lines.
  EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const QString& l) { return l.contains(u"signIn"); }));
  for (const QString& line : lines) {
    EXPECT_FALSE(line.contains(password)) << line.toStdString();
    EXPECT_FALSE(line.contains(code)) << line.toStdString();
    EXPECT_FALSE(line.contains(session)) << line.toStdString();
  }
}

TEST_F(TradeLoginFlow, TheTradeLoginGateIsTrueAfterAPasswordSignInAndFalseForTheCloseIcon) {
  AccountManager::hooks().invokeAction = [this](QString, QVariantMap arguments) {
    return TradeLoginAction::show(home, std::move(arguments));
  };
  // Closed by its icon: false.
  auto closed = qorvi::test::start(AccountManager::tradeLogin(AccountManager::shared().getAccount(kA1)));
  QPointer<TradeLoginContainer> container;
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return (container = window.findChild<TradeLoginContainer*>()) != nullptr; }));
  ui::DesktopDialogControl::of(container.data())->dialog()->pop(false);
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return closed->done; }));
  EXPECT_FALSE(*closed->value);
  // Signed in with the password: true, though the dialog gives no value.
  auto gate = qorvi::test::start(AccountManager::tradeLogin(AccountManager::shared().getAccount(kA1)));
  TradeLoginContainer* next = nullptr;
  ASSERT_TRUE(qorvi::test::waitUntil([&] {
    for (TradeLoginContainer* c : window.findChildren<TradeLoginContainer*>()) {
      if (c != container && c->isVisible()) next = c;
    }
    return next != nullptr;
  }));
  Opened o;
  o.container = next;
  signIn(o, QStringLiteral("pw-") + kA1);
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return gate->done; }));
  EXPECT_TRUE(*gate->value);
  AccountManager::hooks().invokeAction = {};
}

TEST(TradeLoginAcrossWindows, TheSubWindowsMessageAndAnswerCarryNoCredential) {
  auto account = std::make_shared<providers::Account>();
  account->accountNo = kA1;
  account->tradeSession = QStringLiteral("TS-secret");
  account->secretKey = QStringLiteral("KEY-secret");
  const QVariantMap arguments{{QStringLiteral("account"), QVariant::fromValue(account)},
                              {QStringLiteral("state"), QVariant::fromValue(TradeLoginState::trade2FA)},
                              {QStringLiteral("size"), QSize(344, 245)}};
  const Json message = TradeLoginAction::request(arguments);
  EXPECT_EQ(message, (Json{{"accountNo", kA1.toStdString()}, {"state", "trade2FA"},
                           {"size", {{"width", 344}, {"height", 245}}}}));
  const QVariantMap read = TradeLoginAction::argumentsOf(message);
  EXPECT_EQ(read.value(QStringLiteral("state")).value<TradeLoginState>(), TradeLoginState::trade2FA);
  EXPECT_EQ(read.value(QStringLiteral("size")).toSize(), QSize(344, 245));
  EXPECT_EQ(read.value(QStringLiteral("account")).value<providers::AccountPtr>()->accountNo, kA1);
  // Hostile or empty messages give the default dialog.
  EXPECT_TRUE(TradeLoginAction::argumentsOf(Json("x")).isEmpty());
  EXPECT_TRUE(TradeLoginAction::argumentsOf(Json{{"state", "nope"}, {"size", {{"width", -1}, {"height", 9}}}}).isEmpty());
  // Only the outcome comes back.
  EXPECT_EQ(TradeLoginAction::answerOf(QVariant()), Json(nullptr));
  EXPECT_EQ(TradeLoginAction::answerOf(QVariant(true)), Json(true));
  EXPECT_EQ(TradeLoginAction::answerOf(QVariant(QStringLiteral("TS-secret"))), Json(nullptr));
  EXPECT_FALSE(TradeLoginAction::resultOf(Json(nullptr)).isValid());
  EXPECT_EQ(TradeLoginAction::resultOf(Json(false)), QVariant(false));
  EXPECT_FALSE(TradeLoginAction::resultOf(Json{{"tradeSession", "x"}}).isValid());
}

TEST_F(TradeLoginFlow, TheFirstLoginChangeRunsEndToEndAndAResendKeepsTheFirstEvent) {
  clock::FakeClock clock(qorvi::test::now());
  clock::ScopedDefaultClock scoped(clock);
  sim::UserBook::BookAccount* account = book->account(kA1);
  account->firstLogin = true;
  account->newDevice = true;  // the change wins over the second factor
  Opened o = open(withAccount(kA1));
  signIn(o, QStringLiteral("pw-") + kA1);
  passCaptcha();
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return o.vm().state() == TradeLoginState::smsCode; }));
  EXPECT_FALSE(o.vm().bindMode());
  EXPECT_EQ(sim->sms().outbox().back().eventCode, QStringLiteral("ACCOUNT.CAPTCHA.SIGNIN"));

  // No resend while the countdown runs; after 60 ticks it reads "Resend".
  const qsizetype sent = sim->sms().outbox().size();
  (void)async::blockingWait(o.vm().resendSmsCode(home));
  EXPECT_EQ(sim->sms().outbox().size(), sent);
  clock.advance(std::chrono::seconds(60));
  EXPECT_EQ(o.vm().countdown(), 0);
  EXPECT_EQ(o.vm().getVerifyString(), l10n::L10nHelper::l10n().login_userLoginSmsReSend());
  auto resent = qorvi::test::start(o.vm().resendSmsCode(home));
  ASSERT_NE(openCaptcha(), nullptr);
  // A second press while that resend is under way asks for nothing more.
  auto pressedAgain = qorvi::test::start(o.vm().resendSmsCode(home));
  QTest::qWait(200);
  EXPECT_EQ(window.findChildren<Captcha*>().size(), 1);
  passCaptcha();
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return pressedAgain->done; }));
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return resent->done; }));
  ASSERT_EQ(sim->sms().outbox().size(), sent + 1);
  const sim::SmsBook::Sms code = sim->sms().outbox().back();
  EXPECT_EQ(code.eventCode, QStringLiteral("ACCOUNT.CAPTCHA.SIGNIN")) << "a resend keeps the first send's event";
  EXPECT_EQ(o.vm().countdown(), 60);

  auto* smsPage = o.page<SmsCodePage>();
  QTest::keyClicks(smsPage->codeEdit(), code.code);
  QTest::keyClick(smsPage->codeEdit(), Qt::Key_Return);
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return o.vm().state() == TradeLoginState::beforeResetPasswordPrompt; }));
  EXPECT_EQ(o.container->page()->title(), l10n::L10nHelper::l10n().account_safe_tips());
  o.page<ResetPasswordPrompt>()->button()->press();
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return o.vm().state() == TradeLoginState::resetPasswordPrompt; }));
  auto* form = o.page<ResetPasswordPage>();
  QTest::keyClicks(form->newPasswordEdit(), QStringLiteral("Abc12345"));
  QTest::keyClicks(form->confirmEdit(), QStringLiteral("Abc12345"));
  ASSERT_TRUE(o.vm().resetPasswordValid());
  // Two presses before the answer send one change.
  form->submitButton()->press();
  form->submitButton()->press();
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return o.vm().state() == TradeLoginState::afterResetPasswordPrompt; }));
  const auto changes = sim->requests(QStringLiteral("/account/changePwdFirstLogin"));
  ASSERT_EQ(changes.size(), 1);
  const Json body = *changes.front().json();
  std::vector<std::string> keys;
  for (auto it = body.begin(); it != body.end(); ++it) keys.push_back(it.key());
  EXPECT_EQ(keys, (std::vector<std::string>{"newPassword", "oldPassword", "signInCacheId", "smsCaptcha", "smsCaptchaId"}));
  EXPECT_TRUE(body["smsCaptchaId"].is_number_integer());
  EXPECT_FALSE(changes.front().hasHeader("Trade-Session"));
  ASSERT_EQ(book->changedPasswords().size(), 2);
  EXPECT_TRUE(book->changedPasswords()[0].startsWith(u"Abc12345"));
  EXPECT_TRUE(book->changedPasswords()[1].startsWith(QStringLiteral("pw-") + kA1));
  EXPECT_EQ(account->password, QStringLiteral("Abc12345"));
  EXPECT_FALSE(account->firstLogin);

  // Back to the account page with the password cleared; the new one signs in.
  o.page<ResetPasswordPrompt>()->button()->press();
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return o.vm().state() == TradeLoginState::accountLogin; }));
  EXPECT_TRUE(o.vm().password().isEmpty());
  account->newDevice = false;
  signIn(o, QStringLiteral("Abc12345"));
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return o.outcome->done; }));
  EXPECT_TRUE(AccountManager::shared().isAccountLogin());
}

TEST_F(TradeLoginFlow, TheTradePasswordCheckYieldsTrueOnlyWhenPassedAndSignsOutOn30028) {
  ASSERT_TRUE(async::blockingWait(AccountManager::shared().login(kA1, QStringLiteral("pw-") + kA1)).isSuccess());
  QVariantMap arguments = withAccount(kA1);
  arguments.insert(QStringLiteral("state"), QVariant::fromValue(TradeLoginState::trade2FA));
  arguments.insert(QStringLiteral("size"), QSize(344, 245));

  // Passed: true.
  Opened o = open(arguments);
  ASSERT_NE(o.page<Trade2FAPage>(), nullptr);
  EXPECT_EQ(ui::DesktopDialogControl::of(o.container)->dialog()->size(), QSize(344, 245));
  EXPECT_EQ(o.container->page()->title(), l10n::L10nHelper::l10n().login_tradeLoginCertification());
  QTest::keyClicks(o.page<Trade2FAPage>()->passwordEdit(), QStringLiteral("pw-") + kA1);
  EXPECT_TRUE(o.vm().loginEnabled()) << "no agreement tick on the check";
  async::spawn(o.vm().trade2FA(home));
  async::spawn(o.vm().trade2FA(home));  // a second press while in flight sends nothing
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return o.outcome->done; }));
  EXPECT_EQ(o.outcome->value->typeId(), QMetaType::Bool);
  EXPECT_TRUE(o.outcome->value->toBool());
  EXPECT_EQ(book->decryptedPasswords().size(), 2);

  // "30028": signed out, the toast, the dialog stays.
  book->account(kA1)->nextSignInCodes << QStringLiteral("30028");
  Opened failed = open(arguments);
  QTest::keyClicks(failed.page<Trade2FAPage>()->passwordEdit(), QStringLiteral("pw-") + kA1);
  async::spawn(failed.vm().trade2FA(home));
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return !AccountManager::shared().isAccountLogin(); }));
  EXPECT_TRUE(qorvi::test::waitUntil([&] {
    return statuses.contains(l10n::L10nHelper::l10n().account_2faLogin_with_deal_password_fail());
  }));
  EXPECT_FALSE(failed.outcome->done);
  // The close icon: false.
  ui::DesktopDialogControl::of(failed.container)->dialog()->pop(false);
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return failed.outcome->done; }));
  EXPECT_EQ(failed.outcome->value->typeId(), QMetaType::Bool);
  EXPECT_FALSE(failed.outcome->value->toBool());
}

TEST_F(TradeLoginFlow, TheActionOpensTheDefaultSizeAndTheStepForTheArguments) {
  struct Case {
    const char* name;
    QVariantMap arguments;
    TradeLoginState state;
    QSize size;
  };
  QVariantMap bind{{QStringLiteral("state"), QVariant::fromValue(TradeLoginState::accountLogin)}};
  QVariantMap sized = withAccount(kA2);
  sized.insert(QStringLiteral("size"), QSize(400, 320));
  auto empty = std::make_shared<providers::Account>();
  const Case cases[] = {
      {"nothing", {}, TradeLoginState::noAccount, QSize(344, 300)},
      {"bind", bind, TradeLoginState::accountLogin, QSize(344, 300)},
      {"account and size", sized, TradeLoginState::accountLogin, QSize(400, 320)},
      {"account without number", {{QStringLiteral("account"), QVariant::fromValue(empty)}},
       TradeLoginState::accountLogin, QSize(344, 300)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Opened o = open(c.arguments);
    ASSERT_NE(o.container, nullptr);
    EXPECT_EQ(o.vm().state(), c.state);
    ui::DesktopDialog* dialog = ui::DesktopDialogControl::of(o.container)->dialog();
    EXPECT_EQ(dialog->size(), c.size);
    EXPECT_EQ(dialog->titleBar(), nullptr) << "no title bar";
    if (c.state == TradeLoginState::accountLogin) {
      auto* page = o.page<AccountPasswordPage>();
      const bool editable = !c.arguments.contains(QStringLiteral("account")) || o.vm().accountNo().isEmpty();
      EXPECT_EQ(page->accountEdit()->isEnabled(), editable);
      QLineEdit* first = editable ? page->accountEdit() : page->passwordEdit();
      // Focus arrives with the dialog's activation, which a loaded machine delivers late.
      EXPECT_TRUE(qorvi::test::waitUntil([first] { return first->hasFocus(); }, 5000));
    }
    dialog->pop(false);
    ASSERT_TRUE(qorvi::test::waitUntil([&] { return o.outcome->done; }));
  }
  // A "size" that is no size fails the action; no dialog opens.
  for (const QVariant& bad : {QVariant(QStringLiteral("344x300")), QVariant(QSize(0, 300)), QVariant(QSizeF(qInf(), 9))}) {
    SCOPED_TRACE(bad.toString().toStdString());
    EXPECT_THROW(async::blockingWait(TradeLoginAction::show(home, {{QStringLiteral("size"), bad}})), std::invalid_argument);
  }
  qorvi::test::drainEvents();
  for (TradeLoginContainer* c : window.findChildren<TradeLoginContainer*>()) EXPECT_FALSE(c->isVisible());
}

}  // namespace
}  // namespace qorvi::module::user_account::test
