#include "animation/animation_controller.h"
#include "animation/cycle_simulation.h"

#include "clock/fake_clock.h"
#include "frame/frame_clock.h"

#include <gtest/gtest.h>

namespace qorvi::animation {
namespace {

using std::chrono::milliseconds;

TEST(CycleSimulation, RisesToTheUpperBoundAtHalfTimeAndReturns) {
  const CycleSimulation sim{2.0, 4.0, 0.6};
  struct Case {
    double t, position;
  };
  for (const Case c : {Case{-1, 2}, {0, 2}, {0.15, 3}, {0.3, 4}, {0.45, 3}, {0.6, 2}, {5, 2}}) {
    EXPECT_NEAR(sim.position(c.t), c.position, 1e-9) << c.t;
  }
  EXPECT_EQ(sim.velocity(0.0), 0.0);
  EXPECT_EQ(sim.velocity(0.3), 0.0);
  EXPECT_EQ(sim.velocity(0.6), 0.0);
  EXPECT_NEAR(sim.velocity(0.1), 2.0 / 0.3, 1e-6);
  EXPECT_NEAR(sim.velocity(0.5), -2.0 / 0.3, 1e-6);
  EXPECT_FALSE(sim.isDone(0.6));
  EXPECT_TRUE(sim.isDone(0.6001));
}

TEST(CycleSimulation, CyclePlaysOnceOnTheControllerAndEndsAtZero) {
  clock::FakeClock time;
  frame::FrameClock frames{time, milliseconds(50)};
  AnimationController c(frames, milliseconds(600));
  c.setValue(0.7);
  cycle(c);
  time.advance(milliseconds(50));  // the first frame: elapsed 0
  EXPECT_NEAR(c.value(), 0.0, 1e-9);
  for (const auto& [ms, value] : {std::pair{150, 0.5}, {300, 1.0}, {450, 0.5}, {600, 0.0}}) {
    while (time.monotonicMs() < 50 + ms) time.advance(milliseconds(50));
    EXPECT_NEAR(c.value(), value, 1e-9) << ms;
  }
  EXPECT_TRUE(c.isAnimating());  // done only after the duration
  time.advance(milliseconds(50));
  EXPECT_FALSE(c.isAnimating());
  EXPECT_EQ(c.status(), AnimationStatus::dismissed);
  EXPECT_EQ(c.value(), 0.0);
}

}  // namespace
}  // namespace qorvi::animation
