// The resend control and the six-box code field, offscreen: the wait line on
// a fake clock, which captcha a press opens, and the digits-only input.
#include "../broker_sim_fixture.h"
#include "app/core/storage/app_storage.h"
#include "app/module/utils/captcha/captcha.h"
#include "app/module/utils/sms/pin_code_input.h"
#include "app/module/utils/sms/sms_send_stamp.h"
#include "app/module/utils/sms/verfication_send.h"
#include "app/widgets/dialog/desktop_dialog.h"
#include "app/widgets/text_field/general_text_form_field.h"
#include "clock/fake_clock.h"
#include "navigator/navigator.h"
#include "simulator/captcha_book.h"
#include "simulator/sms_book.h"
#include "app_theme/app_theme.h"
#include "storage/preferences.h"
#include "support/test_support.h"

#include <QApplication>
#include <QClipboard>
#include <QTemporaryDir>
#include <QPointer>
#include <QTest>

namespace qorvi::module {
namespace {

using providers::EventID;
using qorvi::test::waitUntil;

class VerficationSendTest : public test::BrokerSimFixture {
protected:
  void SetUp() override {
    BrokerSimFixture::SetUp();
    ASSERT_TRUE(dir.isValid());
    core::AppStorage::instance().setFolder(dir.path());
    prefs = core::AppStorage::instance().preferences().value();
    window.resize(1000, 700);
    nav = new navigator::Navigator(&navKey, &window);
    nav->setGeometry(window.rect());
    (void)nav->push(navigator::Route::page({QStringLiteral("/home"), {}}, [this](QWidget* parent, const auto&) {
      home = new QWidget(parent);
      return home;
    }));
    window.show();
    sim->route(QStringLiteral("/user/hasRegistered/v1"),
               [](const sim::RecordedRequest&) { return sim::HttpReply::success({{"hasRegistered", "1"}}); });
  }

  VerficationSend* make(EventID event, std::vector<qint64>* sent) {
    VerficationSend::Options options;
    options.phone = QStringLiteral("13800138000");
    options.eventId = event;
    options.accountNo = QStringLiteral("A1");
    options.onSend = [sent](qint64 id) { sent->push_back(id); };
    auto* control = new VerficationSend(std::move(options), home, prefs, &clock);
    control->show();
    return control;
  }

  // The close mark; the dialog's page may linger hidden until deleted.
  void closeCaptcha() {
    QPointer<Captcha> open = window.findChild<Captcha*>();
    window.findChild<ui::DesktopDialog*>()->pop(false);
    ASSERT_TRUE(waitUntil([&] { return open.isNull() || !open->isVisible(); }));
    if (open) open->setObjectName(QStringLiteral("closed"));
    QTest::qWait(20);
  }
  [[nodiscard]] Captcha* openCaptcha() const {
    for (Captcha* c : window.findChildren<Captcha*>()) {
      if (c->isVisible()) return c;
    }
    return nullptr;
  }

  QTemporaryDir dir;
  std::shared_ptr<storage::Preferences> prefs;
  clock::FakeClock clock;
  navigator::NavigatorKey navKey;
  QWidget window;
  navigator::Navigator* nav = nullptr;
  QWidget* home = nullptr;
};

TEST_F(VerficationSendTest, ASendTwentySecondsAgoWaitsFortySecondsThenOffersTheButton) {
  SmsSendStamp::record(*prefs, clock);
  clock.advance(std::chrono::seconds(20));
  std::vector<qint64> sent;
  VerficationSend* control = make(EventID::signIn, &sent);
  EXPECT_EQ(control->shownText(), QStringLiteral("40秒后重发"));
  control->press();  // nothing during the wait
  EXPECT_EQ(window.findChild<Captcha*>(), nullptr);
  // The wall clock set back an hour changes nothing.
  clock.setWallTime(clock.nowUtc().addSecs(-3600));
  clock.advance(std::chrono::seconds(39));
  EXPECT_EQ(control->shownText(), QStringLiteral("1秒后重发"));
  clock.advance(std::chrono::seconds(1));
  EXPECT_TRUE(control->showsButton());
  EXPECT_EQ(control->shownText(), QStringLiteral("重新发送"));
  EXPECT_EQ(clock.pendingTimers(), 0u);
}

TEST_F(VerficationSendTest, ASendFromAnotherPageStartsTheWait) {
  std::vector<qint64> sent;
  VerficationSend* control = make(EventID::signIn, &sent);
  EXPECT_TRUE(control->showsButton());
  SmsSendStamp::record(*prefs, clock);
  ASSERT_TRUE(waitUntil([&] { return control->secondsLeft() == 60; }));
}

TEST_F(VerficationSendTest, TheButtonRunsTheUserStepAndACancelledCaptchaChangesNothing) {
  std::vector<qint64> sent;
  VerficationSend* control = make(EventID::changePhone, &sent);
  EXPECT_FALSE(control->usesAccountCaptcha());
  control->press();
  Captcha* captcha = nullptr;
  ASSERT_TRUE(waitUntil([&] {
    captcha = openCaptcha();
    return captcha != nullptr && !captcha->model()->captchaId().isEmpty();
  }));
  control->press();  // a second press while the captcha is open opens nothing more
  QCoreApplication::processEvents();
  EXPECT_EQ(window.findChildren<ui::DesktopDialog*>().size(), 1);
  closeCaptcha();
  QTest::qWait(50);
  EXPECT_TRUE(sent.empty());
  EXPECT_FALSE(prefs->getInt(QString::fromLatin1(providers::kLeastSmsCodeSendKey)).has_value());

  control->press();
  ASSERT_TRUE(waitUntil([&] {
    captcha = openCaptcha();
    return captcha != nullptr && !captcha->model()->captchaId().isEmpty() && !captcha->model()->isLoading();
  }));
  QTest::keyClicks(captcha->codeField()->lineEdit(), sim->captchas().lastCode());
  QTest::keyClick(captcha->codeField()->lineEdit(), Qt::Key_Return);
  ASSERT_TRUE(waitUntil([&] { return !sent.empty(); }));
  EXPECT_EQ(sent.front(), sim->sms().outbox().back().smsCaptchaId);
  EXPECT_EQ(sim->sms().outbox().back().eventCode, QStringLiteral("USER.CAPTCHA.CHANGEMOBILE"));
  EXPECT_EQ(control->secondsLeft(), 60);
}

TEST_F(VerficationSendTest, AccountEventsUseTheAccountCaptcha) {
  for (const EventID event : {EventID::accountBind, EventID::bindFinger}) {
    std::vector<qint64> sent;
    VerficationSend* control = make(event, &sent);
    EXPECT_TRUE(control->usesAccountCaptcha());
    control->press();
    Captcha* captcha = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (captcha = openCaptcha()) != nullptr; }));
    EXPECT_EQ(captcha->model()->captchaUrl(), QStringLiteral("/account/trade/captcha/v2"));
    closeCaptcha();
    delete control;
  }
  std::vector<qint64> none;
  EXPECT_FALSE(make(EventID::accountUnbind, &none)->usesAccountCaptcha());
}

class PinCodeInputTest : public ::testing::Test {
protected:
  void SetUp() override {
    input = new PinCodeInput({.onChanged = [this](const QString& t) { changes << t; },
                              .onCompleted = [this](const QString& t) { completed << t; }},
                             &window);
    window.resize(400, 100);
    input->setGeometry(0, 0, 300, 49);
    window.show();
    input->setFocus();
  }
  QWidget window;
  PinCodeInput* input = nullptr;
  QStringList changes;
  QStringList completed;
};

TEST_F(PinCodeInputTest, DigitsOnlyOneAtATimeAndTheSixthCompletes) {
  QApplication::clipboard()->setText(QStringLiteral("123456"));
  QTest::keyClick(input, Qt::Key_V, Qt::ControlModifier);
  QTest::keyClick(input, Qt::Key_Insert, Qt::ShiftModifier);
  QTest::keyClicks(input, QStringLiteral("a-"));
  EXPECT_TRUE(input->text().isEmpty());
  EXPECT_TRUE(changes.isEmpty());
  QTest::keyClicks(input, QStringLiteral("12345"));
  EXPECT_TRUE(completed.isEmpty());
  QTest::keyClick(input, Qt::Key_Backspace);
  EXPECT_EQ(input->text(), QStringLiteral("1234"));
  QTest::keyClicks(input, QStringLiteral("5678"));
  EXPECT_EQ(input->text(), QStringLiteral("123456"));
  EXPECT_EQ(completed, QStringList{QStringLiteral("123456")});
  EXPECT_EQ(changes.last(), QStringLiteral("123456"));
  EXPECT_EQ(input->boxRect(0).size(), QSize(40, 49));
  EXPECT_EQ(input->boxRect(5).right(), input->width() - 1);
}

TEST_F(PinCodeInputTest, TheActiveAndFilledBoxesAreUnderlinedInThePrimaryColour) {
  const theme::CustomColor& palette = theme::AppTheme::of(input).color();
  const auto line = [&](int box) {
    const QImage shot = input->grab().toImage();
    const QRect r = input->boxRect(box);
    return QColor(shot.pixel(r.center().x(), r.bottom()));
  };
  QTest::keyClicks(input, QStringLiteral("12"));
  EXPECT_EQ(line(0), palette.primary);
  EXPECT_EQ(line(1), palette.primary);
  if (input->hasFocus()) EXPECT_EQ(line(2), palette.primary);
  EXPECT_EQ(line(3), palette.primaryDivider);
  EXPECT_EQ(line(5), palette.primaryDivider);
}

}  // namespace
}  // namespace qorvi::module
