// The start-up runner's waits and failures on small tables, the main
// window's table itself, which arguments take the sub-window path, and the
// market-data environment each deployment environment maps to.
#include "app/main.h"
#include "app/quote/service/quote_config.h"
#include "app/startup/init_app.h"
#include "app/startup/startup_step.h"
#include "async/blocking_wait.h"
#include "async/delay.h"
#include "error_guard/error_guard.h"

#include <gtest/gtest.h>
#include <chrono>
#include <stdexcept>

namespace {

using namespace qorvi;
using namespace qorvi::startup;
using namespace std::chrono_literals;

// "b3" for step 3 beginning, "e3" for its end, "f3" for its failure.
struct Trace {
  QStringList events;
  StepProbe probe() {
    return [this](const StartupStep& step, StepEvent event) {
      const char* mark = event == StepEvent::begin ? "b" : event == StepEvent::end ? "e" : "f";
      events << QString::fromLatin1(mark) + QString::number(step.number);
    };
  }
};

std::function<QCoro::Task<void>()> waits(std::chrono::milliseconds duration) {
  return [duration]() -> QCoro::Task<void> { co_await async::delay(duration); };
}

std::function<QCoro::Task<void>()> fails(const char* message) {
  return [message]() -> QCoro::Task<void> {
    co_await async::delay(1ms);
    throw std::runtime_error(message);
  };
}

std::function<QCoro::Task<void>()> instant() {
  return []() -> QCoro::Task<void> { co_return; };
}

class StartupRunner : public testing::Test {
protected:
  void SetUp() override {
    ErrorGuard::instance().setReporter([this](const ErrorReport& report) { reports << report.message(); });
  }
  void TearDown() override { ErrorGuard::instance().clearReporter(); }
  QStringList reports;
};

TEST_F(StartupRunner, ADoneStepIsAwaitedAndAStartedStepRunsOnBesideTheLaterSteps) {
  Trace trace;
  const StepTable steps{{1, "slow done", StepKind::done, waits(30ms)},
                        {2, "slow started", StepKind::started, waits(60ms)},
                        {3, "quick done", StepKind::done, waits(5ms)}};
  const auto failure = async::blockingWait(runSteps(steps, trace.probe()));
  EXPECT_FALSE(failure.has_value());
  // Step 2's end is still to come when the sequence is over.
  EXPECT_EQ(trace.events, (QStringList{"b1", "e1", "b2", "b3", "e3"}));
  async::blockingWait(async::delay(120ms));
  EXPECT_EQ(trace.events.last(), "e2");
  EXPECT_TRUE(reports.isEmpty());
}

TEST_F(StartupRunner, AFailedDoneStepIsReportedAndEndsTheSequence) {
  Trace trace;
  const StepTable steps{{1, "first", StepKind::done, instant()},
                        {2, "broken", StepKind::done, fails("store is read-only")},
                        {3, "never", StepKind::done, instant()}};
  const auto failure = async::blockingWait(runSteps(steps, trace.probe()));
  ASSERT_TRUE(failure.has_value());
  EXPECT_EQ(failure->number, 2);
  EXPECT_EQ(failure->name, "broken");
  EXPECT_EQ(failure->message, "store is read-only");
  EXPECT_EQ(trace.events, (QStringList{"b1", "e1", "b2", "f2"}));
  EXPECT_EQ(reports, (QStringList{"store is read-only"}));
}

TEST_F(StartupRunner, AFailedStartedStepIsReportedAndTheSequenceGoesOn) {
  Trace trace;
  const StepTable steps{{1, "started", StepKind::started, fails("statistics down")},
                        {2, "after", StepKind::done, waits(20ms)}};
  const auto failure = async::blockingWait(runSteps(steps, trace.probe()));
  EXPECT_FALSE(failure.has_value());
  EXPECT_TRUE(trace.events.contains("e2"));
  EXPECT_TRUE(trace.events.contains("f1"));
  EXPECT_EQ(reports, (QStringList{"statistics down"}));
}

TEST(MainWindowSteps, RunInTheirNumberedOrderWithOnlyTheLocaleAndStatisticsLeftRunning) {
  const StepTable steps = mainWindowSteps();
  ASSERT_FALSE(steps.empty());
  EXPECT_EQ(steps.front().number, 1);
  int previous = 0;
  for (const StartupStep& step : steps) {
    EXPECT_GT(step.number, previous) << "step " << step.number << " is out of order";
    previous = step.number;
    const bool started = step.number == 3 || step.number == 17 || step.number == 20;
    EXPECT_EQ(step.kind == StepKind::started, started) << "step " << step.number;
    EXPECT_TRUE(static_cast<bool>(step.run)) << "step " << step.number;
  }
  // The store and the global cache open before the theme, the proxy, the
  // session and the market data read them; the session before market data.
  const auto position = [&](int number) {
    for (std::size_t i = 0; i < steps.size(); ++i) {
      if (steps[i].number == number) return static_cast<int>(i);
    }
    return -1;
  };
  for (int n : {10, 11, 12, 13, 14, 15, 22, 26}) ASSERT_GE(position(n), 0) << "step " << n << " is missing";
  EXPECT_LT(position(10), position(11));
  EXPECT_LT(position(11), position(12));
  EXPECT_LT(position(11), position(15));
  EXPECT_LT(position(14), position(22));
  // The security names are the last step.
  EXPECT_EQ(steps.back().number, 26);
}

TEST(EntryArguments, OnlyMultiWindowFirstTakesTheSubWindowPath) {
  const struct {
    QStringList arguments;
    bool subWindow;
  } cases[] = {
      {{}, false},
      {{"multi_window"}, true},
      {{"multi_window", "3"}, true},
      {{"multi_window", "3", R"({"type":"stock_detail","args":{}})"}, true},
      {{"multi_window", "", "not json"}, true},
      {{"--multi_window"}, false},
      {{"MULTI_WINDOW", "3"}, false},
      {{"main", "multi_window"}, false},
      {{"anything"}, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(isSubWindowEntry(c.arguments), c.subWindow) << c.arguments.join(u' ').toStdString();
  }
}

TEST(MarketEnvironment, DevAndUatKeepTheirOwnEveryOtherEnvironmentIsProduction) {
  namespace EnvConvert = quote::EnvConvert;
  EXPECT_EQ(EnvConvert::fromAppEnv(config::Env::dev), quote::Env::dev);
  EXPECT_EQ(EnvConvert::fromAppEnv(config::Env::uat), quote::Env::uat);
  EXPECT_EQ(EnvConvert::fromAppEnv(config::Env::mock), quote::Env::prod);
  EXPECT_EQ(EnvConvert::fromAppEnv(config::Env::sit), quote::Env::prod);
  EXPECT_EQ(EnvConvert::fromAppEnv(config::Env::prod), quote::Env::prod);
}

}  // namespace
