// The gate after a trade login: steps in order, a failing step does not stop
// the next, two sequences one after the other, and a sub-window whose gate is
// open from the start (no sequence ever runs there).
#include "app/module/launch_manager/after_account_login_popup_manager.h"
#include "async/completer.h"
#include "async/spawn.h"
#include "error_guard/error_guard.h"
#include "support/test_support.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

namespace qorvi::module {
namespace {

struct AfterLoginGate : ::testing::Test {
  AfterLoginGate() {
    AfterAccountLoginPopupManager::clearSteps();
    AfterAccountLoginPopupManager::reset();
  }
  ~AfterLoginGate() override {
    AfterAccountLoginPopupManager::clearSteps();
    AfterAccountLoginPopupManager::reset();
  }
};

TEST_F(AfterLoginGate, StepsRunInOrderAndTwoSequencesOneAfterTheOther) {
  QStringList ran;
  async::Completer<void> userDone;
  AfterAccountLoginPopupManager::addStep([&]() -> QCoro::Task<void> {
    ran << QStringLiteral("declaration");
    co_await userDone.future();
  });
  AfterAccountLoginPopupManager::addStep([&]() -> QCoro::Task<void> {
    ran << QStringLiteral("bcan");
    throw std::runtime_error("consent check failed");
    co_return;
  });
  AfterAccountLoginPopupManager::addStep([&]() -> QCoro::Task<void> {
    ran << QStringLiteral("crpq");
    co_return;
  });
  async::spawn(AfterAccountLoginPopupManager::showAfterAccountLoginDialog());
  async::spawn(AfterAccountLoginPopupManager::showAfterAccountLoginDialog());
  QCoreApplication::processEvents();
  // The second sequence waits for the first, whose first step waits for the user.
  EXPECT_EQ(ran, QStringList({"declaration"}));
  EXPECT_FALSE(AfterAccountLoginPopupManager::isFlowCompleted());
  EXPECT_TRUE(AfterAccountLoginPopupManager::isRunning());
  userDone.complete();
  ASSERT_TRUE(qorvi::test::waitUntil([] { return !AfterAccountLoginPopupManager::isRunning(); }));
  EXPECT_EQ(ran, QStringList({"declaration", "bcan", "crpq", "declaration", "bcan", "crpq"}));
  EXPECT_TRUE(AfterAccountLoginPopupManager::isFlowCompleted());
}

// Last in this binary: the window flag is set once per process.
TEST_F(AfterLoginGate, SubWindowGateIsOpenAndNoStepRuns) {
  int runs = 0;
  AfterAccountLoginPopupManager::addStep([&]() -> QCoro::Task<void> {
    ++runs;
    co_return;
  });
  ErrorGuard::instance().setWindowFlag(QStringLiteral("sub_window"));
  AfterAccountLoginPopupManager::reset();
  EXPECT_TRUE(AfterAccountLoginPopupManager::isFlowCompleted());
  async::spawn(AfterAccountLoginPopupManager::showAfterAccountLoginDialog());
  QCoreApplication::processEvents();
  EXPECT_EQ(runs, 0);
  EXPECT_TRUE(AfterAccountLoginPopupManager::isFlowCompleted());
}

}  // namespace
}  // namespace qorvi::module
