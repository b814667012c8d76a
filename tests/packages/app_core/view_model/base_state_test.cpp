#include "app_core/view_model/base_state.h"

#include "frame/frame_phase.h"
#include "support/test_support.h"

#include <QPainter>
#include <QTest>
#include <gtest/gtest.h>
#include <functional>
#include <memory>

namespace qorvi::view_model {
namespace {

class CounterScreen final : public BaseState {
public:
  using BaseState::BaseState;
  int count = 0;
  int rebuilds = 0;
  int seenInLastRebuild = -1;
  std::function<void()> duringRebuild;
  std::function<void()> duringPaint;

protected:
  void rebuild() override {
    ++rebuilds;
    seenInLastRebuild = count;
    EXPECT_EQ(frame::currentPhase(), frame::Phase::build);
    if (auto f = std::exchange(duringRebuild, nullptr)) f();
  }
  void paintEvent(QPaintEvent*) override {
    if (auto f = std::exchange(duringPaint, nullptr)) f();
  }
};

TEST(BaseState, AppliesAtOnceAndRebuildsOnceOnTheNextTurn) {
  CounterScreen screen;
  screen.setState([&] { ++screen.count; });
  screen.setState([&] { ++screen.count; });
  EXPECT_EQ(screen.count, 2);
  EXPECT_EQ(screen.rebuilds, 0);
  ASSERT_TRUE(test::waitUntil([&] { return screen.rebuilds == 1; }));
  test::drainEvents();
  EXPECT_EQ(screen.rebuilds, 1);
  EXPECT_EQ(screen.seenInLastRebuild, 2);
}

TEST(BaseState, AChangeAskedForDuringABuildRunsAfterIt) {
  CounterScreen screen;
  int countRightAfter = -1;
  screen.duringRebuild = [&] {
    screen.setState([&] { screen.count = 10; });
    countRightAfter = screen.count;
  };
  screen.setState([] {});
  ASSERT_TRUE(test::waitUntil([&] { return screen.rebuilds == 2; }));
  EXPECT_EQ(countRightAfter, 0);  // not applied inside the build
  EXPECT_EQ(screen.count, 10);
  EXPECT_EQ(screen.seenInLastRebuild, 10);
}

TEST(BaseState, AChangeAskedForDuringPaintRunsAfterIt) {
  auto screen = std::make_unique<CounterScreen>();
  int countInPaint = -1;
  screen->duringPaint = [&] {
    screen->setState([&] { screen->count = 3; });
    countInPaint = screen->count;
  };
  screen->resize(50, 50);
  screen->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(screen.get()));
  ASSERT_TRUE(test::waitUntil([&] { return screen->count == 3; }));
  EXPECT_EQ(countInPaint, 0);
}

TEST(BaseState, AChangeForAScreenThatWentIsDropped) {
  bool ran = false;
  BaseState::SetStateFn kept;
  {
    auto screen = std::make_unique<CounterScreen>();
    kept = screen->setStateFn();
    // Postponed from a frame, then the screen goes before the frame ends.
    {
      frame::PhaseScope build(frame::Phase::build);
      kept([&] { ran = true; });
    }
  }
  test::drainEvents();
  EXPECT_FALSE(ran);
  kept([&] { ran = true; });  // long after
  EXPECT_FALSE(ran);
}

}  // namespace
}  // namespace qorvi::view_model
