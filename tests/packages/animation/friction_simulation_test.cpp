#include "animation/animation_controller.h"
#include "animation/friction_simulation.h"

#include "clock/fake_clock.h"
#include "frame/frame_clock.h"

#include <gtest/gtest.h>

#include <cmath>

namespace qorvi::animation {
namespace {

using std::chrono::milliseconds;

TEST(FrictionSimulation, SlowsByTheDragEverySecondAndRestsAtAFiniteDistance) {
  const FrictionSimulation sim{0.135, 100.0, 400.0};
  const double ln = std::log(0.135);
  for (const double t : {0.0, 0.1, 0.5, 1.0, 3.0}) {
    EXPECT_NEAR(sim.position(t), 100.0 + 400.0 * (std::pow(0.135, t) - 1.0) / ln, 1e-9) << t;
    EXPECT_NEAR(sim.velocity(t), 400.0 * std::pow(0.135, t), 1e-9) << t;
    EXPECT_NEAR(sim.positionAt(sim.fraction(t)), sim.position(t), 1e-9) << t;
  }
  EXPECT_NEAR(sim.velocity(1.0), 400.0 * 0.135, 1e-9);
  EXPECT_NEAR(sim.finalPosition(), 100.0 - 400.0 / ln, 1e-9);
  EXPECT_FALSE(sim.isDone(1.0));
  EXPECT_TRUE(sim.isDone(10.0));
  // Leftwards the same, mirrored.
  const FrictionSimulation left{0.135, 100.0, -400.0};
  EXPECT_NEAR(left.position(0.5) - 100.0, -(sim.position(0.5) - 100.0), 1e-9);
  EXPECT_TRUE((FrictionSimulation{0.135, 0.0, 0.0}.isDone(0.0)));
}

TEST(FrictionSimulation, RunsOnTheControllerAsTheShareOfTheSlide) {
  clock::FakeClock time;
  frame::FrameClock frames{time, milliseconds(20)};
  AnimationController c(frames, milliseconds(0));
  const FrictionSimulation sim{0.135, 10.0, 300.0};
  run(c, sim);
  EXPECT_TRUE(c.isAnimating());
  time.advance(milliseconds(20));  // first frame: elapsed 0
  time.advance(milliseconds(500));
  EXPECT_NEAR(sim.positionAt(c.value()), sim.position(0.5), 1e-9);
  time.advance(milliseconds(8000));
  EXPECT_FALSE(c.isAnimating());
  EXPECT_EQ(c.status(), AnimationStatus::completed);
}

TEST(FrictionSimulation, AnInvalidDragEndsAtOnce) {
  clock::FakeClock time;
  frame::FrameClock frames{time, milliseconds(20)};
  AnimationController c(frames, milliseconds(0));
  run(c, FrictionSimulation{1.5, 0.0, 300.0});
  time.advance(milliseconds(40));
  EXPECT_FALSE(c.isAnimating());
}

}  // namespace
}  // namespace qorvi::animation
