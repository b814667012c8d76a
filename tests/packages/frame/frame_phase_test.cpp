#include "frame/frame_phase.h"

#include "error_guard/error_guard.h"
#include "support/test_support.h"

#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <vector>

namespace qorvi::frame {
namespace {

TEST(FramePhase, ScopesNestAndRestoreThePhaseAround) {
  EXPECT_EQ(currentPhase(), Phase::idle);
  {
    PhaseScope build(Phase::build);
    EXPECT_TRUE(inFramePhase());
    {
      PhaseScope paint(Phase::paint);
      EXPECT_EQ(currentPhase(), Phase::paint);
    }
    EXPECT_EQ(currentPhase(), Phase::build);
  }
  EXPECT_FALSE(inFramePhase());
}

TEST(FramePhase, PostFrameCallbacksRunOnTheNextTurnInOrderAndLaterAddsWaitATurn) {
  std::vector<std::string> order;
  addPostFrameCallback([&] {
    order.push_back("a");
    addPostFrameCallback([&] { order.push_back("c"); });
  });
  addPostFrameCallback([&] { order.push_back("b"); });
  EXPECT_TRUE(order.empty());
  QCoreApplication::processEvents();
  EXPECT_EQ(order, (std::vector<std::string>{"a", "b"}));
  ASSERT_TRUE(test::waitUntil([&] { return order.size() == 3; }));
  EXPECT_EQ(order.back(), "c");
}

TEST(FramePhase, AThrowingCallbackIsReportedAndTheOthersStillRun) {
  std::vector<QString> reports;
  ErrorGuard::instance().setReporter([&](const ErrorReport& r) { reports.push_back(r.message()); });
  bool after = false;
  addPostFrameCallback([] { throw std::runtime_error("broken change"); });
  addPostFrameCallback([&] { after = true; });
  ASSERT_TRUE(test::waitUntil([&] { return after; }));
  ErrorGuard::instance().clearReporter();
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_TRUE(reports[0].contains("broken change"));
}

}  // namespace
}  // namespace qorvi::frame
