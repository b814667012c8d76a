// A link through the whole way: the link's command, the sign-in interceptor,
// the router, the page of the real "/example" table, and the observers.
#include "app/root/router/app_controller_initializer.h"
#include "app/root/router/http_navigator.h"
#include "app/root/router/route_observer4_landscape.h"
#include "app/root/router/trade_login_interceptor.h"
#include "app/root/router/user_login_interceptor.h"
#include "app/root/routes/module_list.h"
#include "app/core/controller/app_controller.h"
#include "app/core/controller/navigation_error.h"
#include "app/core/controller/protocol_navigator.h"
#include "app/module/example/config/routes.h"
#include "app/module/example/pages/controller_test_page.h"
#include "app/module/example/pages/my_home_page.h"
#include "app/module/main/config/routes.h"
#include "app/providers/user_manager.h"
#include "async/blocking_wait.h"
#include "clock/fake_clock.h"
#include "navigator/navigator.h"
#include "support/test_support.h"

#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

namespace qorvi::config {
namespace {

using providers::UserManager;

// The user sign-in of the user-account table, answered at once.
class SignIn final : public controller::Module {
public:
  explicit SignIn(int& shown) {
    defineFunction(QStringLiteral("/user_login"), [&shown](QVariantMap) -> QCoro::Task<QVariant> {
      ++shown;
      UserManager::shared().updateSession(QStringLiteral("session"), {}, {});
      co_return true;
    });
  }
};

struct EndToEnd : ::testing::Test {
  int signInShown = 0;
  navigator::NavigatorKey key;
  clock::FakeClock clock;
  QList<QList<SystemUiOverlay>> overlayRequests;
  std::shared_ptr<controller::Modules> modules = std::make_shared<controller::Modules>();
  std::shared_ptr<module::main::RouterList> main;
  std::shared_ptr<module::example::RouterList> example;
  std::unique_ptr<navigator::Navigator> navigator;

  void start(bool reachDevelopmentRoutes) {
    main = modules->define(QStringLiteral("/main"), std::make_shared<module::main::RouterList>());
    example = modules->define(QStringLiteral("/example"), std::make_shared<module::example::RouterList>());
    modules->define(QStringLiteral("/userAccount"), std::make_shared<SignIn>(signInShown));
    controller::AppController& app = controller::AppController::init(
        {std::make_shared<HttpNavigator>(),
         std::make_shared<controller::ProtocolNavigator>(QString::fromLatin1(kLinkScheme), reachDevelopmentRoutes)},
        {std::make_shared<UserLoginInterceptor>(), std::make_shared<TradeLoginInterceptor>()}, main->home, modules, key);
    navigator = std::make_unique<navigator::Navigator>(&key);
    navigator->setRouteFactory(app.generator());
    for (const auto& o : app.appRouter().routeObservers()) {
      navigator->addObserver(o);
    }
    navigator->addObserver(std::make_shared<RouteObserver4Landscape>(
        [this](const QList<SystemUiOverlay>& o) { overlayRequests.append(o); }, clock));
    (void)navigator->pushNamed(QStringLiteral("/"));
  }

  EndToEnd() { UserManager::shared().cleanSession(); }
  ~EndToEnd() override {
    navigator.reset();
    controller::AppController::resetInstance();
    UserManager::shared().cleanSession();
  }
};

TEST_F(EndToEnd, ALinkOpensTheExamplePageAndItsLinkSignsTheUserIn) {
  start(true);
  controller::AppController& app = *controller::AppController::instance();
  (void)app.link(QStringLiteral("qorv://push/example/test_controller?from=link"));
  ASSERT_EQ(navigator->topRoute()->name(), "example/test_controller");
  EXPECT_TRUE(app.appRouter().isTop(*example->testController));
  clock.advance(RouteObserver4Landscape::kDelay);
  // The home route "/" is no target; the example page is upright.
  EXPECT_EQ(overlayRequests, (QList<QList<SystemUiOverlay>>{{SystemUiOverlay::top, SystemUiOverlay::bottom}}));

  auto* page = qobject_cast<module::example::ControllerTestPage*>(navigator->topRoute()->widget());
  ASSERT_NE(page, nullptr);
  page->run(QStringLiteral("qorv://invoke/example/test_invoke?name=qorvi&n=%2541"));
  ASSERT_TRUE(test::waitUntil([&] { return page->outcome() != QStringLiteral("…"); }));
  EXPECT_EQ(page->outcome(), "完成: testInvoke >> {n: A, name: qorvi}");
  EXPECT_EQ(signInShown, 1);

  // Signed in: no second dialog.
  EXPECT_EQ(async::blockingWait(app.link(QStringLiteral("qorv://invoke/example/test_invoke"))),
            QVariant(QStringLiteral("testInvoke >> {}")));
  EXPECT_EQ(signInShown, 1);

  page->run(QStringLiteral("quotes/none"));
  ASSERT_TRUE(test::waitUntil([&] { return page->outcome() != QStringLiteral("…"); }));
  EXPECT_EQ(page->outcome(), "失败: 找不到 quotes/none 所对应页面信息");
}

TEST_F(EndToEnd, ExampleTargetsInDefinitionOrderAndTheFirstDemoWins) {
  start(true);
  QStringList paths;
  for (const auto& target : example->targets()) {
    paths << target->path();
  }
  EXPECT_EQ(paths, (QStringList{"example/hook", "example/theme", "example/big-table", "example/demo", "example/demo",
                                "example/quote-demo", "example/model-provider", "example/test_controller", "example/test_invoke",
                                "example/component_gallery"}));
  controller::AppController& app = *controller::AppController::instance();
  app.setDataReachesDevelopmentRoutes(true);
  (void)app.run(QStringLiteral("/example/demo"));
  ASSERT_NE(navigator->topRoute(), nullptr);
  EXPECT_NE(qobject_cast<module::example::MyHomePage*>(navigator->topRoute()->widget()), nullptr);
  EXPECT_TRUE(app.appRouter().isTop(*example->demo));
}

TEST_F(EndToEnd, ControllerTestPageButtonsRunTheirLinks) {
  using Page = module::example::ControllerTestPage;
  start(true);
  controller::AppController& app = *controller::AppController::instance();
  app.setDataReachesDevelopmentRoutes(true);
  (void)app.run(QStringLiteral("/example/test_controller"));
  auto* page = qobject_cast<Page*>(navigator->topRoute()->widget());
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->windowTitle(), "Controller Test");
  EXPECT_EQ(page->field(Page::Field::path)->text(), "/ipo/ipo_center");
  EXPECT_EQ(page->field(Page::Field::pageLink)->text(), "qorv://push/ipo/ipo_center");
  EXPECT_EQ(page->field(Page::Field::actionLink)->text(), "qorv://invoke/example/test_invoke?arg1=aaaaaaaaaaaaaaa");

  // "Test Invoke" ignores the action field and signs the user in first.
  page->field(Page::Field::actionLink)->setText(QStringLiteral("qorv://invoke/example/none"));
  auto* invoke = page->findChild<QPushButton*>(QStringLiteral("invokeButton"));
  ASSERT_NE(invoke, nullptr);
  invoke->click();
  ASSERT_TRUE(test::waitUntil([&] { return page->outcome() != QStringLiteral("…"); }));
  EXPECT_EQ(page->outcome(), "完成: testInvoke >> {arg1: aaaaaaaaaaaaaaa}");
  EXPECT_EQ(signInShown, 1);

  // A path typed into the path field goes to run; an unknown one fails there.
  page->field(Page::Field::path)->setText(QStringLiteral("/example/test_controller"));
  page->jumpButton(Page::Field::path)->click();
  ASSERT_TRUE(test::waitUntil([&] { return navigator->routes().size() == 3u; }));
  auto* second = qobject_cast<Page*>(navigator->topRoute()->widget());
  ASSERT_NE(second, nullptr);
  second->field(Page::Field::path)->setText(QStringLiteral("/example/none"));
  second->jumpButton(Page::Field::path)->click();
  ASSERT_TRUE(test::waitUntil([&] { return second->outcome() != QStringLiteral("…"); }));
  EXPECT_EQ(second->outcome(), "失败: 找不到 /example/none 所对应页面信息");

  // "回到首页" goes back to the first page; "回退" pops one.
  second->findChild<QPushButton*>(QStringLiteral("homeButton"))->click();
  ASSERT_TRUE(test::waitUntil([&] { return navigator->routes().size() == 1u; }));
}

TEST_F(EndToEnd, ExamplePagesAreNoLinkTargetsInAProductionBuild) {
  start(false);
  controller::AppController& app = *controller::AppController::instance();
  for (const char* link : {"qorv://push/example/test_controller", "qorv://invoke/example/test_invoke"}) {
    try {
      (void)async::blockingWait(app.link(QString::fromLatin1(link)));
      ADD_FAILURE() << link << " was reached";
    } catch (const controller::NavigationError& e) {
      EXPECT_EQ(e.message(), QStringLiteral("找不到 %1 所对应页面信息").arg(QString::fromLatin1(link)));
    }
  }
  EXPECT_EQ(signInShown, 0);
  EXPECT_EQ(navigator->routes().size(), 1u);
}

TEST(ModuleList, NineModulesInOrderAndTheHomeRoute) {
  std::shared_ptr<ModuleList> list = appModules();
  EXPECT_EQ(list, appModules());  // built once
  QStringList paths;
  for (const auto& m : list->modules()) {
    paths << m->path();
  }
  EXPECT_EQ(paths, (QStringList{"/main2", "/main", "/function", "/example", "/userAccount", "/quotes", "/watchlist",
                                "/ipo", "/mine"}));
  EXPECT_EQ(list->main->home->path(), "main/");
  EXPECT_EQ(list->main->home->transitionType(), navigator::TransitionType::none);
  EXPECT_EQ(list->main->home->extData()->description(), QString("首页"));
  EXPECT_EQ(list->findModule("/main"), list->main);

  navigator::NavigatorKey key;
  AppControllerInitializer initializer(QString::fromLatin1(kLinkScheme), key);
  controller::AppController& app = initializer.init();
  EXPECT_EQ(app.mainRoute(), list->main->home);
  EXPECT_EQ(app.find("main/"), list->main->home);
  ASSERT_EQ(app.executors().size(), 2u);
  EXPECT_NE(dynamic_cast<HttpNavigator*>(app.executors()[0].get()), nullptr);
  auto* protocol = dynamic_cast<controller::ProtocolNavigator*>(app.executors()[1].get());
  ASSERT_NE(protocol, nullptr);
  EXPECT_EQ(protocol->scheme(), "qorv");
  const auto& interceptors = app.interceptorManager().interceptors();
  ASSERT_EQ(interceptors.size(), 2u);
  EXPECT_NE(dynamic_cast<UserLoginInterceptor*>(interceptors[0].get()), nullptr);
  EXPECT_NE(dynamic_cast<TradeLoginInterceptor*>(interceptors[1].get()), nullptr);
  controller::AppController::resetInstance();
}

}  // namespace
}  // namespace qorvi::config
