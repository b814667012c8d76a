// The SMS step against the simulated broker: the picture captcha in a real
// dialog, the registration check, the SMS request with its event, the toasts
// and the stored send time; the code lands in the simulator's outbox.
#include "../home_window_fixture.h"
#include "../../../widgets/dialog/dialog_fixture.h"
#include "app/core/storage/app_storage.h"
#include "app/module/utils/captcha/captcha.h"
#include "app/module/utils/sms/sms_send_stamp.h"
#include "app/module/utils/sms/sms_steps.h"
#include "app/widgets/dialog/desktop_dialog.h"
#include "app/widgets/loading/loading_controller.h"
#include "app/widgets/text_field/general_text_form_field.h"
#include "simulator/captcha_book.h"
#include "simulator/sms_book.h"
#include "app_core/log/qorv_log.h"
#include "storage/preferences.h"

#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

namespace qorvi::module {
namespace {

using providers::CaptchaResult;
using providers::EventID;
using sim::HttpReply;
using qorvi::test::start;
using qorvi::test::waitUntil;

const QString kNumber = QStringLiteral("13800138000");

providers::NationCodeListElement region(const char* code) {
  providers::NationCodeListElement r;
  r.code = QString::fromLatin1(code);
  return r;
}

class SmsStepsTest : public test::HomeWindowFixture {
protected:
  void SetUp() override {
    HomeWindowFixture::SetUp();
    registered(true);
  }

  void registered(bool yes) {
    sim->route(QStringLiteral("/user/hasRegistered/v1"), [yes](const sim::RecordedRequest&) {
      return HttpReply::success({{"hasRegistered", yes ? "1" : "0"}});
    });
  }
  [[nodiscard]] Captcha* openCaptcha() {
    Captcha* captcha = nullptr;
    const bool shown = waitUntil([&] {
      captcha = window.findChild<Captcha*>();
      return captcha != nullptr && !captcha->model()->captchaId().isEmpty() && !captcha->model()->isLoading();
    });
    return shown ? captcha : nullptr;
  }
  void enter(Captcha* captcha, const QString& code) {
    captcha->codeField()->setText(QString());
    QTest::keyClicks(captcha->codeField()->lineEdit(), code);
    QTest::keyClick(captcha->codeField()->lineEdit(), Qt::Key_Return);
  }
  [[nodiscard]] std::optional<qint64> storedSend() {
    return (*core::AppStorage::instance().preferences())->getInt(QString::fromLatin1(providers::kLeastSmsCodeSendKey));
  }

};

TEST_F(SmsStepsTest, AWrongPictureCodeKeepsTheCaptchaOpenAndTheRightOneSendsTheCode) {
  const auto outcome = start(showUserCaptchaDialog(home, kNumber, {.region = region("+86")}));
  Captcha* captcha = openCaptcha();
  ASSERT_NE(captcha, nullptr);
  const QString firstId = captcha->model()->captchaId();
  const QString right = sim->captchas().codeOf(firstId);
  enter(captcha, right == QStringLiteral("0000") ? QStringLiteral("1111") : QStringLiteral("0000"));
  // The field is cleared and a new picture comes; the dialog stays.
  ASSERT_TRUE(waitUntil([&] { return captcha->model()->captchaId() != firstId && !captcha->model()->isLoading(); }));
  EXPECT_TRUE(captcha->codeField()->text().isEmpty());
  EXPECT_FALSE(outcome->done);
  EXPECT_FALSE(storedSend().has_value());

  enter(captcha, sim->captchas().lastCode());
  ASSERT_TRUE(waitUntil([&] { return outcome->done; }));
  ASSERT_TRUE(outcome->value && outcome->value->has_value());
  const CaptchaResult result = **outcome->value;
  EXPECT_TRUE(result.isRegistered);
  ASSERT_EQ(sim->sms().outbox().size(), 1);
  const sim::SmsBook::Sms& sms = sim->sms().outbox().front();
  EXPECT_EQ(sms.mobileNo, QStringLiteral("86-13800138000"));
  EXPECT_EQ(sms.eventCode, QStringLiteral("USER.CAPTCHA.SIGNIN"));
  EXPECT_EQ(result.smsCaptchaId, sms.smsCaptchaId);

  const auto sends = sim->requests(QString::fromLatin1(sim::kSendSmsV1Path));
  ASSERT_EQ(sends.size(), 2);
  const Json body = *sends.back().json();
  std::vector<std::string> keys;
  for (auto it = body.begin(); it != body.end(); ++it) keys.push_back(it.key());
  EXPECT_EQ(keys, (std::vector<std::string>{"mobileNo", "eventCode", "captchaId", "captchaCode"}));
  EXPECT_EQ(sim->requests(QStringLiteral("/user/hasRegistered/v1")).front().json()->value("mobileNo", ""),
            "86-13800138000");
  EXPECT_TRUE(statuses.contains(QStringLiteral("校验中...")));
  EXPECT_TRUE(statuses.contains(QStringLiteral("验证码已发送")));
  EXPECT_TRUE(storedSend().has_value());
  EXPECT_TRUE(waitUntil([&] { return window.findChild<Captcha*>() == nullptr; }));
}

TEST_F(SmsStepsTest, TheEventFollowsTheRegistrationUnlessGiven) {
  struct Case {
    const char* name;
    bool check;
    bool registeredNumber;
    std::optional<EventID> event;
    const char* sentEvent;
    bool isRegistered;
  };
  const Case cases[] = {{"no check, no event", false, false, std::nullopt, "USER.CAPTCHA.SIGNIN", true},
                        {"unregistered number", true, false, std::nullopt, "USER.CAPTCHA.SIGNUP", false},
                        {"registered number", true, true, std::nullopt, "USER.CAPTCHA.SIGNIN", true},
                        {"event given", true, false, EventID::changePhone, "USER.CAPTCHA.CHANGEMOBILE", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    registered(c.registeredNumber);
    const qsizetype before = sim->sms().outbox().size();
    const auto outcome = start(showUserCaptchaDialog(
        home, kNumber, {.checkIsRegistered = c.check, .eventId = c.event, .region = region("+852")}));
    Captcha* captcha = openCaptcha();
    ASSERT_NE(captcha, nullptr);
    enter(captcha, sim->captchas().lastCode());
    ASSERT_TRUE(waitUntil([&] { return outcome->done; }));
    ASSERT_TRUE(outcome->value && outcome->value->has_value());
    EXPECT_EQ((*outcome->value)->isRegistered, c.isRegistered);
    ASSERT_EQ(sim->sms().outbox().size(), before + 1);
    EXPECT_EQ(sim->sms().outbox().back().eventCode, QString::fromLatin1(c.sentEvent));
    EXPECT_EQ(sim->sms().outbox().back().mobileNo, QStringLiteral("852-13800138000"));
    ASSERT_TRUE(waitUntil([&] { return window.findChild<Captcha*>() == nullptr; }));
  }
}

TEST_F(SmsStepsTest, AFailedSendShowsTheServersMessageOrTheStandardOneAndClosingGivesNothing) {
  const auto outcome = start(showUserCaptchaDialog(home, kNumber));
  for (const auto& [message, shown] : {std::pair{QStringLiteral("发送太频繁"), QStringLiteral("发送太频繁")},
                                       std::pair{QString(), QStringLiteral("验证码发送失败")}}) {
    Captcha* captcha = openCaptcha();
    ASSERT_NE(captcha, nullptr);
    const QString id = captcha->model()->captchaId();
    sim->enqueue(QString::fromLatin1(sim::kSendSmsV1Path), HttpReply::failure(QStringLiteral("10009"), message));
    enter(captcha, sim->captchas().lastCode());
    ASSERT_TRUE(waitUntil([&] { return captcha->model()->captchaId() != id && !captcha->model()->isLoading(); }));
    EXPECT_TRUE(statuses.contains(shown)) << shown.toStdString();
  }
  EXPECT_FALSE(outcome->done);
  // The close mark: the step gives nothing and stores no send.
  auto* dialog = window.findChild<ui::DesktopDialog*>();
  ASSERT_NE(dialog, nullptr);
  dialog->pop(false);
  ASSERT_TRUE(waitUntil([&] { return outcome->done; }));
  ASSERT_TRUE(outcome->value.has_value());
  EXPECT_FALSE(outcome->value->has_value());
  EXPECT_FALSE(storedSend().has_value());
  EXPECT_TRUE(sim->sms().outbox().isEmpty());
}

TEST_F(SmsStepsTest, AnAnswerWithoutACodeIdKeepsTheCaptchaOpenThoughTheSendIsStored) {
  const auto outcome = start(showUserCaptchaDialog(home, kNumber, {.checkIsRegistered = false}));
  Captcha* captcha = openCaptcha();
  ASSERT_NE(captcha, nullptr);
  const QString id = captcha->model()->captchaId();
  sim->sms().scriptNextId(std::nullopt);
  enter(captcha, sim->captchas().lastCode());
  ASSERT_TRUE(waitUntil([&] { return captcha->model()->captchaId() != id && !captcha->model()->isLoading(); }));
  EXPECT_FALSE(outcome->done);
  EXPECT_TRUE(storedSend().has_value());
  EXPECT_TRUE(statuses.contains(QStringLiteral("验证码已发送")));
  window.findChild<ui::DesktopDialog*>()->pop(false);
  ASSERT_TRUE(waitUntil([&] { return outcome->done; }));
  EXPECT_FALSE(outcome->value->has_value());
}

TEST_F(SmsStepsTest, ReturnHeldDownInTheCaptchaSendsOnce) {
  const auto outcome = start(showUserCaptchaDialog(home, kNumber, {.checkIsRegistered = false}));
  Captcha* captcha = openCaptcha();
  ASSERT_NE(captcha, nullptr);
  sim->enqueue(QString::fromLatin1(sim::kSendSmsV1Path),
               HttpReply::success({{"smsCaptchaId", 77}}).after(300));
  QTest::keyClicks(captcha->codeField()->lineEdit(), sim->captchas().lastCode());
  for (int i = 0; i < 5; ++i) {
    QTest::keyPress(captcha->codeField()->lineEdit(), Qt::Key_Return, Qt::NoModifier);
  }
  captcha->submit();
  ASSERT_TRUE(waitUntil([&] { return outcome->done; }));
  EXPECT_EQ(sim->hits(QString::fromLatin1(sim::kSendSmsV1Path)), 1);
  ASSERT_TRUE(outcome->value->has_value());
  EXPECT_EQ((*outcome->value)->smsCaptchaId, 77);
}

TEST_F(SmsStepsTest, TheAccountVariantUsesTheTradeCaptchaAndNeedsACodeId) {
  sim->sms().setAccountMobile(QStringLiteral("A1"), QStringLiteral("852-61234567"));
  const auto outcome = start(showAccountCaptchaDialog(QStringLiteral("A1"), home, EventID::accountBind,
                                                      QStringLiteral("cache-1")));
  Captcha* captcha = openCaptcha();
  ASSERT_NE(captcha, nullptr);
  EXPECT_EQ(captcha->model()->captchaUrl(), QStringLiteral("/account/trade/captcha/v2"));
  const QString id = captcha->model()->captchaId();
  sim->sms().scriptNextId(std::nullopt);
  enter(captcha, sim->captchas().lastCode());
  ASSERT_TRUE(waitUntil([&] { return captcha->model()->captchaId() != id && !captcha->model()->isLoading(); }));
  EXPECT_FALSE(outcome->done);
  enter(captcha, sim->captchas().lastCode());
  ASSERT_TRUE(waitUntil([&] { return outcome->done; }));
  ASSERT_TRUE(outcome->value->has_value());
  EXPECT_EQ((*outcome->value)->mobileNo, QStringLiteral("612****4567"));
  EXPECT_EQ(sim->sms().lastCode(QStringLiteral("A1")).size(), 6);
  const Json body = *sim->requests(QString::fromLatin1(sim::kAccountSmsV2Path)).back().json();
  EXPECT_EQ(body.value("eventCode", ""), "ACCOUNT.CAPTCHA.BIND");
  EXPECT_EQ(body.value("signInCacheId", ""), "cache-1");
}

TEST_F(SmsStepsTest, TheLogHoldsNoCaptchaCodePictureOrSmsCode) {
  QString log;
  auto& logger = app_core::QORVLog::logger();
  logger.setFilter([](app_core::LogLevel) { return true; });
  logger.setOutput([&log](app_core::LogLevel, const QString& line) { log += line + u'\n'; });
  const auto outcome = start(showUserCaptchaDialog(home, kNumber, {.region = region("+86")}));
  Captcha* captcha = openCaptcha();
  ASSERT_NE(captcha, nullptr);
  const QString code = sim->captchas().lastCode();
  const QByteArray picture = sim->captchas().drawPng(code, 200, 60).toBase64().left(40);
  enter(captcha, code);
  ASSERT_TRUE(waitUntil([&] { return outcome->done; }));
  logger.reset();
  ASSERT_TRUE(log.contains(QString::fromLatin1(sim::kSendSmsV1Path)));  // the requests were logged
  EXPECT_FALSE(log.contains(QStringLiteral("\"captchaCode\":\"") + code)) << log.toStdString();
  EXPECT_TRUE(log.contains(QStringLiteral("\"captchaCode\":\"******\"")));
  EXPECT_FALSE(log.contains(QString::fromLatin1(picture)));
  EXPECT_FALSE(log.contains(sim->sms().outbox().back().code));
}

}  // namespace
}  // namespace qorvi::module
