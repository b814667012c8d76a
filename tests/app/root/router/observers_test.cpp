#include "app/root/router/page_permission_observer.h"
#include "app/root/router/route_observer4_landscape.h"
#include "app/core/controller/app_controller.h"
#include "app/core/events/events.h"
#include "app/core/utils/app_utils.h"
#include "clock/fake_clock.h"
#include "navigator/navigator.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

namespace qorvi::config {
namespace {

navigator::RoutePtr named(const QString& name) {
  return navigator::Route::page(navigator::RouteSettings{name, {}},
                                [](QWidget* parent, const navigator::RouteSettings&) { return new QWidget(parent); },
                                navigator::TransitionType::none);
}

TEST(PagePermissionObserver, FiresOncePerPushOfAListedPageAndNeverOnPop) {
  int fetches = 0;
  auto sub = AppUtils::instance().eventBus().on<events::PermissionFetchEvent>(
      [&fetches](const events::PermissionFetchEvent&) { ++fetches; });
  navigator::Navigator navigator;
  auto observer = std::make_shared<PagePermissionObserver>();
  navigator.addObserver(observer);
  EXPECT_EQ(observer->routes().size(), 10);
  EXPECT_EQ(observer->routes().first(), "quotes/warrants-center");
  EXPECT_EQ(observer->routes().last(), "watchlist/watchlist_landscape");

  (void)navigator.push(named("/"));
  (void)navigator.push(named("quotes/asset_detail"));
  QCoreApplication::processEvents();  // the bus delivers on a later turn
  EXPECT_EQ(fetches, 1);

  (void)navigator.push(named("quotes/plain"));
  navigator.pop();  // back to the security detail
  (void)navigator.pushReplacement(named("main2/ah_premium"));
  (void)navigator.push(named(""));
  navigator.removeRoute(navigator.topRoute());
  QCoreApplication::processEvents();
  EXPECT_EQ(fetches, 1);

  (void)navigator.push(named("watchlist/watchlist_landscape"));
  QCoreApplication::processEvents();
  EXPECT_EQ(fetches, 2);
}

class LandscapeTable final : public controller::Module {
public:
  LandscapeTable() {
    auto page = [](QWidget* parent, const controller::RouteArguments&) { return new QWidget(parent); };
    controller::PageOptions landscape;
    landscape.extData = controller::ExtData();
    landscape.extData->setRotate(1);
    landscape.transitionType = navigator::TransitionType::none;
    define(QStringLiteral("/watchlist_landscape"), page, landscape);
    define(QStringLiteral("/watchgroup_manage"), page);
    controller::PageOptions upright;
    upright.extData = controller::ExtData();
    upright.extData->setRotate(0);
    define(QStringLiteral("/upright"), page, upright);
  }
};

struct Landscape : ::testing::Test {
  using Overlays = QList<SystemUiOverlay>;
  clock::FakeClock clock;
  QList<Overlays> requests;
  navigator::NavigatorKey key;
  std::shared_ptr<controller::Modules> modules = std::make_shared<controller::Modules>();
  navigator::Navigator navigator{&key};

  Landscape() {
    modules->define(QStringLiteral("/watchlist"), std::make_shared<LandscapeTable>());
    controller::AppController::init({}, {}, nullptr, modules, key);
    navigator.addObserver(std::make_shared<RouteObserver4Landscape>(
        [this](const Overlays& overlays) { requests.append(overlays); }, clock));
  }
  ~Landscape() override { controller::AppController::resetInstance(); }
};

TEST_F(Landscape, RequestsOverlaysSixHundredMillisecondsAfterEachEvent) {
  const Overlays both{SystemUiOverlay::top, SystemUiOverlay::bottom};
  (void)navigator.push(named("watchlist/watchgroup_manage"));
  (void)navigator.push(named("watchlist/watchlist_landscape"));
  clock.advance(std::chrono::milliseconds(599));
  EXPECT_TRUE(requests.isEmpty());
  clock.advance(std::chrono::milliseconds(1));
  // In the order of the events: the upright page, then the landscape one.
  EXPECT_EQ(requests, (QList<Overlays>{both, Overlays{}}));

  // Popping back to a page without "rotate" asks for both overlays again.
  navigator.pop();
  clock.advance(std::chrono::milliseconds(600));
  EXPECT_EQ(requests.size(), 3);
  EXPECT_EQ(requests.last(), both);

  // Rotate 0 counts as upright; names that are no target ask nothing.
  (void)navigator.push(named("watchlist/upright"));
  (void)navigator.push(named("nowhere/page"));
  (void)navigator.push(named(""));
  clock.advance(std::chrono::milliseconds(600));
  EXPECT_EQ(requests.size(), 4);
  EXPECT_EQ(requests.last(), both);
}

}  // namespace
}  // namespace qorvi::config
