// The SMS code card, offscreen against the simulated broker: when the
// confirm button wakes, what the field takes, what reaches the caller's
// submit (the resent id, once per code however it is sent), and the card's
// size and corners in a dialog.
#include "../home_window_fixture.h"
#include "app/module/utils/captcha/captcha.h"
#include "app/module/utils/sms/verfication_send.h"
#include "app/module/utils/sms/verification_code_input.h"
#include "app/widgets/dialog/desktop_dialog.h"
#include "app/widgets/dialog/show_dialog.h"
#include "app/widgets/layout/macos_close_button.h"
#include "app/widgets/text_field/general_text_form_field.h"
#include "app_theme/app_theme.h"
#include "app_theme/themes.h"
#include "app_theme/trade_account_style.h"
#include "clock/fake_clock.h"
#include "navigator/navigator.h"
#include "simulator/captcha_book.h"
#include "simulator/sms_book.h"
#include "storage/preferences.h"
#include "support/test_support.h"

#include <QLineEdit>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QCoro/QCoroSignal>

namespace qorvi::module {
namespace {

using providers::EventID;
using qorvi::test::waitUntil;

struct Submitted {
  QString code;
  qint64 id = 0;
};

class VerificationCodeInputTest : public test::HomeWindowFixture {
protected:
  void SetUp() override {
    HomeWindowFixture::SetUp();
    prefs = core::AppStorage::instance().preferences().value();
    sim->route(QStringLiteral("/user/hasRegistered/v1"),
               [](const sim::RecordedRequest&) { return sim::HttpReply::success({{"hasRegistered", "1"}}); });
    gate.setSingleShot(true);
  }
  void TearDown() override {
    theme::AppTheme::instance().setThemeType(theme::pcLightTheme());
    HomeWindowFixture::TearDown();
  }

  // The card alone on the page; the submit answers `answer` once the gate
  // opens (at once unless `held`).
  VerificationCodeInput* make(std::optional<QString> answer = std::nullopt, bool held = false) {
    VerificationCodeInput::Options o;
    o.phone = QStringLiteral("61234567");
    o.region = providers::NationCodeListElement{.code = QStringLiteral("+852")};
    o.captchaId = 41;
    o.title = QStringLiteral("交易验证");
    o.eventId = EventID::accountUnbind;
    o.onSubmit = [this, answer, held](QString code, qint64 id) -> QCoro::Task<std::optional<QString>> {
      submitted.push_back({code, id});
      if (held) co_await qCoro(&gate, &QTimer::timeout);
      co_return answer;
    };
    o.width = 344;
    o.height = 300;
    auto* card = new VerificationCodeInput(std::move(o), home, prefs, &clock);
    card->resize(card->sizeHint());
    card->show();
    return card;
  }
  static void click(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center()); }

  std::shared_ptr<storage::Preferences> prefs;
  clock::FakeClock clock;
  std::vector<Submitted> submitted;
  QTimer gate;
};

TEST_F(VerificationCodeInputTest, ConfirmWakesOnTheFirstEditAndTheFieldKeepsSixDigits) {
  VerificationCodeInput* card = make(QStringLiteral("验证码错误"));
  EXPECT_FALSE(card->confirmEnabled());
  click(card->confirmButton());
  EXPECT_TRUE(submitted.empty());
  EXPECT_EQ(card->paintedTexts().mid(0, 3),
            (QStringList{QStringLiteral("提示"), QStringLiteral("交易验证"), QStringLiteral("已发送验证码至 612****7")}));

  QLineEdit* edit = card->codeEdit();
  QTest::keyClicks(edit, QStringLiteral("12"));
  EXPECT_TRUE(card->confirmEnabled());
  QTest::keyClick(edit, Qt::Key_Backspace);
  QTest::keyClick(edit, Qt::Key_Backspace);
  EXPECT_TRUE(card->confirmEnabled());  // emptied again: still live, the empty code goes
  click(card->confirmButton());
  ASSERT_TRUE(waitUntil([&] { return !card->submitting(); }));
  ASSERT_EQ(submitted.size(), 1u);
  EXPECT_EQ(submitted[0].code, QString());

  QTest::keyClicks(edit, QStringLiteral("1234567a"));
  EXPECT_EQ(edit->text(), QStringLiteral("123456"));
  QTest::keyClick(edit, Qt::Key_Return);
  ASSERT_TRUE(waitUntil([&] { return submitted.size() == 2 && !card->submitting(); }));
  EXPECT_EQ(submitted[1].code, QStringLiteral("123456"));
  EXPECT_EQ(submitted[1].id, 41);
  EXPECT_EQ(card->errorText(), QStringLiteral("验证码错误"));
  EXPECT_EQ(card->paintedTexts().last(), QStringLiteral("验证码错误"));
}

TEST_F(VerificationCodeInputTest, EnterHeldDownAndAClickSubmitOnceWhileTheAnswerIsAwaited) {
  VerificationCodeInput* card = make(std::nullopt, true);
  QLineEdit* edit = card->codeEdit();
  QTest::keyClicks(edit, QStringLiteral("246810"));
  QTest::keyPress(edit, Qt::Key_Return);
  for (int i = 0; i < 5; ++i) QTest::keyEvent(QTest::Press, edit, Qt::Key_Return, Qt::NoModifier, -1);
  QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QString(), true);
  QApplication::sendEvent(edit, &repeat);
  click(card->confirmButton());
  QTest::keyRelease(edit, Qt::Key_Return);
  EXPECT_EQ(submitted.size(), 1u);
  EXPECT_TRUE(card->submitting());
  gate.start(0);
  ASSERT_TRUE(waitUntil([&] { return !card->submitting(); }));
  EXPECT_EQ(card->errorText(), std::nullopt);
  EXPECT_EQ(card->paintedTexts().last(), QString());
  // Answered: the next submit goes.
  QTest::keyClick(edit, Qt::Key_Return);
  EXPECT_EQ(submitted.size(), 2u);
  gate.start(0);
  ASSERT_TRUE(waitUntil([&] { return !card->submitting(); }));
}

TEST_F(VerificationCodeInputTest, AResentCodeIsSubmittedWithItsNewIdAndClearsTheError) {
  VerificationCodeInput* card = make(QStringLiteral("验证码已过期"));
  QTest::keyClicks(card->codeEdit(), QStringLiteral("111111"));
  QTest::keyClick(card->codeEdit(), Qt::Key_Return);
  ASSERT_TRUE(waitUntil([&] { return card->errorText() == QStringLiteral("验证码已过期"); }));

  card->resend()->press();
  Captcha* captcha = nullptr;
  ASSERT_TRUE(waitUntil([&] {
    for (Captcha* c : window.findChildren<Captcha*>()) {
      if (c->isVisible() && !c->model()->captchaId().isEmpty() && !c->model()->isLoading()) captcha = c;
    }
    return captcha != nullptr;
  }));
  QTest::keyClicks(captcha->codeField()->lineEdit(), sim->captchas().lastCode());
  QTest::keyClick(captcha->codeField()->lineEdit(), Qt::Key_Return);
  ASSERT_TRUE(waitUntil([&] { return card->captchaId() != 41; }));
  const qint64 resent = sim->sms().outbox().back().smsCaptchaId;
  EXPECT_EQ(card->captchaId(), resent);
  EXPECT_EQ(sim->sms().outbox().back().eventCode, QStringLiteral("ACCOUNT.CAPTCHA.UNBIND"));
  EXPECT_EQ(card->errorText(), std::nullopt);
  card->submitSmsCode();
  ASSERT_TRUE(waitUntil([&] { return submitted.size() == 2 && !card->submitting(); }));
  EXPECT_EQ(submitted[1].id, resent);
}

TEST_F(VerificationCodeInputTest, SizedItIsThatBigWithFourRoundCornersUnsizedOnlyTheTopOnes) {
  for (const bool sized : {true, false}) {
    // The sized card in the dark theme, the sheet in the light one.
    theme::AppTheme::instance().setThemeType(sized ? theme::pcDarkTheme() : theme::pcLightTheme());
    QPointer<VerificationCodeInput> card;
    auto shown = ui::showDialog(home, [&](QWidget* parent, ui::DialogContext) -> QWidget* {
      VerificationCodeInput::Options o;
      o.phone = QStringLiteral("13800138000");
      o.title = QStringLiteral("交易验证");
      if (sized) {
        o.width = 344;
        o.height = 300;
      }
      card = new VerificationCodeInput(std::move(o), parent, prefs, &clock);
      return card;
    });
    ASSERT_TRUE(waitUntil([&] { return card && card->isVisible(); }));
    if (sized) EXPECT_EQ(card->size(), QSize(344, 300));
    EXPECT_EQ(card->roundsAllCorners(), sized);
    EXPECT_TRUE(card->codeEdit()->hasFocus() || !window.isActiveWindow());
    const QImage shot = card->grab().toImage();
    const int h = shot.height();
    EXPECT_EQ(qAlpha(shot.pixel(0, 0)), 0) << sized;
    EXPECT_EQ(qAlpha(shot.pixel(shot.width() - 1, 0)), 0) << sized;
    EXPECT_EQ(qAlpha(shot.pixel(0, h - 1)) == 0, sized) << sized;
    EXPECT_EQ(qAlpha(shot.pixel(shot.width() / 2, h / 2)), 255) << sized;
    const auto st = theme::tradeAccountStyles(theme::AppTheme::instance()).verificationCodeInput;
    EXPECT_EQ(QColor(shot.pixel(5, h / 2)).rgb(), st.background.rgb()) << sized;
    // Before the first edit the confirm button wears the disabled colour.
    const QPoint inButton = card->confirmButton()->geometry().topLeft() + QPoint(8, 8);
    EXPECT_EQ(QColor(shot.pixel(inButton)).rgb(), st.disabledBg.rgb()) << sized;
    // The close mark closes its dialog.
    click(card->closeButton());
    ASSERT_TRUE(waitUntil([&] { return nav->routes().size() == 1; }));
  }
}

}  // namespace
}  // namespace qorvi::module
