#include "app_core/log/qorv_log.h"
#include "controller_fixture.h"

namespace qorvi::controller::test {
namespace {

using Controller = ControllerFixture;

TEST_F(Controller, FindsTargetsByFullPath) {
  const struct {
    const char* path;
    const char* found;
  } cases[] = {
      {"quotes/plain", "quotes/plain"},
      {"/quotes/plain", "quotes/plain"},
      {"main/", "main/"},
      {"/main/", "main/"},
      {"function/deposit", "function/deposit"},
      {"/quotes", nullptr},
      {"quotes", nullptr},
      {"quotes/plain/extra", nullptr},
      {"Quotes/plain", nullptr},
      {"nowhere/plain", nullptr},
      {"quotes/nothing", nullptr},
      {"/", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    std::shared_ptr<Target> t = app->find(c.path);
    if (c.found == nullptr) {
      EXPECT_EQ(t, nullptr);
    } else {
      ASSERT_NE(t, nullptr);
      EXPECT_EQ(t->path(), c.found);
    }
  }
  EXPECT_EQ(app->findByDetail("quotes", "plain"), modules->quotes->plain);
  EXPECT_EQ(app->mainRoute()->path(), "main/");
  EXPECT_EQ(app->mainRoute()->extData()->description(), QString("首页"));
}

TEST_F(Controller, RegistrationRewritesPathsAndTheFirstOfTwoWins) {
  const std::shared_ptr<Module> quotes = modules->findModule("/quotes");
  ASSERT_NE(quotes, nullptr);
  EXPECT_EQ(quotes->targets().front()->path(), "quotes/plain");
  EXPECT_EQ(modules->modules().size(), 4u);
  EXPECT_TRUE(Module::clear().empty());  // nothing left over for a next table
  // An action defined without ExtData has none; a page always has one.
  EXPECT_FALSE(modules->function->deposit->extData().has_value());
  ASSERT_TRUE(modules->quotes->plain->extData().has_value());
  EXPECT_FALSE(modules->quotes->plain->extData()->description().has_value());
  EXPECT_TRUE(modules->quotes->plain->extData()->contains(ExtData::kDescription));

  mount();
  (void)app->push(QStringLiteral("quotes/twice"));
  EXPECT_EQ(qobject_cast<QLabel*>(top())->text(), "first");
}

TEST_F(Controller, NothingNavigatesBeforeTheNavigatorExists) {
  EXPECT_EQ(failure(app->push(QStringLiteral("quotes/plain"))), "请先初始化！");
  EXPECT_EQ(failure(app->invoke(modules->function->deposit)), "请先初始化！");
  EXPECT_EQ(failure(app->navigate(modules->quotes->plain)), "请先初始化！");
  EXPECT_FALSE(app->pop());
  EXPECT_FALSE(app->appRouter().isTop(*modules->quotes->plain));  // empty record
  EXPECT_TRUE(modules->calls->isEmpty());
}

TEST_F(Controller, PushGivesAnEmptyMapAndReplaceGivesWhatItGot) {
  mount();
  QCoro::Task<QVariant> pushed = app->push(QStringLiteral("quotes/plain"));
  EXPECT_EQ(top()->property("received"), QVariant(QVariantMap()));
  EXPECT_TRUE(app->pop(QStringLiteral("done")));
  EXPECT_EQ(async::blockingWait(std::move(pushed)), QVariant(QStringLiteral("done")));

  (void)app->push(QStringLiteral("quotes/a"));
  (void)app->replace(modules->quotes->plain);
  EXPECT_TRUE(top()->property("receivedNone").toBool());
  EXPECT_EQ(stack(), (QStringList{"/", "quotes/plain"}));
  EXPECT_EQ(recorded(), stack());

  // A map page opened without arguments by replace fails while it is built.
  (void)app->replace(modules->quotes->needsMap);
  EXPECT_EQ(top()->objectName(), "routeErrorPage");
  EXPECT_EQ(reports.size(), 1);
}

TEST_F(Controller, PushFailures) {
  mount();
  NavigationErrorKind kind{};
  EXPECT_EQ(failure(app->push(QStringLiteral("quotes/nothing")), &kind), "找不到 quotes/nothing 所对应页面信息");
  EXPECT_EQ(kind, NavigationErrorKind::unsupported);
  (void)failure(app->push(std::shared_ptr<Target>(modules->function->deposit)), &kind);
  EXPECT_EQ(kind, NavigationErrorKind::type);
  (void)failure(app->invoke(std::shared_ptr<Target>(modules->quotes->plain)), &kind);
  EXPECT_EQ(kind, NavigationErrorKind::type);
  EXPECT_EQ(stack(), QStringList{"/"});
}

TEST_F(Controller, NavigateBringsUpAFreshInstanceInPlaceOfTheOldOne) {
  mount();
  (void)app->navigate(modules->quotes->plain);  // not open: pushed
  EXPECT_EQ(stack(), (QStringList{"/", "quotes/plain"}));
  (void)app->push(QStringLiteral("quotes/a"));
  (void)app->push(QStringLiteral("quotes/b"));
  QWidget* old = navigator->routes()[1]->widget();
  (void)app->navigate(modules->quotes->plain, RouteArguments(QVariantMap{{"x", 1}}));
  EXPECT_EQ(stack(), (QStringList{"/", "quotes/plain"}));
  EXPECT_NE(top(), old);
  EXPECT_EQ(top()->property("received"), QVariant(QVariantMap{{"x", 1}}));
  EXPECT_EQ(recorded(), stack());
  EXPECT_TRUE(app->appRouter().isTop(*modules->quotes->plain));
  EXPECT_FALSE(app->appRouter().contains(*app->find("quotes/a")));
  // Navigate passes no arguments when given none.
  (void)app->navigate(modules->quotes->plain);
  EXPECT_TRUE(top()->property("receivedNone").toBool());
}

TEST_F(Controller, NavigateReplacesAlsoOnANavigatorWithoutObservers) {
  mount(false);
  (void)app->push(QStringLiteral("quotes/plain"));
  (void)app->push(QStringLiteral("quotes/a"));
  (void)app->navigate(modules->quotes->plain, RouteArguments(QVariantMap{{"x", 2}}));
  EXPECT_EQ(stack(), (QStringList{"/", "quotes/plain"}));
  EXPECT_EQ(top()->property("received"), QVariant(QVariantMap{{"x", 2}}));
}

TEST_F(Controller, PopToRootKeepsTheFirstRoute) {
  mount();
  EXPECT_FALSE(app->pop());
  for (const char* p : {"quotes/a", "quotes/b", "quotes/c"}) {
    (void)app->push(QString::fromLatin1(p));
  }
  app->popUntil([](const navigator::Route& r) { return r.name() == "quotes/a"; });
  EXPECT_EQ(stack(), (QStringList{"/", "quotes/a"}));
  // The home page is named "/", not main/: popping stops at the first route.
  app->pop2Root();
  EXPECT_EQ(stack(), QStringList{"/"});
  EXPECT_EQ(recorded(), QStringList{"/"});
  EXPECT_TRUE(app->appRouter().contains(*app->find("quotes/a")) == false);
}

TEST_F(Controller, ActionsGetAMapAndTheRuntimeRegistryReplaces) {
  mount();
  EXPECT_EQ(async::blockingWait(app->invoke(modules->function->deposit)), QVariant(QStringLiteral("deposited")));
  ASSERT_EQ(modules->calls->size(), 1);
  EXPECT_TRUE(modules->calls->at(0).isEmpty());
  EXPECT_EQ(app->getAction("function/deposit"), modules->function->deposit);

  auto first = std::make_shared<Action>(QStringLiteral("fast_trade/modify_order"),
                                        [](QVariantMap) -> QCoro::Task<QVariant> { co_return 1; });
  auto second = std::make_shared<Action>(QStringLiteral("fast_trade/modify_order"),
                                         [](QVariantMap) -> QCoro::Task<QVariant> { co_return 2; });
  app->registerAction(first);
  app->registerAction(second);
  EXPECT_EQ(async::blockingWait(app->getAction("fast_trade/modify_order")->invoke()), QVariant(2));
  app->unregisterAction("not/registered");
  app->unregisterAction("fast_trade/modify_order");
  EXPECT_EQ(app->getAction("fast_trade/modify_order"), nullptr);
}

TEST_F(Controller, RunPushesAPathWithAnEmptyMap) {
  mount();
  (void)app->run(QStringLiteral("/quotes/plain"));
  EXPECT_EQ(stack().last(), "quotes/plain");
  EXPECT_EQ(top()->property("received"), QVariant(QVariantMap()));
  EXPECT_EQ(failure(app->run(QStringLiteral("quotes/none"))), "找不到 quotes/none 所对应页面信息");
}

TEST_F(Controller, UnknownNamesOpenTheEmptyNotFoundPageAndLogIt) {
  QStringList lines;
  app_core::QORVLog::logger().setFilter([](app_core::LogLevel) { return true; });
  app_core::QORVLog::logger().setOutput([&lines](app_core::LogLevel, const QString& line) { lines << line; });
  mount();
  (void)navigator->pushNamed(QStringLiteral("nowhere/at_all"));
  app_core::QORVLog::logger().reset();
  EXPECT_EQ(top()->objectName(), "emptyPage");
  ASSERT_EQ(lines.size(), 1);
  EXPECT_TRUE(lines[0].contains("路由没找到，或者路由的父路由没有找到 !!!"));
  // The "/" route builds nothing as well.
  (void)navigator->pushNamed(QStringLiteral("/"));
  EXPECT_EQ(top()->objectName(), "emptyPage");
}

// Route arguments are read by their exact kind: what does not fit reaches the
// error guard and the page shows the error page; nothing crashes.
TEST_F(Controller, RouteArgumentKindsAreExact) {
  mount();
  const struct {
    const char* name;
    RouteArguments arguments;
    const char* shown;  // the page's text, or null for the error page
  } cases[] = {
      {"int and text", RouteArguments(QVariantMap{{"count", 3}, {"title", QStringLiteral("t")}}), "3 t"},
      {"int, no title", RouteArguments(QVariantMap{{"count", 3}}), "3 "},
      {"count as text", RouteArguments(QVariantMap{{"count", QStringLiteral("3")}}), nullptr},
      {"count as real", RouteArguments(QVariantMap{{"count", 3.0}}), nullptr},
      {"count as bool", RouteArguments(QVariantMap{{"count", true}}), nullptr},
      {"count missing", RouteArguments(QVariantMap{}), nullptr},
      {"title of another kind", RouteArguments(QVariantMap{{"count", 3}, {"title", 5}}), nullptr},
      {"not a map", RouteArguments::of(QStringLiteral("count=3")), nullptr},
  };
  int expectedReports = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    (void)modules->quotes->typed->push(c.arguments);
    if (c.shown == nullptr) {
      ++expectedReports;
      EXPECT_EQ(top()->objectName(), "routeErrorPage");
    } else {
      auto* label = qobject_cast<QLabel*>(top());
      ASSERT_NE(label, nullptr);
      EXPECT_EQ(label->text(), c.shown);
    }
    EXPECT_EQ(reports.size(), expectedReports);
    EXPECT_TRUE(app->pop());
  }
  // Argument kinds of the route itself: "map or none" takes nothing, "map" does not.
  (void)navigator->pushNamed(QStringLiteral("quotes/map_or_none"));
  EXPECT_NE(top()->objectName(), "routeErrorPage");
  (void)navigator->pushNamed(QStringLiteral("quotes/map_or_none"), RouteArguments::of(7));
  EXPECT_EQ(top()->objectName(), "routeErrorPage");
  (void)navigator->pushNamed(QStringLiteral("quotes/needs_map"));
  EXPECT_EQ(top()->objectName(), "routeErrorPage");
  (void)navigator->pushNamed(QStringLiteral("quotes/plain"), RouteArguments::of(7));
  EXPECT_EQ(top()->property("received"), QVariant(7));
}

class Recording final : public Interceptor {
public:
  Recording(QString name, bool stop, std::shared_ptr<QStringList> log)
      : _name(std::move(name)), _stop(stop), _log(std::move(log)) {}
  QCoro::Task<bool> intercept(std::shared_ptr<const Target> target) override {
    _log->append(_name + " " + target->path());
    co_return _stop;
  }

private:
  QString _name;
  bool _stop;
  std::shared_ptr<QStringList> _log;
};

TEST(InterceptorManager, RunsInOrderAndStopsAtTheFirstThatSaysSo) {
  auto log = std::make_shared<QStringList>();
  auto target = std::make_shared<Action>(QStringLiteral("x/y"), [](QVariantMap) -> QCoro::Task<QVariant> { co_return {}; });
  EXPECT_FALSE(async::blockingWait(InterceptorManager({}).intercept(target)));
  InterceptorManager passing({std::make_shared<Recording>("a", false, log), std::make_shared<Recording>("b", false, log)});
  EXPECT_FALSE(async::blockingWait(passing.intercept(target)));
  InterceptorManager stopping({std::make_shared<Recording>("c", true, log), std::make_shared<Recording>("d", false, log)});
  EXPECT_TRUE(async::blockingWait(stopping.intercept(target)));
  EXPECT_EQ(*log, (QStringList{"a x/y", "b x/y", "c x/y"}));
}

struct StoppingController : ControllerFixture {
  std::shared_ptr<QStringList> log = std::make_shared<QStringList>();
  StoppingController()
      : ControllerFixture(false, {std::make_shared<Recording>("stop", true, std::make_shared<QStringList>())}) {}
};

TEST_F(StoppingController, AStoppedNavigationCompletesWithNothing) {
  mount();
  EXPECT_FALSE(async::blockingWait(app->push(QStringLiteral("quotes/plain"))).isValid());
  EXPECT_FALSE(async::blockingWait(app->invoke(modules->function->deposit)).isValid());
  EXPECT_EQ(stack(), QStringList{"/"});
  EXPECT_TRUE(modules->calls->isEmpty());
}

}  // namespace
}  // namespace qorvi::controller::test
