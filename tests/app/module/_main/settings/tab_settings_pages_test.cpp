// The tab layout's settings and about pages over the real "/main2" table,
// offscreen: the keep-screen-on switch and its stored value, the about row,
// the version line and the upgrade row, the hidden developer entry in and
// out of production, and the web site that cannot be opened.
#include "app/config/settings.h"
#include "app/core/controller/app_controller.h"
#include "app/core/controller/module.h"
#include "app/core/storage/app_storage.h"
#include "app/module/_main/config/routes.h"
#include "app/module/_main/pages/about/about_info_tile.h"
#include "app/module/_main/pages/about/about_us_page.h"
#include "app/module/_main/pages/develop_tools/develop_tools_page.h"
#include "app/module/_main/pages/settings/settings_page.h"
#include "app/module/_main/pages/settings/settings_rows.h"
#include "app/module/main/click_records.h"
#include "app/module/main/config/routes.h"
#include "app/module/utils/settings/app_upgrade_host.h"
#include "app/module/utils/settings/hide_entry.h"
#include "app/providers/l10n/l10n_provider.h"
#include "app/widgets/loading/loading_controller.h"
#include "app/widgets/switch/qorv_switch.h"
#include "async/blocking_wait.h"
#include "async/completer.h"
#include "clock/fake_clock.h"
#include "navigator/navigator.h"
#include "qorvi_version.h"
#include "storage/preferences.h"
#include "support/test_support.h"

#include <QTest>
#include <gtest/gtest.h>
#include <stdexcept>

namespace qorvi::module::main2 {
namespace {

using Input = HideEntry::Input;

class TabSettingsPagesTest : public ::testing::Test {
protected:
  void SetUp() override {
    core::AppStorage::instance().setFolder(_dir.path());
    l10n::L10nProvider::shared().setLocale(l10n::AppLocale::zhCN());
    config::Settings::setEnv(config::Env::dev);
    auto modules = std::make_shared<controller::Modules>();
    auto main = modules->define(QStringLiteral("/main"), std::make_shared<module::main::RouterList>());
    modules->define(QStringLiteral("/main2"), std::make_shared<RouterList>());
    controller::AppController& app = controller::AppController::init({}, {}, main->home, modules, _key);
    _navigator = std::make_unique<navigator::Navigator>(&_key);
    _navigator->setRouteFactory(app.generator());
    _navigator->resize(375, 700);
    (void)_navigator->pushNamed(QStringLiteral("/"));
  }
  void TearDown() override {
    AppUpgradeHost::install({});
    config::Settings::setEnv(config::Env::dev);
    _navigator.reset();
    controller::AppController::resetInstance();
    ui::LoadingController::instance().dismiss();
  }
  [[nodiscard]] QString top() const {
    return _navigator->topRoute() ? _navigator->topRoute()->name() : QString();
  }
  // The page the top route shows (the route's widget or inside it).
  template <class T>
  [[nodiscard]] T* onTop() const {
    QWidget* w = _navigator->topRoute() ? _navigator->topRoute()->widget() : nullptr;
    if (!w) return nullptr;
    if (auto* page = qobject_cast<T*>(w)) return page;
    return w->findChild<T*>();
  }
  [[nodiscard]] static std::optional<bool> storedWake() {
    auto prefs = core::AppStorage::instance().preferences();
    if (!prefs) return std::nullopt;
    (*prefs)->flush();
    return (*prefs)->getBool(ScreenLightWidget::kPreferenceKey);
  }
  [[nodiscard]] static QString loadingStatus() {
    const auto& content = ui::LoadingController::instance().content();
    return content && content->status ? *content->status : QString();
  }

  test::TempDir _dir;
  navigator::NavigatorKey _key;
  std::unique_ptr<navigator::Navigator> _navigator;
};

TEST_F(TabSettingsPagesTest, KeepScreenOnStoresEachChangeAndTheNextVisitShowsIt) {
  module::main::test::ClickRecords records;
  {
    SettingsPage page;
    EXPECT_FALSE(page.screenLight()->value());
    EXPECT_FALSE(page.screenLight()->toggle()->value());
    // A press on the title flips it as the switch does, and reports.
    page.screenLight()->resize(375, 49);
    QTest::mouseClick(page.screenLight(), Qt::LeftButton, {}, QPoint(30, 24));
    EXPECT_TRUE(page.screenLight()->value());
    EXPECT_TRUE(page.screenLight()->toggle()->value());
    EXPECT_EQ(storedWake(), std::optional<bool>(true));
    EXPECT_EQ(records.keys(), QStringList{QStringLiteral("screenAlwaysAwake")});
  }
  SettingsPage again;
  EXPECT_TRUE(again.screenLight()->toggle()->value()) << "the switch says what is stored";
  again.screenLight()->change(false);
  EXPECT_EQ(storedWake(), std::optional<bool>(false));
  EXPECT_EQ(records.keys().size(), 1) << "a change of the switch itself reports nothing";
  SettingsPage third;
  EXPECT_FALSE(third.screenLight()->toggle()->value());
}

TEST_F(TabSettingsPagesTest, TheAboutRowReportsOnceAndOpensTheAboutPage) {
  module::main::test::ClickRecords records;
  SettingsPage page;
  page.aboutUs()->resize(375, 49);
  QTest::mouseClick(page.aboutUs(), Qt::LeftButton, {}, QPoint(200, 24));
  ASSERT_TRUE(test::waitUntil([&] { return top() == QStringLiteral("main2/aboutUs"); })) << top().toStdString();
  EXPECT_NE(onTop<AboutUsPage>(), nullptr);
  EXPECT_EQ(records.keys(), QStringList{QStringLiteral("aboutUs")});
  EXPECT_EQ(page.aboutUs()->title(), QStringLiteral("关于我们"));
  EXPECT_EQ(page.screenLight()->title(), QStringLiteral("屏幕常亮"));
}

TEST_F(TabSettingsPagesTest, TheVersionLineAndTheUpgradeRowFollowTheOneCheck) {
  int asked = 0;
  AppUpgradeHost::install({.checkHasUpgrade = [&]() -> QCoro::Task<bool> {
    ++asked;
    co_return true;
  }});
  AboutUsPage page;
  const QString version = QString::fromLatin1(config::kVersionName) + QStringLiteral(".1124.") +
                          QString::fromLatin1(config::kVersionNumberText);
  EXPECT_EQ(page.versionLine(), QStringLiteral("宏川证券国际(v") + version + QStringLiteral(")"));
  ASSERT_TRUE(test::waitUntil([&] { return page.upgradeFlag(); }));
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(page.checkRow()->value(), QStringLiteral("发现新版本"));
  EXPECT_TRUE(page.checkRow()->dot());
  page.resize(375, 700);
  page.show();
  test::drainEvents();
  EXPECT_FALSE(page.checkRow()->dotRect().isEmpty());

  // No host, or no answer: the newest version, no dot.
  AppUpgradeHost::install({});
  AboutUsPage plain;
  test::drainEvents();
  EXPECT_FALSE(plain.upgradeFlag());
  EXPECT_EQ(plain.checkRow()->value(), QStringLiteral("当前是最新版本"));
  EXPECT_FALSE(plain.checkRow()->dot());
}

TEST_F(TabSettingsPagesTest, CheckForUpdateHoldsTheOverlayUntilTheHandlerTookTheAnswer) {
  std::optional<async::Completer<void>> handling;
  bool manual = false;
  AppUpgradeHost::install({.checkAndHandleUpgrade = [&](QWidget*, bool isManual) -> QCoro::Task<void> {
    manual = isManual;
    handling.emplace();
    co_await handling->future();
  }});
  AboutUsPage page;
  page.checkRow()->press();
  ASSERT_TRUE(test::waitUntil([&] { return handling.has_value(); }));
  EXPECT_TRUE(manual);
  EXPECT_TRUE(ui::LoadingController::instance().isShow());
  EXPECT_EQ(loadingStatus(), QStringLiteral("检查更新中..."));
  handling->complete();
  ASSERT_TRUE(test::waitUntil([&] { return !ui::LoadingController::instance().isShow(); }));
}

TEST_F(TabSettingsPagesTest, TheLogoOpensTheDeveloperToolsOnceOutsideProductionOnly) {
  const struct {
    config::Env env;
    bool opens;
  } cases[] = {{config::Env::dev, true}, {config::Env::uat, true}, {config::Env::prod, false}};
  for (const auto& c : cases) {
    config::Settings::setEnv(c.env);
    AboutUsPage page;
    // The deployment's code: tap, long press, tap.
    for (Input input : {Input::tap, Input::longPress, Input::tap}) page.hideEntry()->input(input);
    test::drainEvents();
    EXPECT_EQ(top() == QStringLiteral("main2/develop_tools"), c.opens) << int(c.env) << " " << top().toStdString();
    if (c.opens) {
      EXPECT_NE(onTop<DevelopToolsPage>(), nullptr);
      (void)_navigator->pop();
      test::drainEvents();
    }
    // A wrong symbol ends the attempt; it does not start a new one.
    for (Input input : {Input::tap, Input::tap, Input::longPress, Input::tap}) page.hideEntry()->input(input);
    test::drainEvents();
    EXPECT_NE(top(), QStringLiteral("main2/develop_tools"));
  }
}

TEST_F(TabSettingsPagesTest, APauseOfASecondBeforeTheThirdSymbolStartsTheCodeAgain) {
  clock::FakeClock fake;
  clock::ScopedDefaultClock scoped(fake);
  AboutUsPage page;
  page.hideEntry()->input(Input::tap);
  fake.advance(std::chrono::milliseconds(900));
  page.hideEntry()->input(Input::longPress);
  fake.advance(std::chrono::milliseconds(1001));
  page.hideEntry()->input(Input::tap);
  test::drainEvents();
  EXPECT_NE(top(), QStringLiteral("main2/develop_tools"));
  // The late tap was the first symbol of a new attempt.
  EXPECT_TRUE(page.hideEntry()->inProgress());
  for (Input input : {Input::longPress, Input::tap}) {
    fake.advance(std::chrono::milliseconds(990));
    page.hideEntry()->input(input);
  }
  test::drainEvents();
  EXPECT_EQ(top(), QStringLiteral("main2/develop_tools"));
}

TEST_F(TabSettingsPagesTest, AWebSiteThatCannotBeOpenedIsToldNotThrown) {
  const QString expected = QStringLiteral("无法加载链接：") + AboutUsPage::websiteAddress().toString();
  const struct {
    const char* name;
    AboutUsPage::UrlOpener opener;
  } cases[] = {
      {"refused", {[](QUrl) -> QCoro::Task<bool> { co_return false; }, [](QUrl) -> QCoro::Task<bool> { co_return true; }}},
      {"throws", {[](QUrl) -> QCoro::Task<bool> {
                    throw std::runtime_error("no handler");
                    co_return true;
                  },
                  [](QUrl) -> QCoro::Task<bool> { co_return true; }}},
  };
  for (const auto& c : cases) {
    ui::LoadingController::instance().dismiss();
    AboutUsPage page(c.opener, nullptr);
    async::blockingWait(page.visitWebsite());
    EXPECT_EQ(loadingStatus(), expected) << c.name;
  }
  // An address the system takes shows nothing.
  ui::LoadingController::instance().dismiss();
  QUrl opened;
  AboutUsPage page({[](QUrl) -> QCoro::Task<bool> { co_return true; },
                    [&](QUrl url) -> QCoro::Task<bool> {
                      opened = url;
                      co_return true;
                    }},
                   nullptr);
  async::blockingWait(page.visitWebsite());
  EXPECT_EQ(opened, AboutUsPage::websiteAddress());
  EXPECT_FALSE(ui::LoadingController::instance().isShow());
}

}  // namespace
}  // namespace qorvi::module::main2
