// The theme page against a scripted system appearance: what the cards and the
// switch select, save and post to the other windows, and the page drawn in
// both themes.
#include "app/module/mine/pages/theme_setting/theme_setting.h"
#include "app/core/window/common_event_handler.h"
#include "app/core/window/w_method.h"
#include "app/providers/l10n/l10n_provider.h"
#include "app/providers/theme/theme_window_events.h"
#include "app/widgets/button/checker.h"
#include "app/widgets/layout/general_scaffold.h"
#include "app/widgets/switch/qorv_cupertino_switch.h"
#include "app/widgets/switch/qorv_switch.h"
#include "app_theme/app_theme.h"
#include "app_theme/system_brightness.h"
#include "app_theme/tab_layout_pages_style.h"
#include "app_theme/theme_preferences.h"
#include "app_theme/themes.h"
#include "async/blocking_wait.h"
#include "storage/preferences.h"
#include "support/painted_texts.h"
#include "support/test_support.h"

#include <QTest>
#include <gtest/gtest.h>
#include <optional>

namespace qorvi::module::mine {
namespace {

using theme::AppTheme;
using theme::Brightness;
using theme::ThemePreferences;

class ScriptedBrightness final : public theme::SystemBrightness {
public:
  Brightness value = Brightness::light;
  QCoro::Task<Brightness> platformBrightness() override { co_return value; }
};

class ThemeSettingTest : public testing::Test {
protected:
  void SetUp() override { l10n::L10nProvider::shared().setLocale(l10n::AppLocale::zhCN()); }
  void TearDown() override {
    page.reset();
    theme::ThemeWindowEvents::setPoster(nullptr);
    appTheme.reset();
  }

  // The engine's theme as the start-up leaves it: `follow` stored, `stored`
  // the saved kind, the system showing `system`.
  void start(std::optional<bool> follow, const theme::ThemeType& stored, Brightness system) {
    if (follow) ASSERT_TRUE(ThemePreferences::saveFollowSystem(prefs.get(), *follow));
    ASSERT_TRUE(prefs->setString(ThemePreferences::kThemeTypeKey, stored.name()).ok());
    brightness->value = system;
    AppTheme::Options o;
    o.preferences = prefs;
    o.brightness = brightness;
    o.defaultThemeType = &theme::pcLightTheme();
    o.defaultLightTheme = &theme::pcLightTheme();
    o.defaultDarkTheme = &theme::pcDarkTheme();
    o.applyToApplication = false;
    appTheme = std::make_unique<AppTheme>(std::move(o));
    async::blockingWait(appTheme->initConfig());
    theme::ThemeWindowEvents::setPoster([this](window::WEvent event, bool) -> QCoro::Task<void> {
      posted.push_back(event);
      co_return;
    });
    page = std::make_unique<ThemeSetting>();
    page->resize(375, 667);
    page->show();
    qorvi::test::drainEvents();
  }
  ThemeOption* card(const theme::ThemeType& type) const {
    for (ThemeOption* option : page->options()) {
      if (&option->type() == &type) return option;
    }
    return nullptr;
  }
  void press(const theme::ThemeType& type) {
    ThemeOption* option = card(type);
    ASSERT_NE(option, nullptr);
    QTest::mouseClick(option, Qt::LeftButton, {}, option->pictureRect().center());
    qorvi::test::drainEvents();
  }
  void toggle() {
    // Through the switch as a tap reaches it.
    QWidget* control = page->followSwitch()->cupertino();
    const bool before = page->followSwitch()->value();
    QTest::mouseClick(control, Qt::LeftButton, {}, control->rect().center());
    qorvi::test::waitUntil([&] { return page->followSwitch()->value() != before; }, 2000);
    qorvi::test::drainEvents();
  }
  [[nodiscard]] QString storedFollow() const { return prefs->getString(ThemePreferences::kFollowSystemKey).value_or(QString()); }
  [[nodiscard]] std::vector<bool> postedDark() const {
    std::vector<bool> out;
    for (const window::WEvent& e : posted) {
      EXPECT_EQ(e.name, window::CommonEventHandler::kThemeUpdate);
      out.push_back(e.data.value("isDark", false));
    }
    return out;
  }

  qorvi::test::TempDir dir;
  std::shared_ptr<storage::Preferences> prefs = storage::Preferences::open(dir.file("prefs.db")).value();
  std::shared_ptr<ScriptedBrightness> brightness = std::make_shared<ScriptedBrightness>();
  std::unique_ptr<AppTheme> appTheme;
  std::unique_ptr<ThemeSetting> page;
  std::vector<window::WEvent> posted;
};

TEST_F(ThemeSettingTest, TheSwitchShowsTheStoredPreference) {
  const struct {
    std::optional<bool> follow;
    bool shown;
  } cases[] = {{true, true}, {false, false}, {std::nullopt, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.follow ? (*c.follow ? "true" : "false") : "absent");
    if (!c.follow) ASSERT_TRUE(prefs->remove(ThemePreferences::kFollowSystemKey).ok());
    start(c.follow, theme::pcLightTheme(), Brightness::light);
    EXPECT_EQ(page->isThemeFollowSystem(), c.shown);
    EXPECT_EQ(page->followSwitch()->value(), c.shown);
    page.reset();
  }
}

TEST_F(ThemeSettingTest, PressingTheDarkCardWhileFollowingSwitchesEveryWindowAndStopsFollowing) {
  start(true, theme::pcLightTheme(), Brightness::light);
  ASSERT_TRUE(appTheme->isLight());
  ASSERT_TRUE(page->followSwitch()->value());
  press(theme::pcDarkTheme());
  EXPECT_EQ(&appTheme->themeType(), &theme::pcDarkTheme());
  EXPECT_FALSE(page->followSwitch()->value());
  EXPECT_FALSE(page->isThemeFollowSystem());
  EXPECT_EQ(storedFollow(), QStringLiteral("false"));
  EXPECT_EQ(prefs->getString(ThemePreferences::kThemeTypeKey), QStringLiteral("dark"));
  // The sub-windows hear it too.
  EXPECT_EQ(postedDark(), std::vector<bool>{true});
  EXPECT_TRUE(card(theme::pcDarkTheme())->checker()->value());
  EXPECT_FALSE(card(theme::pcLightTheme())->checker()->value());
}

TEST_F(ThemeSettingTest, PressingTheCurrentCardChangesNothingAlsoWhileFollowing) {
  start(true, theme::pcLightTheme(), Brightness::light);
  press(theme::pcLightTheme());
  EXPECT_TRUE(appTheme->isLight());
  EXPECT_TRUE(page->followSwitch()->value()) << "the switch went off";
  EXPECT_EQ(storedFollow(), QStringLiteral("true"));
  EXPECT_TRUE(posted.empty());
}

TEST_F(ThemeSettingTest, TurningFollowingOffKeepsTheLookTheSystemHasNow) {
  // Chosen light earlier; the system has since gone dark and the theme followed it.
  start(true, theme::pcLightTheme(), Brightness::dark);
  ASSERT_EQ(&appTheme->themeType(), &theme::pcDarkTheme());
  toggle();
  EXPECT_EQ(&appTheme->themeType(), &theme::pcDarkTheme()) << "went back to the earlier choice";
  EXPECT_FALSE(page->followSwitch()->value());
  EXPECT_EQ(storedFollow(), QStringLiteral("false"));
  EXPECT_TRUE(posted.empty()) << "nothing changed, nothing to tell";
}

TEST_F(ThemeSettingTest, TurningFollowingOnUnderADarkSystemSwitchesEveryWindowAtOnce) {
  start(false, theme::pcLightTheme(), Brightness::dark);
  ASSERT_TRUE(appTheme->isLight());
  toggle();
  EXPECT_EQ(&appTheme->themeType(), &theme::pcDarkTheme());
  EXPECT_TRUE(page->followSwitch()->value());
  EXPECT_EQ(storedFollow(), QStringLiteral("true"));
  EXPECT_EQ(postedDark(), std::vector<bool>{true});
  // Following from now on: the system going light brings the light kind back.
  brightness->value = Brightness::light;
  async::blockingWait(appTheme->didChangePlatformBrightness());
  EXPECT_TRUE(appTheme->isLight());
}

TEST_F(ThemeSettingTest, TheOwnerOfThePageGoneBeforeTheChangeEndsLosesNothing) {
  start(false, theme::pcLightTheme(), Brightness::dark);
  QCoro::Task<void> change = page->onFollowSystemChanged(true);
  page.reset();
  async::blockingWait(std::move(change));
  EXPECT_EQ(storedFollow(), QStringLiteral("true"));
  EXPECT_EQ(&appTheme->themeType(), &theme::pcDarkTheme());
}

TEST_F(ThemeSettingTest, TheTextsFollowTheLocale) {
  start(false, theme::pcLightTheme(), Brightness::light);
  l10n::L10nProvider::shared().setLocale(l10n::AppLocale::zhHK());
  qorvi::test::drainEvents();
  const QString texts = qorvi::test::textsOf(qorvi::test::paintedTextsOfTree(page.get())).join(u'|');
  l10n::L10nProvider::shared().setLocale(l10n::AppLocale::zhCN());
  for (const char* text : {"主題設置", "跟隨系統", "開啟後"}) {
    EXPECT_TRUE(texts.contains(QString::fromUtf8(text))) << text << " | " << texts.toStdString();
  }
}

class ThemeSettingRenderTest : public ThemeSettingTest, public testing::WithParamInterface<bool> {};

TEST_P(ThemeSettingRenderTest, DrawsBothCardsTheFollowRowAndItsHint) {
  const theme::ThemeType& current = GetParam() ? theme::pcLightTheme() : theme::pcDarkTheme();
  start(false, current, Brightness::light);
  ASSERT_EQ(&appTheme->themeType(), &current);
  const QStringList texts = qorvi::test::textsOf(qorvi::test::paintedTextsOfTree(page.get()));
  for (const char* text : {"主题设置", "white", "dark", "跟随系统", "开启后，自动跟随手机系统外观设置"}) {
    EXPECT_TRUE(texts.contains(QString::fromUtf8(text))) << text << " | " << texts.join(u',').toStdString();
  }
  const theme::ThemeSettingStyle s;
  ASSERT_EQ(page->options().size(), 2u);
  ThemeOption* white = card(theme::pcLightTheme());
  ThemeOption* dark = card(theme::pcDarkTheme());
  ASSERT_TRUE(white && dark);
  EXPECT_EQ(white->height(), s.cardsHeight);
  EXPECT_NEAR(white->width(), dark->width(), 1) << "the cards share the row equally";
  EXPECT_LT(white->x(), dark->x()) << "in the registry's order";
  EXPECT_EQ(white->checker()->value(), GetParam());
  EXPECT_EQ(dark->checker()->value(), !GetParam());
  // Each card shows its own picture: the light one's frame is light, the dark one's dark.
  const QImage shot = page->grab().toImage();
  const QPoint corner(3, 3);
  const QColor light = shot.pixelColor(white->mapTo(page.get(), corner));
  const QColor night = shot.pixelColor(dark->mapTo(page.get(), corner));
  EXPECT_GT(light.lightness(), 200) << light.name().toStdString();
  EXPECT_LT(night.lightness(), 60) << night.name().toStdString();
  // Under the cards, the page's own background.
  const QPoint below = white->mapTo(page.get(), QPoint(white->width() / 2, white->height() + s.afterCards / 2));
  EXPECT_EQ(shot.pixelColor(below), page->scaffold()->backgroundNow());
}

INSTANTIATE_TEST_SUITE_P(Themes, ThemeSettingRenderTest, testing::Values(true, false),
                         [](const auto& info) { return info.param ? std::string("Light") : std::string("Dark"); });

}  // namespace
}  // namespace qorvi::module::mine
