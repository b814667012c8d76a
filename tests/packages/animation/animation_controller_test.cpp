#include "animation/animation_controller.h"
#include "animation/curves.h"

#include "clock/fake_clock.h"
#include "frame/frame_clock.h"

#include <gtest/gtest.h>
#include <vector>

namespace qorvi::animation {
namespace {

using std::chrono::milliseconds;

struct Fixture {
  clock::FakeClock time;
  frame::FrameClock frames{time, milliseconds(16)};
  // The first frame comes one interval after the start and counts as elapsed 0.
  void run(int ms) { time.advance(milliseconds(ms)); }
};

TEST(AnimationController, RunsForwardOverItsDurationAndReportsCompletionOnce) {
  Fixture f;
  AnimationController c(f.frames, milliseconds(125));
  std::vector<double> seen;
  QObject::connect(&c, &AnimationController::valueChanged, [&](double v) { seen.push_back(v); });
  int done = 0;
  c.forward([&] { ++done; });
  EXPECT_EQ(c.status(), AnimationStatus::forward);
  f.run(16 + 64);
  EXPECT_GT(c.value(), 0.4);
  EXPECT_LT(c.value(), 0.6);
  EXPECT_EQ(done, 0);
  f.run(64);
  EXPECT_EQ(c.value(), 1.0);
  EXPECT_EQ(c.status(), AnimationStatus::completed);
  EXPECT_EQ(done, 1);
  EXPECT_FALSE(c.isAnimating());
  EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
  f.run(200);
  EXPECT_EQ(done, 1);
  EXPECT_EQ(f.time.pendingTimers(), 0u);  // an idle controller costs no frames
}

TEST(AnimationController, ReversingHalfWayTakesHalfTheReverseDurationAndDropsTheForwardCallback) {
  Fixture f;
  AnimationController c(f.frames, milliseconds(160), milliseconds(80));
  bool forwardDone = false;
  bool reverseDone = false;
  c.forward([&] { forwardDone = true; });
  f.run(16 + 80);  // half-way
  ASSERT_NEAR(c.value(), 0.5, 1e-9);
  c.reverse([&] { reverseDone = true; });
  EXPECT_EQ(c.status(), AnimationStatus::reverse);
  f.run(16 + 32);
  EXPECT_FALSE(reverseDone);
  f.run(16);  // 40 ms of reverse run: 0.5 × 80
  EXPECT_TRUE(reverseDone);
  EXPECT_EQ(c.value(), 0.0);
  EXPECT_EQ(c.status(), AnimationStatus::dismissed);
  EXPECT_FALSE(forwardDone);
}

TEST(AnimationController, AZeroDurationSettlesBeforeReturning) {
  Fixture f;
  AnimationController c(f.frames, milliseconds(0));
  int done = 0;
  c.forward([&] { ++done; });
  EXPECT_EQ(c.value(), 1.0);
  EXPECT_EQ(done, 1);
  c.reverse([&] { done += 10; });
  EXPECT_EQ(c.value(), 0.0);
  EXPECT_EQ(done, 11);
  EXPECT_EQ(f.time.pendingTimers(), 0u);
}

TEST(AnimationController, ACallbackMayDestroyTheController) {
  Fixture f;
  auto* c = new AnimationController(f.frames, milliseconds(32));
  bool done = false;
  c->forward([&] {
    done = true;
    delete c;
  });
  f.run(16 + 32);
  EXPECT_TRUE(done);
  f.run(64);
}

TEST(Curves, StandardAndEaseOutAreTheCubicBeziersTheComponentsName) {
  EXPECT_DOUBLE_EQ(standardEasing().valueForProgress(0.0), 0.0);
  EXPECT_DOUBLE_EQ(standardEasing().valueForProgress(1.0), 1.0);
  // Both curves rise faster than linear early on.
  EXPECT_GT(standardEasing().valueForProgress(0.5), 0.7);
  EXPECT_GT(easeOut().valueForProgress(0.25), 0.3);
  EXPECT_DOUBLE_EQ(linear().valueForProgress(0.3), 0.3);
}

}  // namespace
}  // namespace qorvi::animation
