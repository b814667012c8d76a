#include "app/widgets/indicator/loading_indicator.h"
#include "app/widgets/indicator/qorv_refresh_indicator.h"
#include "app/widgets/watchers/event_listener.h"
#include "app/widgets/watchers/inherited_visibility.h"
#include "app/widgets/watchers/measure_size.h"
#include "app/widgets/watchers/reachability_builder.h"
#include "app/widgets/watchers/visibility_builder.h"

#include "clock/fake_clock.h"
#include "frame/frame_clock.h"
#include "native_bridge/connectivity_platform.h"
#include "support/test_support.h"

#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace qorvi::ui {
namespace {

using native_bridge::ConnectivityType;
using native_bridge::ReachabilityReport;

class FakeConnectivity final : public native_bridge::ConnectivityPlatform {
public:
  QCoro::Task<native_bridge::PlatformResult<ReachabilityReport>> checkConnectivity() override {
    co_return ReachabilityReport{};
  }
  streams::Stream<native_bridge::PlatformResult<ReachabilityReport>> onConnectivityChanged() override {
    return changes.stream();
  }
  streams::PublishSubject<native_bridge::PlatformResult<ReachabilityReport>> changes;
};

TEST(ReachabilityBuilder, CallsOnEveryReportWithAConnectedKind) {
  using T = ConnectivityType;
  struct Case {
    ReachabilityReport report;
    int calls;
  };
  const std::vector<Case> cases{
      {{T::wifi}, 1},          {{T::ethernet}, 1}, {{T::mobile}, 1}, {{T::bluetooth}, 1}, {{T::vpn}, 1},
      {{T::none}, 0},          {{}, 0},            {{T::other}, 0},  {{T::none, T::wifi}, 1},
  };
  auto platform = std::make_shared<FakeConnectivity>();
  native_bridge::ReachbilityManager manager(platform);
  int calls = 0;
  auto builder = std::make_unique<ReachabilityBuilder>(new QWidget, [&] { ++calls; }, manager);
  for (const Case& c : cases) {
    calls = 0;
    platform->changes.add(c.report);
    EXPECT_EQ(calls, c.calls) << c.report.size();
  }
  // wifi, then ethernet: the second report calls again.
  calls = 0;
  platform->changes.add(ReachabilityReport{T::wifi});
  platform->changes.add(ReachabilityReport{T::ethernet});
  EXPECT_EQ(calls, 2);

  builder.reset();  // removal cancels the subscription
  EXPECT_FALSE(platform->changes.hasListener());
}

// A 300 × 200 window: a scroll area over a 1000-px page holding `target` at
// y = 500, 100 px tall.
struct ScrollPage {
  QWidget window;
  QScrollArea* area = new QScrollArea(&window);
  QWidget* page = new QWidget;

  void place(QWidget* target) {
    target->setParent(page);
    target->setGeometry(0, 500, 300, 100);
    area->setGeometry(0, 0, 300, 200);
    area->setFrameShape(QFrame::NoFrame);
    area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    page->resize(300, 1000);
    area->setWidget(page);
    window.resize(300, 200);
    window.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
    test::drainEvents();
  }
  void scrollTo(int y) {
    area->verticalScrollBar()->setValue(y);
    test::drainEvents();
  }
};

TEST(VisibilityBuilder, FlagFollowsFullyInAndFullyOutAndRebuilds) {
  ScrollPage page;
  std::vector<bool> built;
  std::vector<bool> changes;
  auto* builder = new VisibilityBuilder(
      [&](bool visible, QWidget* current) {
        built.push_back(visible);
        return current ? current : new QWidget;
      },
      [&](bool v) { changes.push_back(v); });
  page.place(builder);
  EXPECT_FALSE(builder->visible());
  EXPECT_TRUE(changes.empty());  // hidden at start: no change from the initial false

  page.scrollTo(350);  // half in
  EXPECT_FALSE(builder->visible());
  page.scrollTo(400);  // fully in
  EXPECT_TRUE(builder->visible());
  page.scrollTo(550);  // half out
  EXPECT_TRUE(builder->visible());
  page.scrollTo(700);
  EXPECT_FALSE(builder->visible());
  EXPECT_EQ(changes, (std::vector<bool>{true, false}));
  EXPECT_EQ(built, (std::vector<bool>{false, true, false}));
}

TEST(InheritedVisibility, NestedRegionIsVisibleOnlyWhenEveryEnclosingOneIs) {
  QWidget window;
  window.resize(300, 300);
  auto* outerContent = new QWidget;
  auto* outer = inheritedVisibility(outerContent);
  auto* column = new QVBoxLayout(&window);
  column->addWidget(outer);
  auto* stack = new QStackedWidget(outerContent);
  stack->setGeometry(0, 0, 200, 200);
  auto* innerContent = new QWidget;
  auto* inner = inheritedVisibility(innerContent);
  auto* other = new QWidget;
  stack->addWidget(inner);
  stack->addWidget(other);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  test::drainEvents();

  ASSERT_NE(InheritedVisibility::of(innerContent), nullptr);
  EXPECT_EQ(InheritedVisibility::of(innerContent), inner->published());
  EXPECT_TRUE(InheritedVisibility::of(outerContent)->visible());
  EXPECT_TRUE(InheritedVisibility::of(innerContent)->visible());

  // The outer region goes off: the inner one publishes false while on screen.
  int innerChanges = 0;
  QObject::connect(inner->published(), &InheritedVisibility::changed, [&] { ++innerChanges; });
  outer->published()->setVisible(false);
  EXPECT_TRUE(inner->visible());
  EXPECT_FALSE(inner->published()->visible());
  EXPECT_EQ(innerChanges, 1);
  outer->published()->setVisible(false);  // same flag: nobody told
  EXPECT_EQ(innerChanges, 1);
  outer->published()->setVisible(true);
  EXPECT_TRUE(inner->published()->visible());

  // The inner one switched away: false, the outer stays true.
  stack->setCurrentIndex(1);
  test::drainEvents();
  EXPECT_FALSE(inner->published()->visible());
  EXPECT_TRUE(outer->published()->visible());
}

TEST(MeasureSize, ReportsAfterEveryBuildEvenWithAnUnchangedSize) {
  QWidget window;
  auto* content = new QWidget;
  content->setFixedSize(120, 40);
  std::vector<QSize> sizes;
  auto* measure = new MeasureSize(content, [&](QSize s) { sizes.push_back(s); }, &window);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  test::drainEvents();
  ASSERT_FALSE(sizes.empty());
  EXPECT_EQ(sizes.back(), QSize(120, 40));

  const auto before = sizes.size();
  measure->requestMeasure();
  measure->requestMeasure();  // one report per frame
  test::drainEvents();
  EXPECT_EQ(sizes.size(), before + 1);
  EXPECT_EQ(sizes.back(), QSize(120, 40));

  content->setFixedSize(150, 40);
  test::drainEvents();
  EXPECT_EQ(sizes.back(), QSize(150, 40));
}

struct QuoteEvent {
  int code = 0;
};
struct OtherEvent {};

TEST(EventListener, PassesEventsOfItsTypeUntilRemoved) {
  streams::EventBus bus;
  std::vector<int> heard;
  auto listener = std::make_unique<EventListener<QuoteEvent>>(new QWidget, bus,
                                                              [&](const QuoteEvent& e) { heard.push_back(e.code); });
  bus.fire(QuoteEvent{1});
  bus.fire(OtherEvent{});
  bus.fire(QuoteEvent{2});
  test::drainEvents();
  EXPECT_EQ(heard, (std::vector<int>{1, 2}));

  listener.reset();
  bus.fire(QuoteEvent{3});
  test::drainEvents();
  EXPECT_EQ(heard, (std::vector<int>{1, 2}));
  EXPECT_FALSE(bus.hasListener());
}

class SpinnerScreenTest : public testing::Test {
protected:
  clock::FakeClock time;
  clock::ScopedDefaultClock useTime{time};
  QWidget window;
  QVBoxLayout* column = new QVBoxLayout(&window);

  frame::FrameClock& frames() { return frame::FrameClock::of(&window); }
};

TEST_F(SpinnerScreenTest, MinimisedWindowStopsItsSpinnersAndTheClockIdles) {
  auto* ticks = new LoadingIndicator(18);
  auto* glyph = new QORVRefreshIndicator(14, {});
  column->addWidget(ticks);
  column->addWidget(glyph);
  frames();
  window.resize(200, 200);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  test::drainEvents();
  ASSERT_TRUE(ticks->isAnimating());
  ASSERT_TRUE(glyph->isAnimating());
  ASSERT_TRUE(frames().isRunning());

  window.showMinimized();
  test::drainEvents();
  EXPECT_FALSE(ticks->isAnimating());
  EXPECT_FALSE(glyph->isAnimating());
  EXPECT_FALSE(frames().isRunning());
  const auto framesBefore = frames().frameCount();
  time.advance(std::chrono::milliseconds(500));
  EXPECT_EQ(frames().frameCount(), framesBefore);

  window.showNormal();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  test::drainEvents();
  EXPECT_TRUE(ticks->isAnimating());
  EXPECT_TRUE(glyph->isAnimating());
  EXPECT_TRUE(frames().isRunning());
}

TEST_F(SpinnerScreenTest, SpinnerScrolledAwayStops) {
  ScrollPage page;
  auto* ticks = new LoadingIndicator(18);
  page.place(ticks);
  EXPECT_FALSE(ticks->isAnimating());  // at y = 500 of a 200-px view
  page.scrollTo(400);
  EXPECT_TRUE(ticks->isAnimating());
  page.scrollTo(0);
  EXPECT_FALSE(ticks->isAnimating());
}

}  // namespace
}  // namespace qorvi::ui
