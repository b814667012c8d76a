#include "navigator/navigator.h"

#include "async/blocking_wait.h"
#include "app_core/log/qorv_log.h"
#include "error_guard/error_guard.h"
#include "navigator/route_observer.h"

#include <QLabel>
#include <QPropertyAnimation>
#include <QTest>
#include <gtest/gtest.h>

namespace qorvi::navigator {
namespace {

RoutePtr page(const QString& name, TransitionType transition = TransitionType::none) {
  return Route::page(RouteSettings{name, {}},
                     [name](QWidget* parent, const RouteSettings&) { return new QLabel(name, parent); },
                     transition);
}

// Records every observer call as one line.
class Log final : public NavigatorObserver {
public:
  QStringList lines;
  static QString n(const RoutePtr& r) { return r ? r->name() : QStringLiteral("-"); }
  void didPush(const RoutePtr& r, const RoutePtr& p) override { lines << "push " + n(r) + " over " + n(p); }
  void didPop(const RoutePtr& r, const RoutePtr& p) override { lines << "pop " + n(r) + " to " + n(p); }
  void didReplace(const RoutePtr& r, const RoutePtr& o) override { lines << "replace " + n(o) + " by " + n(r); }
  void didRemove(const RoutePtr& r, const RoutePtr& p) override { lines << "remove " + n(r) + " above " + n(p); }
};

struct Fixture : ::testing::Test {
  NavigatorKey key;
  std::unique_ptr<Navigator> navigator = std::make_unique<Navigator>(&key);
  std::shared_ptr<Log> log = std::make_shared<Log>();

  Fixture() {
    navigator->resize(400, 300);
    navigator->addObserver(log);
  }
  QStringList names() const {
    QStringList out;
    for (const auto& r : navigator->routes()) {
      out << r->name();
    }
    return out;
  }
};

using NavigatorTest = Fixture;

TEST_F(NavigatorTest, PushAndPopCarryTheResultAndTellObservers) {
  (void)navigator->push(page("/"));
  QCoro::Task<QVariant> detail = navigator->push(page("detail"));
  EXPECT_EQ(names(), (QStringList{"/", "detail"}));
  EXPECT_TRUE(navigator->topRoute()->isCurrent());

  EXPECT_TRUE(navigator->pop(42));
  EXPECT_EQ(async::blockingWait(std::move(detail)), QVariant(42));
  EXPECT_EQ(names(), QStringList{"/"});
  EXPECT_EQ(log->lines, (QStringList{"push / over -", "push detail over /", "pop detail to /"}));
}

TEST_F(NavigatorTest, TheFirstRouteStays) {
  (void)navigator->push(page("/"));
  EXPECT_FALSE(navigator->canPop());
  EXPECT_FALSE(navigator->pop());
  (void)navigator->push(page("a"));
  (void)navigator->push(page("b"));
  navigator->popUntil([](const Route& r) { return r.name() == "never"; });
  EXPECT_EQ(names(), QStringList{"/"});
  EXPECT_FALSE(navigator->removeRoute(navigator->topRoute()));
}

TEST_F(NavigatorTest, PopUntilStopsAtTheMatchingRoute) {
  for (const char* n : {"/", "a", "b", "c"}) {
    (void)navigator->push(page(n));
  }
  navigator->popUntil([](const Route& r) { return r.name() == "a"; });
  EXPECT_EQ(names(), (QStringList{"/", "a"}));
  EXPECT_EQ(log->lines.mid(4), (QStringList{"pop c to b", "pop b to a"}));
}

TEST_F(NavigatorTest, ReplacementAndRemovalCompleteTheOldRoutes) {
  (void)navigator->push(page("/"));
  QCoro::Task<QVariant> a = navigator->push(page("a"));
  QCoro::Task<QVariant> b = navigator->pushReplacement(page("b"), QStringLiteral("replaced"));
  EXPECT_EQ(async::blockingWait(std::move(a)), QVariant(QStringLiteral("replaced")));
  EXPECT_EQ(names(), (QStringList{"/", "b"}));

  RoutePtr c = page("c");
  (void)navigator->push(c);
  RoutePtr bRoute = navigator->routes()[1];
  EXPECT_TRUE(navigator->removeRoute(bRoute));
  EXPECT_FALSE(bRoute->isActive());
  EXPECT_FALSE(async::blockingWait(std::move(b)).isValid());
  EXPECT_EQ(names(), (QStringList{"/", "c"}));
  EXPECT_EQ(log->lines.mid(2), (QStringList{"replace a by b", "push c over b", "remove b above /"}));
}

TEST_F(NavigatorTest, OnlyTheTopPageAndTheDialogsAboveItAreShown) {
  navigator->show();
  (void)navigator->push(page("/"));
  (void)navigator->push(page("a"));
  QCoro::Task<QVariant> dialog = navigator->push(Route::dialog(RouteSettings{"", {}}, [](QWidget* parent, const RouteSettings&) {
    auto* box = new QLabel(QStringLiteral("dialog"), parent);
    box->setFixedSize(120, 80);
    return box;
  }));
  navigator->finishTransitions();
  const auto& routes = navigator->routes();
  EXPECT_FALSE(routes[0]->widget()->isVisible());
  EXPECT_TRUE(routes[1]->widget()->isVisible());
  QWidget* box = routes[2]->widget();
  ASSERT_TRUE(box->isVisible());
  EXPECT_EQ(box->size(), QSize(120, 80));
  EXPECT_EQ(box->mapTo(navigator.get(), QPoint(0, 0)), QPoint(140, 110));  // centred

  // The barrier takes clicks meant for the page below; it is not dismissible.
  QWidget* barrier = box->parentWidget();
  QTest::mouseClick(barrier, Qt::LeftButton, {}, QPoint(5, 5));
  EXPECT_EQ(navigator->routes().size(), 3u);

  EXPECT_TRUE(navigator->pop(QStringLiteral("ok")));
  EXPECT_EQ(async::blockingWait(std::move(dialog)), QVariant(QStringLiteral("ok")));
  navigator->pop();
  navigator->finishTransitions();
  EXPECT_TRUE(navigator->routes()[0]->widget()->isVisible());
}

TEST_F(NavigatorTest, DismissibleBarrierPopsItsDialog) {
  navigator->show();
  (void)navigator->push(page("/"));
  QCoro::Task<QVariant> dialog =
      navigator->push(Route::dialog(RouteSettings{"sheet", {}}, [](QWidget* parent, const RouteSettings&) {
        auto* box = new QWidget(parent);
        box->setFixedSize(50, 50);
        return box;
      }, DialogOptions{true}));
  QTest::mouseClick(navigator->topRoute()->widget()->parentWidget(), Qt::LeftButton, {}, QPoint(2, 2));
  EXPECT_EQ(names(), QStringList{"/"});
  EXPECT_FALSE(async::blockingWait(std::move(dialog)).isValid());
}

TEST_F(NavigatorTest, SlideKeepsTheCoveredPageUntilItEnds) {
  navigator->show();
  (void)navigator->push(page("/"));
  (void)navigator->push(page("a", TransitionType::slideFromRight));
  QWidget* home = navigator->routes()[0]->widget();
  QWidget* a = navigator->routes()[1]->widget();
  ASSERT_TRUE(navigator->isAnimating());
  EXPECT_TRUE(home->isVisible());
  EXPECT_EQ(a->x(), 400);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !navigator->isAnimating(); }, 2000));
  EXPECT_EQ(a->pos(), QPoint(0, 0));
  EXPECT_FALSE(home->isVisible());

  // Popping slides the page out; a new change finishes the slide first.
  QPointer<QWidget> leaving(a);
  navigator->pop();
  EXPECT_TRUE(navigator->isAnimating());
  EXPECT_TRUE(home->isVisible());
  (void)navigator->push(page("b"));
  EXPECT_FALSE(navigator->isAnimating());
  ASSERT_TRUE(QTest::qWaitFor([&] { return leaving.isNull(); }, 2000));
}

TEST_F(NavigatorTest, CustomTransitionBuilderRunsItsAnimation) {
  navigator->show();
  (void)navigator->push(page("/"));
  int built = 0;
  RoutePtr fading = Route::page(
      RouteSettings{"fade", {}}, [](QWidget* parent, const RouteSettings&) { return new QWidget(parent); },
      TransitionType::none,
      [&built](QWidget* w, bool entering, std::chrono::milliseconds d) -> QAbstractAnimation* {
        ++built;
        auto* a = new QPropertyAnimation(w, "pos");
        a->setStartValue(QPoint(0, entering ? 50 : 0));
        a->setEndValue(QPoint(0, entering ? 0 : 50));
        a->setDuration(int(d.count()));
        return a;
      });
  (void)navigator->push(fading);
  EXPECT_TRUE(navigator->isAnimating());
  navigator->finishTransitions();
  EXPECT_EQ(fading->widget()->pos(), QPoint(0, 0));
  navigator->pop();
  EXPECT_EQ(built, 2);
}

// The page shows the installed text; the failure's words go to the report and
// the log only.
TEST_F(NavigatorTest, AFailingBuildShowsTheErrorPageAndReachesTheGuard) {
  QStringList reports;
  QStringList lines;
  ErrorGuard::instance().setReporter([&](const ErrorReport& r) { reports << r.message(); });
  app_core::QORVLog::logger().setFilter([](app_core::LogLevel) { return true; });
  app_core::QORVLog::logger().setOutput([&lines](app_core::LogLevel, const QString& line) { lines << line; });
  setFailedPageText([] { return QStringLiteral("页面加载异常"); });
  (void)navigator->push(page("/"));
  RoutePtr broken = Route::page(RouteSettings{"broken", {}}, [](QWidget*, const RouteSettings& s) -> QWidget* {
    (void)s.arguments.get<QString>("webUrl");
    return nullptr;
  });
  (void)navigator->push(broken);
  RoutePtr throwsAnything = Route::page(RouteSettings{"odd", {}}, [](QWidget*, const RouteSettings&) -> QWidget* {
    throw 7;
  });
  (void)navigator->push(throwsAnything);
  setFailedPageText({});
  app_core::QORVLog::logger().reset();
  ErrorGuard::instance().clearReporter();

  EXPECT_TRUE(broken->failedToBuild());
  EXPECT_EQ(broken->widget()->objectName(), "routeErrorPage");
  for (const RoutePtr& failed : {broken, throwsAnything}) {
    QStringList shown;
    for (const QLabel* label : failed->widget()->findChildren<QLabel*>()) {
      shown << label->text();
    }
    EXPECT_EQ(shown, QStringList{"页面加载异常"});
  }
  EXPECT_TRUE(throwsAnything->isCurrent());
  ASSERT_EQ(reports.size(), 2);
  EXPECT_TRUE(reports[0].contains("webUrl"));
  ASSERT_EQ(lines.size(), 2);
  EXPECT_TRUE(lines[0].contains("broken") && lines[0].contains("webUrl"));
  EXPECT_TRUE(lines[1].contains("odd"));
  // Without a text from the catalogue a plain one stands in.
  EXPECT_EQ(failedPageText(), "The page could not be built");
  EXPECT_TRUE(navigator->pop());
  EXPECT_TRUE(navigator->pop());
}

TEST_F(NavigatorTest, KeyFollowsTheNavigatorAndWaitersLearnItIsGone) {
  EXPECT_TRUE(key.isMounted());
  EXPECT_EQ(key.currentState(), navigator.get());
  (void)navigator->push(page("/"));
  QCoro::Task<QVariant> a = navigator->push(page("a"));
  RoutePtr top = navigator->topRoute();
  navigator.reset();
  EXPECT_FALSE(key.isMounted());
  EXPECT_FALSE(top->isActive());
  EXPECT_FALSE(async::blockingWait(std::move(a)).isValid());
}

TEST_F(NavigatorTest, NamedPushUsesTheFactoryAndOfFindsTheNavigator) {
  navigator->setRouteFactory([](const RouteSettings& s) { return page(s.name); });
  (void)navigator->pushNamed("named", RouteArguments(QVariantMap{{"x", 1}}));
  ASSERT_EQ(names(), QStringList{"named"});
  EXPECT_EQ(Navigator::of(navigator->topRoute()->widget()), navigator.get());
  EXPECT_EQ(Navigator::of(navigator.get()), nullptr);
}

class Aware final : public RouteAware {
public:
  QStringList calls;
  void didPush() override { calls << "push"; }
  void didPop() override { calls << "pop"; }
  void didPushNext() override { calls << "pushNext"; }
  void didPopNext() override { calls << "popNext"; }
};

TEST_F(NavigatorTest, RouteAwareScreensHearWhenCoveredAndUncovered) {
  auto observer = std::make_shared<RouteObserver>();
  navigator->addObserver(observer);
  (void)navigator->push(page("/"));
  RoutePtr a = page("a");
  (void)navigator->push(a);
  Aware aware;
  observer->subscribe(&aware, a);
  {
    Aware gone;
    observer->subscribe(&gone, a);
  }  // unsubscribes itself
  EXPECT_EQ(observer->subscriberCount(a), 1u);
  (void)navigator->push(page("b"));
  // A dialog covers nothing as far as pages are concerned.
  (void)navigator->push(Route::dialog(RouteSettings{}, {}));
  navigator->pop();
  navigator->pop();
  navigator->pop();
  EXPECT_EQ(aware.calls, (QStringList{"push", "pushNext", "popNext", "pop"}));
  EXPECT_EQ(observer->subscriberCount(a), 0u);
}

}  // namespace
}  // namespace qorvi::navigator
