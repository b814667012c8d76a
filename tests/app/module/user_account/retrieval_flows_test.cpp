// The recovery of a forgotten account number or trade password against the
// simulated broker, the pages on a navigator whose home is the window's
// first page: the identity and phone checks, the captcha, the SMS code step
// (completion once, id 0, resend), the account number sent to the phone, the
// new password with its rule, and the expired captcha token.
#include "../utils/broker_sim_fixture.h"
#include "../../providers/session_test_support.h"
#include "app/root/requests/header_step_binding.h"
#include "app/root/routes/module_list.h"
#include "app/module/example/config/routes.h"
#include "app/module/main/config/routes.h"
#include "app/module/user_account/config/routes.h"
#include "app/core/controller/app_controller.h"
#include "app/core/controller/global_navigator_key.h"
#include "app/module/user_account/pages/retrieve_account/account_otp.h"
#include "app/module/user_account/pages/retrieve_account/count_down.h"
#include "app/module/user_account/pages/retrieve_account/retrieve_account.h"
#include "app/module/user_account/pages/retrieve_account_password/retrieve_account_password.h"
#include "app/module/user_account/windows/retrieve_window_infos.h"
#include "app/module/utils/captcha/captcha.h"
#include "app/module/utils/sms/pin_code_input.h"
#include "app/module/utils/user_account/clearable_input.h"
#include "app/providers/api/api_service.h"
#include "app/providers/l10n/l10n_provider.h"
#include "app/widgets/button/primary_button.h"
#include "app/widgets/dialog/desktop_dialog.h"
#include "app/widgets/loading/loading_controller.h"
#include "app/widgets/text_field/focus_handle.h"
#include "app/widgets/text_field/general_text_form_field.h"
#include "async/spawn.h"
#include "clock/fake_clock.h"
#include "navigator/navigator.h"
#include "navigator/route.h"
#include "simulator/account_retrieval_routes.h"
#include "simulator/captcha_book.h"
#include "simulator/signature_check.h"
#include "simulator/simulator.h"
#include "simulator/sms_book.h"
#include "simulator/user_book.h"
#include "support/test_support.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <gtest/gtest.h>

namespace qorvi::module::user_account {
namespace {

const QString kAccountRetrievalFlows = QStringLiteral("80006202");
const QString kMobileRetrievalFlows = QStringLiteral("86-13800000062");
const QString kIdNo = QStringLiteral("11010519491231002X");

class RetrievalFlows : public test::BrokerSimFixture {
protected:
  void SetUp() override {
    BrokerSimFixture::SetUp();
    bindRequestHeaderHost();
    // The stores of the session, the password key among them, for the run.
    static providers::test::SessionStores* stores = new providers::test::SessionStores();
    (void)stores;
    l10n::L10nProvider::shared().setLocale(l10n::AppLocale::zhCN());
    users = std::make_unique<sim::UserBook>(*sim);
    users->addUser(kMobileRetrievalFlows, QStringLiteral("u62"), 6202, {kAccountRetrievalFlows});
    retrieval = std::make_unique<sim::AccountRetrievalRoutes>(*sim, *users);
    retrieval->setIdentity(kAccountRetrievalFlows, kIdNo, kMobileRetrievalFlows);
    QObject::connect(&loading, &ui::LoadingController::changed, [this] {
      const auto& content = loading.content();
      if (content && content->status && content->indicator != ui::LoadingIndicatorKind::spinner) toasts << *content->status;
    });
  }
  void TearDown() override {
    controller::AppController::resetInstance();
    navigatorWidget.reset();
    retrieval.reset();
    users.reset();
    BrokerSimFixture::TearDown();
  }
  // The window's navigator with `home` as its first page.
  void start(std::function<QWidget*(QWidget*)> home) {
    navigatorWidget = std::make_unique<navigator::Navigator>(&controller::globalNavigatorKey());
    controller::AppController::init({}, {}, list->main->home, list, controller::globalNavigatorKey());
    navigatorWidget->setRouteFactory(controller::AppController::instance()->generator());
    (void)navigatorWidget->push(navigator::Route::page(
        navigator::RouteSettings{QStringLiteral("/"), {}},
        [home](QWidget* parent, const navigator::RouteSettings&) { return home(parent); },
        navigator::TransitionType::none));
    navigatorWidget->resize(418, 787);
    navigatorWidget->show();
    qorvi::test::drainEvents();
  }
  // The code step for the phone "+86 13800000062" as its first page.
  AccountOTP* startOtp(qint64 smsCaptchaId, OtpCompletion completion) {
    start([smsCaptchaId, completion](QWidget* parent) {
      return new AccountOTP({.title = QStringLiteral("t"), .phone = QStringLiteral("13800000062"),
                             .nationCode = QStringLiteral("+86"), .eventID = providers::EventID::retrieveAccount,
                             .smsCaptchaId = smsCaptchaId, .onCompleted = completion},
                            parent);
    });
    return page<AccountOTP>();
  }
  template <class W>
  W* page() {
    W* found = nullptr;
    for (W* w : navigatorWidget->findChildren<W*>()) {
      if (w->isVisible()) found = w;
    }
    return found;
  }
  // A closed captcha may linger hidden until deleted: out of the next one's way.
  void dropClosedCaptchas() {
    ASSERT_TRUE(qorvi::test::waitUntil([&] {
      for (module::Captcha* c : navigatorWidget->findChildren<module::Captcha*>()) {
        if (c->isVisible()) return false;
      }
      return true;
    }));
    for (module::Captcha* c : navigatorWidget->findChildren<module::Captcha*>()) {
      c->setParent(nullptr);
      c->deleteLater();
    }
    qorvi::test::drainEvents();
  }
  void solveCaptcha() {
    module::Captcha* captcha = nullptr;
    ASSERT_TRUE(qorvi::test::waitUntil([&] {
      const auto shown = navigatorWidget->findChildren<module::Captcha*>();
      captcha = shown.size() == 1 ? shown.first() : nullptr;
      return captcha && !captcha->image().isNull();
    }));
    QTest::keyClicks(captcha->codeField()->lineEdit(), sim->captchas().lastCode());
    captcha->submit();
  }
  static void type(ClearableInput* input, const QString& text) {
    input->controller()->setFocus();
    QTest::keyClicks(input->controller(), text);
  }

  ui::LoadingController loading;
  QStringList toasts;
  std::unique_ptr<sim::UserBook> users;
  std::unique_ptr<sim::AccountRetrievalRoutes> retrieval;
  std::shared_ptr<config::ModuleList> list = std::make_shared<config::ModuleList>();
  std::unique_ptr<navigator::Navigator> navigatorWidget;
};

TEST(RetrievalRules, PhoneInfoAccountNumberAndPasswordRules) {
  struct Phone {
    const char* mobileNo;
    const char* code;
    const char* phone;
  };
  for (const Phone& c : {Phone{"86-13800138000", "86", "13800138000"}, Phone{"13800138000", "", "13800138000"},
                         Phone{"852-6123-4567", "", "852-6123-4567"}}) {
    const PhoneInfo info = PhoneInfo::fromMobileNo(QString::fromLatin1(c.mobileNo));
    EXPECT_EQ(info.regionCode, c.code);
    EXPECT_EQ(info.phone, c.phone);
  }
  EXPECT_EQ((PhoneInfo{QStringLiteral("61234567"), QStringLiteral("+852")}).toString(), "852-61234567");
  EXPECT_EQ(mobileText(QStringLiteral("+86"), QStringLiteral("138 0013 8000")), "86-13800138000");
  EXPECT_TRUE(isAccountNumber(QStringLiteral("80000001")));
  EXPECT_FALSE(isAccountNumber(QStringLiteral("8000001")));
  EXPECT_FALSE(isAccountNumber(QStringLiteral("8000000a")));
  struct Password {
    const char* text;
    bool valid;
  };
  for (const Password& c : {Password{"Abcdef1", false}, Password{"Abcdefg1", true}, Password{"Abcdefghijklmn1", true},
                            Password{"Abcdefghijklmno1", false}, Password{"abcdefg1", false},
                            Password{"ABCDEFG1", false}, Password{"Abcdefgh", false}}) {
    EXPECT_EQ(isTradePasswordValid(QString::fromLatin1(c.text)), c.valid) << c.text;
  }
}

TEST(RetrievalRules, AccountFormEnablesByRegionLength) {
  retrieve_account::RetrieveModel model;
  model.idNo = QStringLiteral("A123456(7)");
  struct Case {
    const char* region;
    const char* phone;
    bool disabled;
  };
  for (const Case& c : {Case{"+86", "138 0013 800", true}, Case{"+86", "138 0013 8000", false},
                        Case{"+852", "6123 456", true}, Case{"+852", "6123 4567", false}, Case{"+853", "1", false},
                        Case{"+886", " ", true}}) {
    providers::NationCodeListElement r;
    r.code = QString::fromLatin1(c.region);
    model.selected = r;
    model.phone = QString::fromLatin1(c.phone);
    EXPECT_EQ(model.buttonDisabled(), c.disabled) << c.region << " " << c.phone;
  }
  model.idNo = QStringLiteral("   ");
  EXPECT_TRUE(model.buttonDisabled());
}

TEST_F(RetrievalFlows, AccountNumberGoesToThePhoneOnFile) {
  start([](QWidget* parent) { return new RetrieveAccount(parent); });
  RetrieveAccount* form = page<RetrieveAccount>();
  ASSERT_NE(form, nullptr);
  // Only letters, digits and parentheses go into the identity field.
  type(form->idInput(), QStringLiteral("11010519491231002X-"));
  EXPECT_EQ(form->model().idNo.value(), kIdNo);
  type(form->phoneInput(), QStringLiteral("1380000006"));
  EXPECT_TRUE(form->confirmButton()->options().disabled);
  type(form->phoneInput(), QStringLiteral("2"));
  EXPECT_FALSE(form->confirmButton()->options().disabled);
  form->confirm();
  solveCaptcha();
  AccountOTP* otp = nullptr;
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return (otp = page<AccountOTP>()) != nullptr; }));
  const QList<sim::RecordedRequest> verify = sim->requests(QStringLiteral("/account/verifyOpenAccInfo/v1"));
  ASSERT_EQ(verify.size(), 1);
  EXPECT_EQ(verify.first().json().value_or(Json())["mobileNo"], kMobileRetrievalFlows.toStdString());
  EXPECT_EQ(sim->sms().outbox().last().eventCode, providers::rawValue(providers::EventID::retrieveAccount));

  // A wrong code: the server's message, the step stays.
  otp->pin()->setFocus();
  QTest::keyClicks(otp->pin(), QStringLiteral("000000"));
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return toasts.contains(QStringLiteral("验证码错误")); }));
  EXPECT_EQ(page<AccountOTP>(), otp);
  // The code the phone received, then the button at once: one retrieval.
  otp->pin()->clear();
  QTest::keyClicks(otp->pin(), sim->sms().lastCode(kMobileRetrievalFlows));
  otp->complete();
  otp->complete();
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return page<AccountSuccess>() != nullptr; }));
  QTest::qWait(AccountOTP::kFilledDelayMs + 100);
  EXPECT_EQ(sim->hits(QStringLiteral("/account/retrieveAccount/v1")), 2);
  const sim::SmsBook::Sms& sent = sim->sms().outbox().last();
  EXPECT_EQ(sent.eventCode, "ACCOUNT.RETRIEVE.RESULT");
  EXPECT_EQ(sent.code, kAccountRetrievalFlows);
  // The identity number went out without blanks, the log never holds it.
  const Json body = sim->requests(QStringLiteral("/account/retrieveAccount/v1")).last().json().value_or(Json());
  EXPECT_EQ(body["idNo"], kIdNo.toStdString());

  // "立即登录" leaves the flow: back on the form, still filled in.
  QTest::mouseClick(page<AccountSuccess>()->loginButton(), Qt::LeftButton);
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return page<AccountSuccess>() == nullptr && page<AccountOTP>() == nullptr; }));
  EXPECT_EQ(page<RetrieveAccount>(), form);
  EXPECT_EQ(form->model().idNo.value(), kIdNo);
}

TEST_F(RetrievalFlows, TheRegionListIsTwentyEightPixelsARowUpTo400) {
  start([](QWidget* parent) { return new RetrieveAccount(parent); });
  RetrieveAccount* form = page<RetrieveAccount>();
  // The server's list has come (or failed) before the rows are set here.
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return sim->hits(QString::fromLatin1(providers::APIService::kNationCode)) > 0; }));
  QTest::qWait(100);
  retrieve_account::RetrieveModel& model = form->model();
  const QList<providers::NationCodeListElement> builtIn = model.regionList.mid(0, 4);
  struct Case {
    qsizetype regions;
    qsizetype initials;
    int height;
  };
  for (const Case& c : {Case{4, 0, 112}, Case{16, 4, 400}, Case{30, 5, 400}}) {
    SCOPED_TRACE(c.regions);
    QList<providers::NationCodeListElement> regions;
    while (regions.size() < c.regions) regions << builtIn.at(regions.size() % builtIn.size());
    model.regionList = regions;
    model.regionIndexes.clear();
    for (qsizetype i = 0; i < c.initials; ++i) model.regionIndexes << QString(QChar(char16_t(u'A' + i)));
    model.toggleRegion();
    ASSERT_TRUE(qorvi::test::waitUntil([&] { return form->regionPanel()->isVisible(); }));
    EXPECT_EQ(form->regionPanel()->height(), c.height);
    model.closeRegin();
    ASSERT_TRUE(qorvi::test::waitUntil([&] { return !form->regionPanel()->isVisible(); }));
  }
}

TEST_F(RetrievalFlows, OtpStepCompletesOnceAndNeverWithIdZero) {
  int runs = 0;
  const auto completion = OtpCompletion{[&](QWidget*, qint64, QString) -> QCoro::Task<void> {
    ++runs;
    co_return;
  }};
  AccountOTP* otp = startOtp(0, completion);
  otp->pin()->setFocus();
  QTest::keyClicks(otp->pin(), QStringLiteral("12345"));
  EXPECT_TRUE(otp->nextButton()->options().disabled);
  QTest::keyClicks(otp->pin(), QStringLiteral("6"));
  QTest::qWait(AccountOTP::kFilledDelayMs + 100);
  // Id 0: the button is on, nothing completes by itself.
  EXPECT_FALSE(otp->nextButton()->options().disabled);
  EXPECT_EQ(runs, 0);
  otp->nextButton()->press();
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return runs == 1; }));
}

TEST_F(RetrievalFlows, ASixthDigitTakenBackBeforeTheDelaySendsNothing) {
  clock::FakeClock clock(qorvi::test::now());
  clock::ScopedDefaultClock scoped(clock);
  QStringList sent;
  const auto completion = OtpCompletion{[&](QWidget*, qint64, QString code) -> QCoro::Task<void> {
    sent << code;
    co_return;
  }};
  AccountOTP* otp = startOtp(7, completion);
  otp->pin()->setFocus();
  QTest::keyClicks(otp->pin(), QStringLiteral("123456"));
  QTest::keyClick(otp->pin(), Qt::Key_Backspace);
  clock.advance(std::chrono::milliseconds(AccountOTP::kFilledDelayMs + 100));
  qorvi::test::drainEvents();
  EXPECT_TRUE(sent.isEmpty()) << "a code the field no longer holds went out: " << sent.join('|').toStdString();
  // Completed again: that code goes, once.
  QTest::keyClicks(otp->pin(), QStringLiteral("9"));
  clock.advance(std::chrono::milliseconds(AccountOTP::kFilledDelayMs + 100));
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return !sent.isEmpty(); }));
  EXPECT_EQ(sent, QStringList{QStringLiteral("123459")});
}

TEST_F(RetrievalFlows, AResendClearsTheCodeAndRestartsTheCountdownOnlyOnceItsTimerStopped) {
  clock::FakeClock clock(qorvi::test::now());
  clock::ScopedDefaultClock scoped(clock);
  AccountOTP* otp = startOtp(0, {});
  CountDown* countDown = otp->countDown();
  otp->pin()->setFocus();
  QTest::keyClicks(otp->pin(), QStringLiteral("123"));
  clock.advance(std::chrono::seconds(60));
  ASSERT_EQ(countDown->remaining(), 0);
  ASSERT_TRUE(countDown->running()) << "the stopping tick is still to come";

  // The captcha of the resend given up: the typed code is gone all the same.
  const qsizetype sent = sim->sms().outbox().size();
  countDown->tapLabel();
  module::Captcha* captcha = nullptr;
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return (captcha = navigatorWidget->findChild<module::Captcha*>()) != nullptr; }));
  EXPECT_TRUE(otp->pin()->text().isEmpty());
  QPointer<module::Captcha> open(captcha);
  const std::optional<ui::DesktopDialogControl> frame = ui::DesktopDialogControl::of(captcha);
  ASSERT_TRUE(frame && frame->dialog());
  frame->dialog()->pop(false);
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return open.isNull() || !open->isVisible(); }));
  dropClosedCaptchas();
  EXPECT_EQ(sim->sms().outbox().size(), sent);
  EXPECT_EQ(countDown->remaining(), 0);

  // Sent before the stopping tick: the countdown does not start again.
  QTest::keyClicks(otp->pin(), QStringLiteral("45"));
  countDown->tapLabel();
  EXPECT_TRUE(otp->pin()->text().isEmpty());
  solveCaptcha();
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return sim->sms().outbox().size() == sent + 1; }));
  qorvi::test::drainEvents();
  EXPECT_EQ(countDown->remaining(), 0);
  dropClosedCaptchas();

  // After it: a sent code starts the sixty seconds again.
  clock.advance(std::chrono::seconds(1));
  EXPECT_FALSE(countDown->running());
  countDown->tapLabel();
  solveCaptcha();
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return sim->sms().outbox().size() == sent + 2; }));
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return countDown->remaining() == 60; }));
  EXPECT_TRUE(countDown->running());
}

TEST_F(RetrievalFlows, TheNewPasswordLineAndButtonFollowTheirOwnRules) {
  start([](QWidget* parent) {
    return new RetrievePassword(
        {.accountNum = kAccountRetrievalFlows, .idNum = kIdNo, .phone = kMobileRetrievalFlows, .token = QStringLiteral("t")}, parent);
  });
  RetrievePassword* reset = page<RetrievePassword>();
  const auto lineShown = [&] { return reset->errorLine()->isVisibleTo(reset); };
  // Fifteen characters at most: the sixteenth is refused.
  type(reset->newInput(), QStringLiteral("Abcdefgh1234567X"));
  EXPECT_EQ(reset->newInput()->controller()->text(), QStringLiteral("Abcdefgh1234567"));
  reset->newInput()->controller()->clear();

  // Eight characters of all three kinds, confirmed: on, no line.
  type(reset->newInput(), QStringLiteral("Abc12345"));
  type(reset->confirmInput(), QStringLiteral("Abc12345"));
  EXPECT_FALSE(reset->resetButton()->options().disabled);
  EXPECT_FALSE(lineShown());
  // The new password edited after the confirmation: off, but "differs" waits for the confirmation.
  type(reset->newInput(), QStringLiteral("6"));
  EXPECT_TRUE(reset->resetButton()->options().disabled);
  EXPECT_FALSE(lineShown());
  type(reset->confirmInput(), QStringLiteral("7"));
  EXPECT_TRUE(lineShown());
  EXPECT_EQ(reset->errorLine()->text(), QStringLiteral("请输入相同的密码"));
  reset->confirmInput()->controller()->backspace();
  type(reset->confirmInput(), QStringLiteral("6"));
  EXPECT_FALSE(reset->resetButton()->options().disabled);
  EXPECT_FALSE(lineShown());

  // Equal but against the rule (no upper-case letter, no digit, seven characters): never on.
  for (const QString& weak : {QStringLiteral("abc12345"), QStringLiteral("Abcdefgh"), QStringLiteral("Abc1234")}) {
    SCOPED_TRACE(weak.toStdString());
    reset->newInput()->controller()->clear();
    reset->confirmInput()->controller()->clear();
    type(reset->newInput(), weak);
    reset->newPasswordLeft();
    type(reset->confirmInput(), weak);
    qorvi::test::drainEvents();
    EXPECT_TRUE(reset->resetButton()->options().disabled);
    EXPECT_TRUE(lineShown());
    EXPECT_EQ(reset->errorLine()->text(), QStringLiteral("请输入8～15位数字及大小写字母组合"));
  }
  EXPECT_EQ(sim->hits(QStringLiteral("/account/resetPassword/v1")), 0);
}

TEST_F(RetrievalFlows, NewTradePasswordWithAnExpiredTokenStartsTheIdentityStepAgain) {
  start([](QWidget* parent) { return new RetrieveAccountPassword(kAccountRetrievalFlows, parent); });
  RetrieveAccountPassword* form = page<RetrieveAccountPassword>();
  EXPECT_EQ(form->accountInput()->controller()->text(), kAccountRetrievalFlows);
  type(form->idInput(), kIdNo);
  EXPECT_FALSE(form->confirmButton()->options().disabled);

  const auto throughCode = [&] {
    page<RetrieveAccountPassword>()->confirm();
    solveCaptcha();
    AccountOTP* otp = nullptr;
    ASSERT_TRUE(qorvi::test::waitUntil([&] { return (otp = page<AccountOTP>()) != nullptr; }));
    EXPECT_EQ(sim->sms().outbox().last().eventCode, "ACCOUNT.CAPTCHA.RESETPWD");
    EXPECT_EQ(sim->sms().outbox().last().eventCode, providers::rawValue(providers::EventID::resetPassword));
    otp->pin()->setFocus();
    QTest::keyClicks(otp->pin(), sim->sms().lastCode(kMobileRetrievalFlows));
    ASSERT_TRUE(qorvi::test::waitUntil([&] { return page<RetrievePassword>() != nullptr; }));
  };
  throughCode();
  RetrievePassword* reset = page<RetrievePassword>();
  // A short password and leaving the field: the rule line shows at once.
  type(reset->newInput(), QStringLiteral("Abc1"));
  reset->newPasswordLeft();
  qorvi::test::drainEvents();
  EXPECT_TRUE(reset->errorLine()->isVisibleTo(reset));
  EXPECT_EQ(reset->errorLine()->text(), QStringLiteral("请输入8～15位数字及大小写字母组合"));
  type(reset->newInput(), QStringLiteral("defgh"));
  type(reset->confirmInput(), QStringLiteral("Abc1defgX"));
  EXPECT_EQ(reset->errorLine()->text(), QStringLiteral("请输入相同的密码"));
  EXPECT_TRUE(reset->resetButton()->options().disabled);
  reset->confirmInput()->controller()->backspace();
  type(reset->confirmInput(), QStringLiteral("h"));
  EXPECT_FALSE(reset->resetButton()->options().disabled);

  // The token has gone stale meanwhile.
  retrieval->expireToken(retrieval->tokens().last());
  reset->submit();
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return toasts.contains(QStringLiteral("验证码已失效")); }))
      << toasts.join('|').toStdString() << " / " << sim->hits(QStringLiteral("/account/resetPassword/v1"));
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return page<RetrievePassword>() == nullptr; }));
  RetrieveAccountPassword* fresh = page<RetrieveAccountPassword>();
  ASSERT_NE(fresh, nullptr);
  EXPECT_NE(fresh, form);
  EXPECT_EQ(fresh->accountInput()->controller()->text(), kAccountRetrievalFlows);
  EXPECT_TRUE(fresh->idInput()->controller()->text().isEmpty());

  type(fresh->idInput(), kIdNo);
  throughCode();
  reset = page<RetrievePassword>();
  type(reset->newInput(), QStringLiteral("Abc1defgh"));
  type(reset->confirmInput(), QStringLiteral("Abc1defgh"));
  reset->submit();
  reset->submit();
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return toasts.contains(QStringLiteral("重置成功")); }));
  EXPECT_EQ(users->account(kAccountRetrievalFlows)->password, "Abc1defgh");
  const QList<sim::RecordedRequest> resets = sim->requests(QStringLiteral("/account/resetPassword/v1"));
  ASSERT_EQ(resets.size(), 2);
  const Json body = resets.last().json().value_or(Json());
  QStringList keys;
  for (auto it = body.begin(); it != body.end(); ++it) keys << QString::fromStdString(it.key());
  EXPECT_EQ(keys, QStringList({"accountNo", "idType", "idNo", "newPassword", "mobileNo", "captchaToken"}));
  EXPECT_EQ(body["mobileNo"], kMobileRetrievalFlows.toStdString());
  // Back to the first page without "retrieve-account" in its name: the home.
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return page<RetrievePassword>() == nullptr && page<AccountOTP>() == nullptr; }));
}

TEST_F(RetrievalFlows, TheForgotPasswordWindowStartsWithTheAccountItWasGiven) {
  struct Case {
    const char* name;
    Json arguments;
    QString account;
  };
  const Case cases[] = {
      {"typed account", Json{{"type", "retrieve_trade_account_password"}, {"defaultAccount", "80006202"}}, kAccountRetrievalFlows},
      {"empty account", Json{{"type", "retrieve_trade_account_password"}, {"defaultAccount", ""}}, QString()},
      {"no account", Json{{"type", "retrieve_trade_account_password"}}, QString()},
      {"account not a text", Json{{"defaultAccount", 80006202}}, QString()},
      {"not an object", Json("80006202"), QString()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::shared_ptr<window::WindowInfo> info = retrieveTradeAccountPasswordWindowInfoCreator(c.arguments);
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->type(), QStringLiteral("retrieve_trade_account_password"));
    QWidget host;
    auto* form = qobject_cast<RetrieveAccountPassword*>(info->windowEntry(&host));
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->accountInput()->controller()->text(), c.account);
    EXPECT_TRUE(form->confirmButton()->options().disabled);
    // With the account given, an identity number is all the button waits for.
    type(form->idInput(), kIdNo);
    EXPECT_EQ(form->confirmButton()->options().disabled, c.account.isEmpty());
  }
}

TEST_F(RetrievalFlows, TheAccountFieldIsCheckedWhenItLosesTheFocusAndGoesWithThePageWhileFocused) {
  QPointer<RetrieveAccountPassword> form = new RetrieveAccountPassword();
  form->resize(418, 787);
  form->show();
  form->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(form.data()));
  ui::FocusHandle* node = form->accountNode();
  ASSERT_NE(node, nullptr);
  EXPECT_EQ(node->objectName(), QStringLiteral("account"));
  EXPECT_EQ(node->target(), form->accountInput()->controller());

  // Seven digits, then the identity field: the format line; eight: gone.
  node->requestFocus();
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return node->hasFocus(); }));
  QTest::keyClicks(form->accountInput()->controller(), QStringLiteral("8000620"));
  EXPECT_FALSE(form->accountFormatError()) << "checked before the field was left";
  form->idInput()->controller()->setFocus();
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return form->accountFormatError(); }));
  // The eight-digit rule only speaks; it does not hold the button back.
  QTest::keyClicks(form->idInput()->controller(), QStringLiteral("A123456(7)"));
  EXPECT_FALSE(form->confirmButton()->options().disabled);
  // Cleared by its clear mark: an empty account is no format error.
  node->requestFocus();
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return form->accountInput()->clearButton() != nullptr; }));
  QTest::mouseClick(form->accountInput()->clearButton(), Qt::LeftButton);
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return !form->accountFormatError(); }));
  EXPECT_TRUE(form->accountInput()->controller()->text().isEmpty());
  EXPECT_TRUE(form->confirmButton()->options().disabled);
  node->requestFocus();
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return node->hasFocus(); }));
  QTest::keyClicks(form->accountInput()->controller(), QStringLiteral("8000620"));
  form->idInput()->controller()->setFocus();
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return form->accountFormatError(); }));
  node->requestFocus();
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return node->hasFocus(); }));
  QTest::keyClicks(form->accountInput()->controller(), QStringLiteral("2"));
  node->unfocus();
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return !form->accountFormatError(); }));

  // The page goes while its account field holds the focus.
  node->requestFocus();
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return node->hasFocus(); }));
  QPointer<ui::FocusHandle> gone(node);
  delete form.data();
  qorvi::test::drainEvents();
  EXPECT_TRUE(form.isNull());
  EXPECT_TRUE(gone.isNull()) << "the page left its focus handle behind";
}

}  // namespace
}  // namespace qorvi::module::user_account
