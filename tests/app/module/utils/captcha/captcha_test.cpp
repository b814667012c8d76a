// The captcha's two forms against the simulated broker, offscreen: the remote
// switch picks the form; the picture form's code rules; the slider's page
// text, its handlers and its one preparation at a time. (The slider page in a
// real browser is exercised by captcha_web_page_test.cpp.)
#include "../home_window_fixture.h"
#include "../../../widgets/dialog/dialog_fixture.h"
#include "app/config/settings.h"
#include "app/module/utils/captcha/captcha.h"
#include "app/module/utils/captcha/captcha_dialog.h"
#include "app/module/utils/captcha/captcha_utility.h"
#include "app/module/utils/captcha/captcha_web_view.h"
#include "app/providers/dynamic_config/config_new/captcha_switch_manager.h"
#include "app/providers/l10n/l10n_provider.h"
#include "app/widgets/dialog/desktop_dialog.h"
#include "app/widgets/loading/loading_controller.h"
#include "app/widgets/text_field/general_text_form_field.h"
#include "clock/fake_clock.h"
#include "simulator/captcha_book.h"
#include "webview/cef_web_view_controller.h"

#include <QLineEdit>
#include <QTest>

namespace qorvi::module {
namespace {

using qorvi::test::start;
using qorvi::test::waitUntil;
using sim::HttpReply;

class CaptchaTest : public test::HomeWindowFixture {
protected:
  void TearDown() override {
    providers::CaptchaSwitchManager::shared().onDataShared(Json{{"data", false}});
    HomeWindowFixture::TearDown();
  }
  void sliderOn() { providers::CaptchaSwitchManager::shared().onDataShared(Json{{"data", "true"}}); }

  [[nodiscard]] Captcha* openPicture() {
    Captcha* captcha = nullptr;
    const bool shown = waitUntil([&] {
      captcha = window.findChild<Captcha*>();
      return captcha != nullptr && !captcha->model()->captchaId().isEmpty() && !captcha->model()->isLoading();
    });
    return shown ? captcha : nullptr;
  }

};

TEST_F(CaptchaTest, UnsetSwitchShowsThePictureInA307By283DialogAndPassesTheCodeOn) {
  std::vector<CaptchaValues> seen;
  const auto outcome = start(CaptchaUtility::showCaptcha(home, [&](CaptchaValues v) -> QCoro::Task<bool> {
    seen.push_back(v);
    co_return v.captchaCode == sim->captchas().codeOf(*v.captchaId);
  }));
  Captcha* captcha = openPicture();
  ASSERT_NE(captcha, nullptr);
  auto* dialog = window.findChild<ui::DesktopDialog*>();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->sizeHint(), QSize(307, 283));
  // The picture request: {"width": 200, "height": 60}.
  const Json body = *sim->requests(QString::fromLatin1(sim::kUserCaptchaPath)).front().json();
  EXPECT_EQ(body, (Json{{"width", 200}, {"height", 60}}));
  EXPECT_FALSE(captcha->image().isNull());

  // Three characters: the button does nothing, Return in the field submits.
  const QString code = sim->captchas().lastCode();
  QTest::keyClicks(captcha->codeField()->lineEdit(), code.left(3));
  EXPECT_FALSE(captcha->model()->isCodeComplete());
  QTest::mouseClick(captcha->confirmButton(), Qt::LeftButton);
  QCoreApplication::processEvents();
  EXPECT_TRUE(seen.empty());
  QTest::keyClick(captcha->codeField()->lineEdit(), Qt::Key_Return);
  ASSERT_TRUE(waitUntil([&] { return seen.size() == 1 && !captcha->model()->isLoading() && !captcha->model()->isChecking(); }));
  EXPECT_EQ(seen[0].captchaCode, code.left(3));
  EXPECT_TRUE(captcha->codeField()->text().isEmpty());

  // The field holds at most four characters, a blank among them; the code
  // drops the blank. A fifth character is refused; the button then confirms.
  const QString next = sim->captchas().lastCode();
  QTest::keyClicks(captcha->codeField()->lineEdit(), next.left(2) + u' ' + next.mid(2));
  EXPECT_EQ(captcha->codeField()->text(), next.left(2) + u' ' + next.mid(2, 1));
  EXPECT_EQ(captcha->model()->codeValue(), next.left(3));
  captcha->codeField()->lineEdit()->clear();
  QTest::keyClicks(captcha->codeField()->lineEdit(), next + u'9');
  EXPECT_EQ(captcha->model()->codeValue(), next);
  QTest::mouseClick(captcha->confirmButton(), Qt::LeftButton);
  ASSERT_TRUE(waitUntil([&] { return outcome->done; }));
  EXPECT_EQ(outcome->value, std::optional<std::optional<bool>>(true));
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_FALSE(seen[1].captchaVerifyV3.has_value());
}

TEST_F(CaptchaTest, ClosingThePictureGivesFalseAndAnUndecodableImageOffersANewOne) {
  sim->enqueue(QString::fromLatin1(sim::kUserCaptchaPath),
               HttpReply::success({{"base64Image", QByteArray("not a picture").toBase64().toStdString()}, {"id", "x1"}}));
  const auto outcome = start(CaptchaUtility::showCaptcha(home, [](CaptchaValues) -> QCoro::Task<bool> { co_return true; },
                                                         {.themeEnable = false}));
  Captcha* captcha = openPicture();
  ASSERT_NE(captcha, nullptr);
  EXPECT_TRUE(captcha->imageFailed());
  EXPECT_EQ(captcha->colors().button, QColor(0xE9, 0x24, 0x24));
  QTest::mouseClick(captcha, Qt::LeftButton, {}, captcha->imageBoxRect().center());
  ASSERT_TRUE(waitUntil([&] { return !captcha->imageFailed() && !captcha->image().isNull(); }));
  window.findChild<ui::DesktopDialog*>()->pop(false);
  ASSERT_TRUE(waitUntil([&] { return outcome->done; }));
  EXPECT_EQ(outcome->value, std::optional<std::optional<bool>>(false));
}

TEST_F(CaptchaTest, TheLightPaletteButtonFadesUntilFourCharacters) {
  const auto outcome = start(CaptchaUtility::showCaptcha(home, [](CaptchaValues) -> QCoro::Task<bool> { co_return false; },
                                                         {.themeEnable = false}));
  Captcha* captcha = openPicture();
  ASSERT_NE(captcha, nullptr);
  const auto probe = [&] {
    const QWidget* button = captcha->confirmButton();
    const QImage shot = captcha->grab().toImage();
    // Left of the label, inside the rounded box.
    return QColor(shot.pixel(button->geometry().left() + 12, button->geometry().center().y()));
  };
  EXPECT_EQ(probe(), QColor(0xF8, 0xBD, 0xBD));
  QTest::keyClicks(captcha->codeField()->lineEdit(), QStringLiteral("1234"));
  EXPECT_EQ(probe(), QColor(0xE9, 0x24, 0x24));
  const QImage shot = captcha->grab().toImage();
  EXPECT_EQ(QColor(shot.pixel(2, 2)), QColor(Qt::white));
  window.findChild<ui::DesktopDialog*>()->pop(false);
  ASSERT_TRUE(waitUntil([&] { return outcome->done; }));
}

TEST_F(CaptchaTest, SwitchOnShowsTheSliderAndItsProofReachesTheCallbackOnce) {
  sliderOn();
  std::vector<CaptchaValues> seen;
  const auto outcome = start(CaptchaUtility::showCaptcha(home, [&](CaptchaValues v) -> QCoro::Task<bool> {
    seen.push_back(v);
    co_return true;
  }));
  CaptchaWebView* view = nullptr;
  ASSERT_TRUE(waitUntil([&] { return (view = window.findChild<CaptchaWebView*>()) != nullptr; }));
  EXPECT_EQ(window.findChild<Captcha*>(), nullptr);
  EXPECT_EQ(sim->requests(QString::fromLatin1(sim::kUserSceneIdPath)).front().json()->value("sceneId", ""),
            config::Settings::aliCaptchaSceneId().toStdString());
  EXPECT_EQ(view->boxRect().size(), QSize(334, 330));
  EXPECT_EQ(view->controller()->scriptHandlers().size(), 4u);

  // Initialised twice: the overlay goes once, the shade fades in.
  int finished = 0;
  QObject::connect(&ui::LoadingController::instance(), &ui::LoadingController::changed, view, [&] {
    if (!ui::LoadingController::instance().isShow()) ++finished;
  });
  EXPECT_EQ(view->handle(QStringLiteral("captchaInitSuc"), Json::array()), (Json{{"status", 1}, {"message", "Success"}}));
  view->handle(QStringLiteral("captchaInitSuc"), Json::array());
  EXPECT_EQ(finished, 1);
  EXPECT_TRUE(view->shown());
  ASSERT_TRUE(waitUntil([&] { return view->shadeAlpha() == 128; }));

  // An empty proof keeps it open.
  view->handle(QStringLiteral("captchaVerify"), Json::array({""}));
  QCoreApplication::processEvents();
  EXPECT_FALSE(outcome->done);
  EXPECT_NE(window.findChild<CaptchaWebView*>(), nullptr);
  view->handle(QStringLiteral("captchaVerify"), Json::array({"proof-1"}));
  view->handle(QStringLiteral("captchaVerify"), Json::array({"proof-2"}));
  ASSERT_TRUE(waitUntil([&] { return outcome->done; }));
  EXPECT_EQ(outcome->value, std::optional<std::optional<bool>>(true));
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].captchaVerifyV3, QStringLiteral("proof-1"));
  EXPECT_EQ(seen[0].sceneId, config::Settings::aliCaptchaSceneId());
}

TEST_F(CaptchaTest, SliderInitFailureClosesWithFalseAndAToast) {
  sliderOn();
  const auto outcome = start(CaptchaUtility::showCaptcha(home, [](CaptchaValues) -> QCoro::Task<bool> { co_return true; }));
  CaptchaWebView* view = nullptr;
  ASSERT_TRUE(waitUntil([&] { return (view = window.findChild<CaptchaWebView*>()) != nullptr; }));
  view->handle(QStringLiteral("captchaInitFail"), Json::array({Json{{"code", "x"}}}));
  ASSERT_TRUE(waitUntil([&] { return outcome->done; }));
  EXPECT_EQ(outcome->value, std::optional<std::optional<bool>>(false));
  EXPECT_TRUE(statuses.contains(QStringLiteral("系统异常，请重试。")));
}

TEST_F(CaptchaTest, ASliderPageThatNeverStartsEndsAsAFailedStart) {
  clock::FakeClock fake;
  const clock::ScopedDefaultClock scoped(fake);
  sliderOn();
  const auto outcome = start(CaptchaUtility::showCaptcha(home, [](CaptchaValues) -> QCoro::Task<bool> { co_return true; }));
  ASSERT_TRUE(waitUntil([&] { return window.findChild<CaptchaWebView*>() != nullptr; }));
  fake.advance(std::chrono::seconds(19));
  QCoreApplication::processEvents();
  EXPECT_FALSE(outcome->done);
  fake.advance(std::chrono::seconds(1));
  ASSERT_TRUE(waitUntil([&] { return outcome->done; }));
  EXPECT_EQ(outcome->value, std::optional<std::optional<bool>>(false));
  EXPECT_TRUE(statuses.contains(QStringLiteral("系统异常，请重试。")));
}

TEST_F(CaptchaTest, NoSceneMeansNoDialogAndASecondShowWhilePreparingGivesNothing) {
  sim->enqueue(QString::fromLatin1(sim::kUserSceneIdPath), HttpReply::success({{"encryptedSceneId", ""}}).after(300));
  const auto first = start(CaptchaDialog::show(home, false, {}));
  EXPECT_TRUE(CaptchaDialog::isPreparing());
  const auto second = start(CaptchaDialog::show(home, false, {}));
  ASSERT_TRUE(second->done && second->value);
  EXPECT_FALSE(second->value->has_value());
  ASSERT_TRUE(waitUntil([&] { return first->done; }));
  ASSERT_TRUE(first->value);
  EXPECT_FALSE(first->value->has_value());
  EXPECT_FALSE(CaptchaDialog::isPreparing());
  EXPECT_TRUE(statuses.contains(QStringLiteral("系统异常，请重试。")));
  EXPECT_EQ(window.findChild<CaptchaWebView*>(), nullptr);
  EXPECT_EQ(sim->hits(QString::fromLatin1(sim::kUserSceneIdPath)), 1);
}

TEST(CaptchaPage, ServerValuesCannotEndTheScript) {
  const QString hostile = QStringLiteral("</script><script>window.pwned=1</script>");
  const QString page = CaptchaDialog::injectHtml(hostile, QStringLiteral("cn"), hostile + u'\'' + u'"',
                                                 QStringLiteral("abc123xyz"));
  EXPECT_FALSE(page.contains(hostile));
  EXPECT_EQ(page.count(QStringLiteral("</script>")), 3);
  EXPECT_TRUE(page.contains(QStringLiteral("SceneId: \"abc123xyz\"")));
  EXPECT_TRUE(page.contains(QStringLiteral("language: \"cn\"")));
  EXPECT_TRUE(page.contains(QStringLiteral("background: #f5f5f5; }")));
  EXPECT_EQ(CaptchaDialog::scriptLiteral(QStringLiteral("a</b>\u2028")), QStringLiteral("\"a<\\/b>\\u2028\""));
}

TEST(CaptchaPage, LanguageFollowsTheLocale) {
  auto& provider = l10n::L10nProvider::shared();
  const l10n::AppLocale before = provider.locale();
  for (const auto& [locale, lang] : {std::pair{l10n::AppLocale::enUS(), "en"}, std::pair{l10n::AppLocale::zhHK(), "tw"},
                                     std::pair{l10n::AppLocale::zhCN(), "cn"}}) {
    provider.setLocale(locale);
    EXPECT_EQ(CaptchaDialog::getLang(nullptr), QString::fromLatin1(lang));
  }
  provider.setLocale(before);
}

}  // namespace
}  // namespace qorvi::module
