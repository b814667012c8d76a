// The language row opens the language page through the real "/main2" table;
// the page ticks the current locale, sets it on a tap, follows it in its
// title, and stores it for the next start.
#include "app/core/controller/app_controller.h"
#include "app/core/controller/module.h"
#include "app/module/_main/config/routes.h"
#include "app/module/_main/pages/settings/l10n_config_page.h"
#include "app/module/_main/pages/settings/l10n_tools_widget.h"
#include "app/module/main/config/routes.h"
#include "app/providers/l10n/l10n.h"
#include "app/providers/l10n/l10n_provider.h"
#include "app/module/main/click_records.h"
#include "navigator/navigator.h"
#include "storage/preferences.h"
#include "support/test_support.h"

#include <QTest>
#include <gtest/gtest.h>

namespace qorvi::module::main2 {
namespace {

using l10n::AppLocale;
using l10n::L10nProvider;

class L10nSettingsTest : public ::testing::Test {
protected:
  void SetUp() override {
    _prefs = storage::Preferences::open(_dir.file(QStringLiteral("prefs.db"))).value();
    L10nProvider::shared().attach(_prefs, nullptr);
    L10nProvider::shared().setLocale(AppLocale::zhCN());
  }
  void TearDown() override {
    L10nProvider::shared().setLocale(AppLocale::zhCN());
    L10nProvider::shared().attach(nullptr, nullptr);
    _navigator.reset();
    controller::AppController::resetInstance();
  }

  // The controller and navigator as the window has them, over the real tables.
  void startRouter() {
    auto modules = std::make_shared<controller::Modules>();
    auto main = modules->define(QStringLiteral("/main"), std::make_shared<module::main::RouterList>());
    _main2 = modules->define(QStringLiteral("/main2"), std::make_shared<RouterList>());
    controller::AppController& app = controller::AppController::init({}, {}, main->home, modules, _key);
    _navigator = std::make_unique<navigator::Navigator>(&_key);
    _navigator->setRouteFactory(app.generator());
    _navigator->resize(375, 600);
    (void)_navigator->pushNamed(QStringLiteral("/"));
  }

  test::TempDir _dir;
  std::shared_ptr<storage::Preferences> _prefs;
  navigator::NavigatorKey _key;
  std::unique_ptr<navigator::Navigator> _navigator;
  std::shared_ptr<RouterList> _main2;
};

TEST_F(L10nSettingsTest, TheRowNamesTheLocaleAndFollowsIt) {
  L10nToolsWidget row;
  const struct {
    AppLocale locale;
    const char* name;
  } cases[] = {
      {AppLocale::zhCN(), "简体中文"},
      {AppLocale::zhHK(), "繁體中文"},
      {AppLocale::enUS(), "English"},
      {AppLocale{QStringLiteral("fr"), QStringLiteral("FR")}, ""},
      {AppLocale{QStringLiteral("zh"), QString()}, ""},
  };
  for (const auto& c : cases) {
    L10nProvider::shared().setLocale(c.locale);
    EXPECT_EQ(row.localeName(), QString::fromUtf8(c.name)) << c.locale.name().toStdString();
  }
  EXPECT_FALSE(L10nProvider::shared().isZhCn());
  L10nProvider::shared().setLocale(AppLocale::zhHK());
  EXPECT_EQ(row.title(), QStringLiteral("切換語言"));
  EXPECT_EQ(row.height(), 49);
}

TEST_F(L10nSettingsTest, ATapOpensTheLanguagePageThenReportsTheClick) {
  module::main::test::ClickRecords records;
  startRouter();
  L10nToolsWidget row;
  row.resize(375, 49);
  QTest::mouseClick(&row, Qt::LeftButton, {}, QPoint(300, 20));
  ASSERT_TRUE(test::waitUntil([&] { return _navigator->topRoute() && _navigator->topRoute()->name() == "main2/l10n_config"; }))
      << "a page for every user, though links may not open it";
  EXPECT_NE(qobject_cast<L10nConfigPage*>(_navigator->topRoute()->widget()), nullptr);
  EXPECT_TRUE(records.keys().contains(QStringLiteral("switchLanguage")));
  EXPECT_EQ(controller::AppController::instance()->findFromData(QStringLiteral("/main2/l10n_config")), nullptr);
}

TEST_F(L10nSettingsTest, ThePageTicksTheLocaleAndATapSwitchesTheWindow) {
  L10nConfigPage page;
  page.resize(375, 400);
  page.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
  L10nConfigList& list = *page.list();
  EXPECT_EQ(list.tickedRow(), 0);
  EXPECT_EQ(page.title(), QStringLiteral("切换语言"));

  QTest::mouseClick(&list, Qt::LeftButton, {}, list.rowRect(1).center());
  EXPECT_EQ(L10nProvider::shared().locale(), AppLocale::zhHK());
  EXPECT_EQ(list.tickedRow(), 1);
  ASSERT_TRUE(test::waitUntil([&] { return page.title() == QStringLiteral("切換語言"); }));
  EXPECT_EQ(l10n::L10n::of(&page).mineTab_change_language(), QStringLiteral("切換語言")) << "the window's texts";

  // The next start reads the stored choice.
  L10nProvider nextStart(_prefs);
  l10n::L10nHelper::init(nextStart);
  EXPECT_EQ(nextStart.locale(), AppLocale::zhHK());

  // The current row again: stays, nothing else changes.
  int notified = 0;
  L10nProvider::shared().listen(&page, [&] { ++notified; });
  list.tap(1);
  EXPECT_EQ(notified, 1);
  EXPECT_EQ(list.tickedRow(), 1);
  // English is no row: nothing ticked.
  L10nProvider::shared().setLocale(AppLocale::enUS());
  EXPECT_EQ(list.tickedRow(), -1);
}

}  // namespace
}  // namespace qorvi::module::main2
