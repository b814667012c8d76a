// The login window's flow: QR tickets and their statuses, a slow server, the
// restored session and the SMS form's requests, all against the simulated
// broker with the real request layer and UserManager.
#include "app/config/settings.h"
#include "app/providers/api/api_service.h"
#include "app/core/utils/request/broker_request.h"
#include "app/providers/credential_store.h"
#include "simulator/captcha_book.h"
#include "simulator/sms_book.h"
#include "app/providers/l10n/l10n.h"
#include "../click_records.h"
#include "app_core/log/qorv_log.h"
#include "async/completer.h"
#include "login_fixture.h"

#include <QFile>
#include <QTest>
#include <QUrl>
#include <gtest/gtest.h>

namespace qorvi::module::main::test {
namespace {

using providers::UserManager;
using sim::HttpReply;
using Step = sim::UserBook::QrStep;
using S = UserLoginStatus;

const QString kQrStatus = QStringLiteral("/user/login/qr/statusQry");
const QString kQrContent = QStringLiteral("/user/login/qr/content");
const QString kSignIn = QStringLiteral("/user/signUpIn/v1");

class LoginFlow : public LoginFixture {};

TEST_F(LoginFlow, QrStatusesWalkThePanelsThenSignIn) {
  book->scriptQrTicket({{"NON_SCAN"}, {"SCANNED"}, {"LOGIN_IN"}, {"LOGIN_SUCCESS"}}, kMobile);
  LoginViewModel& vm = start();
  EXPECT_EQ(*vm.loginStatus, S::qrCodeUnLogin);
  EXPECT_EQ(*vm.qrCodeStatus, QrCodeStatus::loading);
  ASSERT_TRUE(settled([&] { return *vm.qrCodeStatus == QrCodeStatus::loadSuccess; }));
  EXPECT_EQ(qrFetches(), 1);
  // The ticket is one query value of an https page, whatever the environment.
  const QString ticket = book->qrTickets().first();
  EXPECT_EQ(*vm.qrCodeContent, ticket);
  EXPECT_EQ(*vm.qrCodeUrl, config::Settings::qrCodeLoginUrl() + "scan_login.html?confirm=" +
                               QString::fromLatin1(QUrl::toPercentEncoding(ticket)));
  EXPECT_TRUE(vm.qrCodeUrl->startsWith("https://"));
  EXPECT_EQ(QUrl(*vm.qrCodeUrl).query(QUrl::FullyDecoded).section('=', 1), ticket);

  const S expected[] = {S::qrCodeUnLogin, S::qrCodeScanSuccess, S::qrCodeLoginIng};
  for (int i = 0; i < 3; ++i) {
    ASSERT_TRUE(tick(i + 1));
    ASSERT_TRUE(settled([&] { return !vm.pollQueryInFlight(); }));
    EXPECT_EQ(*vm.loginStatus, expected[i]) << i;
    EXPECT_TRUE(vm.polling());
  }
  EXPECT_EQ(sim->requests(kQrStatus).last().json()->value("device", ""), ticket.toStdString());
  ASSERT_TRUE(tick(4));
  ASSERT_TRUE(settled([&] { return signedIns == 1; }));
  EXPECT_TRUE(UserManager::shared().isLogin());
  EXPECT_FALSE(UserManager::shared().showLoginPage());
  EXPECT_FALSE(vm.polling());
  EXPECT_EQ(stores->prefs->getBool(LoginViewModel::kAutoLoginKey), std::optional<bool>(true));
}

TEST_F(LoginFlow, CancelFromThePhoneFetchesANewTicketAndPollsIt) {
  book->scriptQrTicket({{"SCANNED"}, {"LOGIN_CANCEL"}}, kMobile);
  LoginViewModel& vm = start();
  ASSERT_TRUE(settled([&] { return *vm.qrCodeStatus == QrCodeStatus::loadSuccess; }));
  ASSERT_TRUE(tick(1));
  ASSERT_TRUE(settled([&] { return *vm.loginStatus == S::qrCodeScanSuccess; }));
  ASSERT_TRUE(tick(2));
  ASSERT_TRUE(settled([&] { return qrFetches() == 2 && *vm.qrCodeStatus == QrCodeStatus::loadSuccess; }));
  EXPECT_EQ(*vm.loginStatus, S::qrCodeUnLogin);
  EXPECT_EQ(*vm.qrCodeContent, book->qrTickets().at(1));
  ASSERT_TRUE(tick(3));
  EXPECT_EQ(sim->requests(kQrStatus).last().json()->value("device", ""), book->qrTickets().at(1).toStdString());
}

TEST_F(LoginFlow, ExpiredWhileScannedStopsThePollAndCancelShowsAFreshCode) {
  book->scriptQrTicket({{"SCANNED"}, {"EXPIRED"}}, kMobile);
  LoginViewModel& vm = start();
  ASSERT_TRUE(settled([&] { return *vm.qrCodeStatus == QrCodeStatus::loadSuccess; }));
  ASSERT_TRUE(tick(1));
  ASSERT_TRUE(settled([&] { return *vm.loginStatus == S::qrCodeScanSuccess && !vm.pollQueryInFlight(); }));
  ASSERT_TRUE(tick(2));
  ASSERT_TRUE(settled([&] { return *vm.qrCodeStatus == QrCodeStatus::invalid; }));
  EXPECT_EQ(*vm.loginStatus, S::qrCodeScanSuccess);
  EXPECT_FALSE(vm.polling());
  clock.advance(3s);
  QCoreApplication::processEvents();
  EXPECT_EQ(polls(), 2);

  vm.cancelLogin();
  EXPECT_EQ(*vm.loginStatus, S::qrCodeUnLogin);
  ASSERT_TRUE(settled([&] { return *vm.qrCodeStatus == QrCodeStatus::loadSuccess && qrFetches() == 2; }));
  EXPECT_TRUE(vm.polling());
}

TEST_F(LoginFlow, NotWhiteListedShowsTheFailurePanelAndBackSignsOutWithANewTicket) {
  book->user(kMobile)->pcWhiteListed = false;
  book->scriptQrTicket({{"LOGIN_SUCCESS"}}, kMobile);
  LoginViewModel& vm = start();
  ASSERT_TRUE(settled([&] { return *vm.qrCodeStatus == QrCodeStatus::loadSuccess; }));
  ASSERT_TRUE(tick(1));
  ASSERT_TRUE(settled([&] { return *vm.loginStatus == S::loginFailedNotWhiteList; }));
  EXPECT_FALSE(UserManager::shared().isLogin());
  EXPECT_FALSE(vm.polling());
  vm.cancelLogin();
  ASSERT_TRUE(settled([&] { return sim->hits(QStringLiteral("/user/logout/v1")) == 1 && qrFetches() == 2; }));
  ASSERT_TRUE(settled([&] { return *vm.qrCodeStatus == QrCodeStatus::loadSuccess; }));
  EXPECT_EQ(*vm.loginStatus, S::qrCodeUnLogin);
}

TEST_F(LoginFlow, AFailedTicketOffersARefreshThatWorks) {
  sim->enqueue(kQrContent, HttpReply::failure(QStringLiteral("500"), QStringLiteral("busy")));
  LoginViewModel& vm = start();
  ASSERT_TRUE(settled([&] { return *vm.qrCodeStatus == QrCodeStatus::loadFailed; }));
  EXPECT_FALSE(vm.polling());
  vm.refreshQrCode();
  ASSERT_TRUE(settled([&] { return *vm.qrCodeStatus == QrCodeStatus::loadSuccess; }));
  EXPECT_TRUE(vm.polling());
}

TEST_F(LoginFlow, ALateTicketAfterSwitchingToSmsIsDroppedAndSwitchingBackFetchesAgain) {
  sim->enqueue(kQrContent, HttpReply::success({{"content", "late"}}).after(800));
  LoginViewModel& vm = start();
  vm.toggleLoginType();
  EXPECT_EQ(*vm.loginStatus, S::passwordUnLogin);
  EXPECT_EQ(*vm.qrCodeStatus, QrCodeStatus::none);
  QTest::qWait(1200);
  EXPECT_EQ(*vm.qrCodeStatus, QrCodeStatus::none);
  EXPECT_TRUE(vm.qrCodeContent->isEmpty());
  vm.toggleLoginType();
  ASSERT_TRUE(settled([&] { return *vm.qrCodeStatus == QrCodeStatus::loadSuccess; }));
  EXPECT_TRUE(vm.polling());
}

// Status answers 2.5 s late: one query at a time, and no answer acts on a
// screen the user has left.
TEST_F(LoginFlow, ASlowServerNeverHasTwoQueriesOutAndLateAnswersAreDropped) {
  book->scriptQrTicket({{"SCANNED", 2500}, {"SCANNED", 2500}}, kMobile);
  LoginViewModel& vm = start();
  ASSERT_TRUE(settled([&] { return *vm.qrCodeStatus == QrCodeStatus::loadSuccess; }));
  ASSERT_TRUE(tick(1));
  for (int i = 0; i < 3; ++i) {
    clock.advance(1s);
    QCoreApplication::processEvents();
  }
  EXPECT_EQ(polls(), 1);
  ASSERT_TRUE(settled([&] { return *vm.loginStatus == S::qrCodeScanSuccess && !vm.pollQueryInFlight(); }));

  // A query out, then the SMS form: its answer changes nothing.
  ASSERT_TRUE(tick(2));
  vm.toggleLoginType();
  QTest::qWait(2800);
  EXPECT_EQ(*vm.loginStatus, S::passwordUnLogin);
  EXPECT_FALSE(vm.polling());
}

TEST_F(LoginFlow, ASignInAnsweredAfterCancelLeavesNoSessionBehindThePage) {
  book->scriptQrTicket({{"SCANNED"}, {"LOGIN_SUCCESS", 1500}}, kMobile);
  LoginViewModel& vm = start();
  ASSERT_TRUE(settled([&] { return *vm.qrCodeStatus == QrCodeStatus::loadSuccess; }));
  ASSERT_TRUE(tick(1));
  ASSERT_TRUE(settled([&] { return *vm.loginStatus == S::qrCodeScanSuccess && !vm.pollQueryInFlight(); }));
  ASSERT_TRUE(tick(2));
  vm.cancelLogin();
  QTest::qWait(2000);
  ASSERT_TRUE(settled([&] { return !UserManager::shared().isLogin(); }));
  EXPECT_EQ(signedIns, 0);
  EXPECT_TRUE(UserManager::shared().showLoginPage());
  EXPECT_FALSE(storedKeys().contains(QString::fromLatin1(providers::CredentialStore::kSessionKey)));
}

TEST_F(LoginFlow, ASuccessWithoutAUserRecordIsNoSignIn) {
  LoginViewModel& vm = start();
  ASSERT_TRUE(settled([&] { return *vm.qrCodeStatus == QrCodeStatus::loadSuccess; }));
  sim->enqueue(kQrStatus, HttpReply::success({{"status", "LOGIN_SUCCESS"}}));
  ASSERT_TRUE(tick(1));
  ASSERT_TRUE(settled([&] { return qrFetches() == 2 && *vm.qrCodeStatus == QrCodeStatus::loadSuccess; }));
  EXPECT_EQ(signedIns, 0);
  EXPECT_FALSE(UserManager::shared().isLogin());
  EXPECT_EQ(*vm.loginStatus, S::qrCodeUnLogin);
}

// ---- restored session

class RestoredSession : public LoginFixture {
protected:
  // Signed in once with auto-login, then a fresh start restores that session.
  void restore() {
    ASSERT_TRUE(async::blockingWait(UserManager::shared().login(kMobile, sim::UserBook::kSmsCode, 1)).isSuccess());
    ASSERT_TRUE(stores->prefs->setBool(LoginViewModel::kAutoLoginKey, true).ok());
    ASSERT_TRUE(stores->prefs->setString(QStringLiteral("themeType"), QStringLiteral("dark")).ok());
    ASSERT_TRUE(stores->prefs->setString(QStringLiteral("LeastSmsCodeSend"), QStringLiteral("1700000000000")).ok());
    providers::test::SessionStores::settle();
    UserManager::shared().resetForTesting();
    async::blockingWait(UserManager::shared().initialize());
    ASSERT_TRUE(UserManager::shared().isLogin());
  }
};

TEST_F(RestoredSession, AcceptedQuicklyStillShowsTheSigningInPanelForTwoSeconds) {
  restore();
  LoginViewModel& vm = start();
  EXPECT_EQ(*vm.loginStatus, S::passwordLoginIng);
  EXPECT_EQ(*vm.phoneNum, QStringLiteral("13800138000"));
  EXPECT_EQ(vm.maskedPhoneNum(), QStringLiteral("138****8000"));
  EXPECT_EQ(qrFetches(), 0);
  ASSERT_TRUE(settled([&] { return sim->hits(QStringLiteral("/user/getUserInfo/v1")) >= 2; }));
  QTest::qWait(100);
  clock.advance(1900ms);
  QCoreApplication::processEvents();
  EXPECT_EQ(signedIns, 0);
  clock.advance(100ms);
  ASSERT_TRUE(settled([&] { return signedIns == 1; }));
}

TEST_F(RestoredSession, ARejectedSessionRemovesOnlyTheCredentials) {
  restore();
  book->expireSession(kMobile);
  LoginViewModel& vm = start();
  clock.advance(2s);
  ASSERT_TRUE(settled([&] { return *vm.loginStatus == S::passwordUnLogin; }));
  EXPECT_FALSE(UserManager::shared().isLogin());
  const QStringList keys = storedKeys();
  EXPECT_FALSE(keys.contains(QString::fromLatin1(providers::CredentialStore::kSessionKey)));
  EXPECT_FALSE(keys.contains(providers::CredentialStore::certificateKey()));
  EXPECT_EQ(stores->prefs->getString(QStringLiteral("themeType")), std::optional<QString>("dark"));
  EXPECT_EQ(stores->prefs->getString(QStringLiteral("LeastSmsCodeSend")), std::optional<QString>("1700000000000"));
  EXPECT_EQ(stores->prefs->getBool(LoginViewModel::kAutoLoginKey), std::optional<bool>(true));
  // The form shows the number it would send to.
  EXPECT_EQ(*vm.phoneNum, QStringLiteral("13800138000"));
  EXPECT_EQ(signedIns, 0);
}

TEST_F(RestoredSession, ADroppedConnectionRemovesNothingAndTheNextStartRestoresAgain) {
  restore();
  sim->enqueue(QStringLiteral("/user/getUserInfo/v1"), HttpReply::drop());
  sim->enqueue(QStringLiteral("/user/getUserInfo/v1"), HttpReply::drop());
  sim->enqueue(QStringLiteral("/user/getUserInfo/v1"), HttpReply::drop());
  LoginViewModel& vm = start();
  clock.advance(2s);
  ASSERT_TRUE(settled([&] { return *vm.loginStatus == S::passwordUnLogin; }));
  EXPECT_FALSE(UserManager::shared().isLogin());
  EXPECT_TRUE(storedKeys().contains(QString::fromLatin1(providers::CredentialStore::kSessionKey)));
  UserManager::shared().resetForTesting();
  async::blockingWait(UserManager::shared().initialize());
  EXPECT_TRUE(UserManager::shared().isLogin());
}

// ---- SMS form

class SmsForm : public LoginFixture {
protected:
  // With `realSms` the code goes out through the SMS step to the simulator's outbox.
  LoginViewModel& startOnForm(bool realSms = false) {
    LoginViewModel& vm = start();
    vm.services().showCaptcha = [this](QWidget*, CaptchaVerify verify) -> QCoro::Task<void> {
      ++captchas;
      pendingVerify = std::move(verify);
      co_await captchaClosed.future();
      captchaClosed = async::Completer<void>();
    };
    vm.services().sendSms = [this](providers::EventID event, QString mobileNo,
                                   CaptchaValues) -> QCoro::Task<std::optional<qint64>> {
      sentEvents << providers::rawValue(event);
      sentTo << mobileNo;
      co_return nextSmsId;
    };
    if (realSms) vm.services().sendSms = LoginViewModel(&clock).services().sendSms;
    vm.toggleLoginType();
    return vm;
  }
  // Passes the open captcha, which then closes.
  bool verify(CaptchaValues values = {QStringLiteral("ABCD"), QStringLiteral("7"), std::nullopt, std::nullopt}) {
    auto f = std::move(pendingVerify);
    const bool sent = f && async::blockingWait(f(std::move(values)));
    captchaClosed.complete();
    QCoreApplication::processEvents();
    return sent;
  }
  async::Completer<void> captchaClosed;
  int captchas = 0;
  CaptchaVerify pendingVerify;
  QStringList sentEvents;
  QStringList sentTo;
  std::optional<qint64> nextSmsId = 42;
};

TEST_F(SmsForm, SendsTheCodeCountsDownAndSignsInOnceAfterTheFloor) {
  LoginViewModel& vm = startOnForm();
  vm.setPhoneNum(QStringLiteral("13800138000"));
  EXPECT_TRUE(vm.errorMsg->isEmpty());
  vm.createVerifyCode();
  vm.createVerifyCode();  // one captcha at a time
  EXPECT_EQ(captchas, 1);
  ASSERT_TRUE(verify());
  const auto registered = sim->requests(QStringLiteral("/user/hasRegistered/v1"));
  ASSERT_EQ(registered.size(), 1);
  EXPECT_EQ(registered.first().json()->value("mobileNo", ""), "86-13800138000");
  EXPECT_EQ(sentEvents, QStringList{"USER.CAPTCHA.SIGNIN"});
  EXPECT_EQ(*vm.smsCaptchaId, 42);
  EXPECT_TRUE(*vm.isCodeInputEnabled);
  EXPECT_EQ(vm.getVerifyString(), QStringLiteral("60s"));
  clock.advance(1s);
  EXPECT_EQ(vm.getVerifyString(), QStringLiteral("59s"));
  vm.createVerifyCode();  // counting down: nothing
  EXPECT_EQ(captchas, 1);

  vm.setVerifyCode(QString::fromLatin1(sim::UserBook::kSmsCode));
  EXPECT_FALSE(*vm.isLoginEnable);  // the agreement is not ticked
  vm.toggleAgreement();
  ASSERT_TRUE(*vm.isLoginEnable);
  vm.login();
  vm.login();  // Enter held down plus a click
  EXPECT_EQ(*vm.loginStatus, S::passwordLoginIng);
  ASSERT_TRUE(settled([&] { return sim->hits(kSignIn) == 1 && UserManager::shared().isLogin(); }));
  QTest::qWait(50);
  EXPECT_EQ(signedIns, 0);  // the 400 ms floor
  clock.advance(400ms);
  ASSERT_TRUE(settled([&] { return signedIns == 1; }));
  EXPECT_EQ(sim->hits(kSignIn), 1);
  EXPECT_EQ(sim->requests(kSignIn).first().body,
            QByteArray(R"({"mobileNo":"86-13800138000","smsCaptchaId":42,"smsCaptcha":")") + sim::UserBook::kSmsCode +
                R"(","invCode":null,"fromChannelCode":"0"})");
  // Credentials only in the secure store.
  QFile prefsFile(stores->dir.file(QStringLiteral("prefs.db")));
  ASSERT_TRUE(prefsFile.open(QIODevice::ReadOnly));
  const QByteArray prefsText = prefsFile.readAll();
  for (const QString& secret : book->issuedSecrets()) EXPECT_FALSE(prefsText.contains(secret.toUtf8())) << secret.toStdString();
}

// The picture captcha's code read from the simulator, the SMS code from its outbox.
TEST_F(SmsForm, SignsInWithTheCodeFromTheOutbox) {
  LoginViewModel& vm = startOnForm(true);
  vm.setPhoneNum(QStringLiteral("13800138000"));
  vm.createVerifyCode();
  core::BrokerPostOptions picture;
  picture.data = Json{{"width", 200}, {"height", 60}};
  ASSERT_TRUE(async::blockingWait(core::BrokerRequest::post<Json>(QStringLiteral("/user/captcha/v2"), picture))
                  .isSuccess());
  ASSERT_TRUE(verify({sim->captchas().lastCode(), sim->captchas().lastId(), std::nullopt, std::nullopt}));
  const auto sends = sim->requests(QStringLiteral("/message/sendSmsCaptcha/v1"));
  ASSERT_EQ(sends.size(), 1);
  const QByteArray body = sends.first().body;
  const qsizetype keys[] = {body.indexOf("\"mobileNo\""), body.indexOf("\"eventCode\""), body.indexOf("\"captchaId\""),
                            body.indexOf("\"captchaCode\"")};
  EXPECT_TRUE(keys[0] >= 0 && keys[0] < keys[1] && keys[1] < keys[2] && keys[2] < keys[3]) << body.toStdString();
  EXPECT_TRUE(body.contains("USER.CAPTCHA.SIGNIN"));
  EXPECT_EQ(vm.getVerifyString(), QStringLiteral("60s"));

  vm.setVerifyCode(sim->sms().lastCode(kMobile));
  vm.toggleAgreement();
  vm.login();
  ASSERT_TRUE(settled([&] { return sim->hits(kSignIn) == 1; }));
  clock.advance(400ms);
  ASSERT_TRUE(settled([&] { return signedIns == 1; }));
  EXPECT_TRUE(UserManager::shared().isLogin());
}

TEST_F(SmsForm, ErrorLinesFollowTheFailure) {
  const l10n::L10n l;
  struct Case {
    const char* name;
    HttpReply reply;
    QString expected;
  };
  const QList<Case> cases = {
      {"server message", HttpReply::failure("10001", QStringLiteral("验证码已过期")), QStringLiteral("验证码已过期")},
      {"no message", HttpReply::failure("10001", QString()), l.account_error_sms_code()},
  };
  LoginViewModel& vm = startOnForm();
  vm.setPhoneNum(QStringLiteral("13800138000"));
  vm.setVerifyCode(QStringLiteral("111111"));
  vm.toggleAgreement();
  for (const Case& c : cases) {
    sim->enqueue(kSignIn, c.reply);
    vm.login();
    clock.advance(400ms);
    ASSERT_TRUE(settled([&] { return *vm.loginStatus == S::passwordUnLogin; })) << c.name;
    EXPECT_EQ(*vm.errorMsg, c.expected) << c.name;
    // The entered number and code stay.
    EXPECT_EQ(*vm.verifyCode, QStringLiteral("111111"));
  }
  sim->enqueue(kSignIn, HttpReply::drop());
  vm.login();
  clock.advance(400ms);
  ASSERT_TRUE(settled([&] { return *vm.loginStatus == S::passwordUnLogin; }));
  EXPECT_TRUE(vm.errorMsg->startsWith(l.mineTab_accountLoginFailed() + ", ")) << vm.errorMsg->toStdString();
  EXPECT_GT(vm.errorMsg->size(), (l.mineTab_accountLoginFailed() + ", ").size());
}

TEST_F(SmsForm, NumberRulesBlockTheCaptchaAndRegionsKeyTheRegistration) {
  const QString wrong = l10n::L10n().login_userLoginInputHintErr();
  LoginViewModel& vm = startOnForm();
  vm.setPhoneNum(QStringLiteral("1280013800"));  // ten digits: still typing
  EXPECT_TRUE(vm.errorMsg->isEmpty());
  vm.createVerifyCode();
  EXPECT_EQ(*vm.errorMsg, wrong);
  vm.setPhoneNum(QStringLiteral("12800138000"));  // complete, 2 as second digit
  EXPECT_EQ(*vm.errorMsg, wrong);
  vm.createVerifyCode();
  EXPECT_EQ(captchas, 0);

  // An unregistered number asks for the sign-up code; zero as id starts no count-down.
  vm.setRegion({QStringLiteral("+852"), QStringLiteral("中国香港"), {}, std::nullopt, false});
  EXPECT_TRUE(vm.phoneNum->isEmpty());
  EXPECT_FALSE(*vm.isLoginEnable);
  vm.setPhoneNum(QStringLiteral("13800138"));
  nextSmsId = 0;
  vm.createVerifyCode();
  ASSERT_TRUE(verify());
  EXPECT_EQ(sentEvents.last(), QStringLiteral("USER.CAPTCHA.SIGNUP"));
  EXPECT_EQ(sentTo.last(), QStringLiteral("852-13800138"));
  EXPECT_TRUE(*vm.isCodeInputEnabled);
  EXPECT_EQ(*vm.countDown, 0);

  // The same digits under another region are checked again.
  vm.setRegion({QStringLiteral("+853"), QStringLiteral("中国澳门"), {}, std::nullopt, false});
  vm.setPhoneNum(QStringLiteral("13800138"));
  vm.createVerifyCode();
  ASSERT_TRUE(verify());
  EXPECT_EQ(sim->hits(QStringLiteral("/user/hasRegistered/v1")), 2);
  EXPECT_EQ(sim->requests(QStringLiteral("/user/hasRegistered/v1")).last().json()->value("mobileNo", ""),
            "853-13800138");
}

TEST_F(SmsForm, CancellingASignInThatStillLandsSignsItOutAgain) {
  LoginViewModel& vm = startOnForm();
  vm.setPhoneNum(QStringLiteral("13800138000"));
  vm.setVerifyCode(QString::fromLatin1(sim::UserBook::kSmsCode));
  vm.toggleAgreement();
  sim->enqueue(kSignIn, HttpReply::success(nullptr).after(10));  // replaced below by the book's answer
  sim->route(sim::Service::api, kSignIn, [this](const sim::RecordedRequest&) {
    auto* u = book->user(kMobile);
    u->userSession = QStringLiteral("late-session");
    Json user{{"uid", "u1"}, {"userId", 1001}, {"mobileNo", kMobile.toStdString()}, {"userSession", "late-session"},
              {"openSession", "late-open"}, {"secretKey", sim->secrets().userSigningKey.toStdString()}};
    return HttpReply::success(user).after(300);
  });
  vm.login();
  ASSERT_TRUE(settled([&] { return sim->hits(kSignIn) == 1; }));
  vm.cancelLogin();
  EXPECT_EQ(*vm.loginStatus, S::passwordUnLogin);
  QTest::qWait(600);
  clock.advance(400ms);
  ASSERT_TRUE(settled([&] { return !UserManager::shared().isLogin(); }));
  EXPECT_EQ(signedIns, 0);
  EXPECT_FALSE(storedKeys().contains(QString::fromLatin1(providers::CredentialStore::kSessionKey)));
}

}  // namespace
}  // namespace qorvi::module::main::test

namespace qorvi::module::main::test {
namespace {

// Everything the QR and SMS sign-ins write to the log: no ticket, code or credential.
TEST_F(LoginFlow, TheLogHoldsNoCodeOrSession) {
  QStringList lines;
  app_core::Logger& logger = app_core::QORVLog::logger();
  logger.setFilter([](app_core::LogLevel) { return true; });
  logger.setOutput([&lines](app_core::LogLevel, const QString& line) { lines << line; });
  book->scriptQrTicket({{"SCANNED"}, {"LOGIN_SUCCESS"}}, kMobile);
  LoginViewModel& vm = start();
  ASSERT_TRUE(settled([&] { return *vm.qrCodeStatus == QrCodeStatus::loadSuccess; }));
  ASSERT_TRUE(tick(1));
  ASSERT_TRUE(settled([&] { return *vm.loginStatus == S::qrCodeScanSuccess && !vm.pollQueryInFlight(); }));
  ASSERT_TRUE(tick(2));
  ASSERT_TRUE(settled([&] { return signedIns == 1; }));
  ASSERT_TRUE(async::blockingWait(UserManager::shared().logout()));
  ASSERT_TRUE(async::blockingWait(UserManager::shared().login(kMobile, sim::UserBook::kSmsCode, 1)).isSuccess());
  app_core::QORVLog::logger().reset();
  ASSERT_FALSE(lines.isEmpty());
  const QString log = lines.join(u'\n');
  QStringList secrets = book->issuedSecrets();
  secrets << book->qrTickets() << QString::fromLatin1(sim::UserBook::kSmsCode);
  for (const QString& secret : secrets) {
    EXPECT_FALSE(log.contains(secret)) << secret.toStdString();
    EXPECT_FALSE(log.contains(QString::fromLatin1(QUrl::toPercentEncoding(secret)))) << secret.toStdString();
  }
}

}  // namespace
}  // namespace qorvi::module::main::test

namespace qorvi::module::main::test {
namespace {

TEST_F(SmsForm, ReportsTheLoginPagesClicks) {
  ClickRecords records;
  LoginViewModel& vm = startOnForm();  // switched once
  vm.toggleAutoLogin();
  vm.setPhoneNum(QStringLiteral("13800138000"));
  vm.createVerifyCode();
  ASSERT_TRUE(verify());
  vm.setVerifyCode(QString::fromLatin1(sim::UserBook::kSmsCode));
  vm.toggleAgreement();
  vm.login();
  clock.advance(400ms);
  ASSERT_TRUE(settled([&] { return signedIns == 1; }));
  QStringList keys;
  for (const Json& click : records.clicks()) {
    if (click.value("page", "") == "main/login") keys << QString::fromStdString(click.value("key", ""));
  }
  EXPECT_EQ(keys, (QStringList{"clickSwitchLoginType", "clickAutoLogin", "clickSendVerifyCode", "clickLoginButton"}));
}

}  // namespace
}  // namespace qorvi::module::main::test
