// The start-up runner's waits and failures on small tables, the main
// window's table itself, which arguments take the sub-window path, and the
// market-data environment each deployment environment maps to.
#include "app/root/startup/main.h"
#include "app/quote/service/quote_config.h"
#include "app/root/startup/init_app.h"
#include "app/root/startup/startup_step.h"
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

// The start-up sequence as it must run: every step's number, name and
// whether it is awaited, written out here and never read from the table
// under test. Steps whose subsystem is not built yet are marked and must be
// absent; the white list's "localhost" outside production is part of step 4.
struct ExpectedStep {
  int number;
  const char* name;
  StepKind kind;
  bool built;
};
constexpr ExpectedStep kSequence[] = {
    {1, "ui bindings", StepKind::done, true},
    {2, "connectivity", StepKind::done, true},
    {3, "locale", StepKind::started, true},
    {4, "browser white list", StepKind::done, true},
    {5, "white list localhost", StepKind::done, false},
    {6, "controller", StepKind::done, true},
    {7, "window manager", StepKind::done, true},
    {8, "time zones", StepKind::done, true},
    {9, "response cache", StepKind::done, true},
    {10, "key-value store", StepKind::done, true},
    {11, "global cache", StepKind::done, true},
    {12, "start-up theme", StepKind::done, true},
    {13, "proxy", StepKind::done, true},
    {14, "user session", StepKind::done, true},
    {15, "application configuration", StepKind::done, true},
    {16, "document configuration", StepKind::done, true},
    {17, "card workspace", StepKind::started, true},
    {18, "splash", StepKind::done, true},
    {19, "launch pop-ups", StepKind::done, true},
    {20, "statistics", StepKind::started, true},
    {21, "market environment", StepKind::done, true},
    {22, "market data", StepKind::done, true},
    {23, "permissions", StepKind::done, true},
    {24, "card types", StepKind::done, true},
    {25, "remote configuration", StepKind::done, true},
    {26, "security names", StepKind::done, true},
};

TEST(MainWindowSteps, AreTheStartUpSequenceStepByStep) {
  const StepTable steps = mainWindowSteps();
  std::vector<ExpectedStep> expected;
  for (const ExpectedStep& e : kSequence) {
    if (e.built) expected.push_back(e);
  }
  ASSERT_EQ(steps.size(), expected.size());
  for (std::size_t i = 0; i < steps.size(); ++i) {
    const StartupStep& step = steps[i];
    const ExpectedStep& e = expected[i];
    EXPECT_EQ(step.number, e.number) << "position " << i;
    EXPECT_EQ(step.name, QString::fromLatin1(e.name)) << "step " << e.number;
    EXPECT_EQ(step.kind, e.kind) << "step " << e.number;
    EXPECT_TRUE(static_cast<bool>(step.run)) << "step " << e.number;
  }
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
