// A user walks the tab layout's settings in a real window under Xvfb with
// the real "/main2" table, through xdotool: the keep-screen-on row, the
// about row, the logo's code (tap, long press, tap) into the developer
// tools, and the round back button out again.
#include "../../utils/broker_sim_x11_fixture.h"
#include "app/config/settings.h"
#include "app/core/controller/app_controller.h"
#include "app/core/controller/module.h"
#include "app/core/storage/app_storage.h"
#include "app/module/_main/config/routes.h"
#include "app/module/_main/pages/about/about_us_page.h"
#include "app/module/_main/pages/develop_tools/develop_tools_page.h"
#include "app/module/_main/pages/settings/settings_page.h"
#include "app/module/_main/pages/settings/settings_rows.h"
#include "app/module/main/config/routes.h"
#include "app/module/utils/settings/hide_entry.h"
#include "app/providers/l10n/l10n_provider.h"
#include "app_core/log/qorv_log.h"
#include "navigator/navigator.h"
#include "support/x11_tools.h"

#include <QTest>
#include <gtest/gtest.h>

namespace qorvi::module::main2 {
namespace {

using qorvi::test::waitUntil;

class TabSettingsX11Test : public module::test::BrokerSimX11Fixture {
protected:
  void SetUp() override {
    BrokerSimX11Fixture::SetUp();
    if (IsSkipped()) return;
    core::AppStorage::instance().setFolder(_dir.path());
    l10n::L10nProvider::shared().setLocale(l10n::AppLocale::zhCN());
    config::Settings::setEnv(config::Env::dev);
    app_core::QORVLog::logger().setFilter([](app_core::LogLevel) { return true; });
    app_core::QORVLog::logger().setOutput([this](app_core::LogLevel, const QString& line) { _logs << line; });
    auto modules = std::make_shared<controller::Modules>();
    auto main = modules->define(QStringLiteral("/main"), std::make_shared<module::main::RouterList>());
    modules->define(QStringLiteral("/main2"), std::make_shared<RouterList>());
    controller::AppController& app = controller::AppController::init({}, {}, main->home, modules, _key);
    _navigator = std::make_unique<navigator::Navigator>(&_key);
    _navigator->setRouteFactory(app.generator());
    _navigator->resize(900, 760);
    _navigator->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(_navigator.get()));
    (void)_navigator->pushNamed(QStringLiteral("/"));
  }
  void TearDown() override {
    app_core::QORVLog::logger().reset();
    _navigator.reset();
    controller::AppController::resetInstance();
    BrokerSimX11Fixture::TearDown();
  }
  [[nodiscard]] QString top() const { return _navigator->topRoute() ? _navigator->topRoute()->name() : QString(); }
  template <class T>
  [[nodiscard]] T* onTop() const {
    QWidget* w = _navigator->topRoute() ? _navigator->topRoute()->widget() : nullptr;
    if (!w) return nullptr;
    if (auto* page = qobject_cast<T*>(w)) return page;
    return w->findChild<T*>();
  }
  // A press held past the long-press time, the events handled in between.
  static void longPress(const QWidget* widget, QPoint local) {
    const QPoint at = widget->mapToGlobal(local);
    ASSERT_TRUE(qorvi::test::xdotool({QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y()),
                                      QStringLiteral("mousedown"), QStringLiteral("1")}));
    QTest::qWait(HideEntry::kLongPressMs + 150);
    ASSERT_TRUE(qorvi::test::xdotool({QStringLiteral("mouseup"), QStringLiteral("1")}));
    qorvi::test::drainEvents();
  }

  qorvi::test::TempDir _dir;
  QStringList _logs;
  navigator::NavigatorKey _key;
  std::unique_ptr<navigator::Navigator> _navigator;
};

TEST_F(TabSettingsX11Test, SettingsToAboutToTheDeveloperToolsAndBack) {
  auto* app = controller::AppController::instance();
  (void)app->push(QStringLiteral("/main2/settings"));
  ASSERT_TRUE(waitUntil([&] { return onTop<SettingsPage>() != nullptr; }));
  SettingsPage* settings = onTop<SettingsPage>();
  ASSERT_TRUE(waitUntil([&] { return settings->screenLight()->isVisible(); }));
  QTest::qWait(400);  // past the page's slide

  clickOn(settings->screenLight(), {40, 24});
  ASSERT_TRUE(waitUntil([&] { return settings->screenLight()->value(); }));

  clickOn(settings->aboutUs(), {120, 24});
  ASSERT_TRUE(waitUntil([&] { return top() == QStringLiteral("main2/aboutUs") && onTop<AboutUsPage>(); }));
  AboutUsPage* about = onTop<AboutUsPage>();
  ASSERT_TRUE(waitUntil([&] { return about->hideEntry()->isVisible(); }));
  QTest::qWait(400);  // past the page's slide

  // The deployment's code on the logo: tap, long press, tap.
  const QPoint logo = about->hideEntry()->rect().center();
  clickOn(about->hideEntry(), logo);
  qorvi::test::drainEvents();
  longPress(about->hideEntry(), logo);
  clickOn(about->hideEntry(), logo);
  ASSERT_TRUE(waitUntil([&] { return top() == QStringLiteral("main2/develop_tools"); }, 10000))
      << top().toStdString() << "\n" << _logs.join(u'\n').toStdString();
  DevelopToolsPage* tools = onTop<DevelopToolsPage>();
  ASSERT_NE(tools, nullptr);
  ASSERT_TRUE(waitUntil([&] { return tools->backButton()->isVisible(); }));
  QTest::qWait(400);

  clickOn(tools->backButton(), tools->backButton()->rect().center());
  ASSERT_TRUE(waitUntil([&] { return top() == QStringLiteral("main2/aboutUs"); })) << top().toStdString();
}

}  // namespace
}  // namespace qorvi::module::main2
