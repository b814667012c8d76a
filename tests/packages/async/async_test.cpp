#include "async/async.h"

#include "clock/fake_clock.h"
#include "error_guard/error_guard.h"

#include <gtest/gtest.h>

#include <QCoro/QCoroTask>
#include <stdexcept>

using namespace qorvi;
using namespace qorvi::async;
using namespace std::chrono_literals;

namespace {

// Collects what the process guard receives while a test runs.
class GuardReports {
public:
  GuardReports() {
    ErrorGuard::instance().setReporter([this](const ErrorReport& r) { messages.push_back(r.message()); });
  }
  ~GuardReports() { ErrorGuard::instance().clearReporter(); }
  std::vector<QString> messages;
};

QCoro::Task<int> valueAfter(clock::Clock& clock, std::chrono::milliseconds wait, int value) {
  co_await delay(wait, clock);
  co_return value;
}

QCoro::Task<int> failAfter(clock::Clock& clock, std::chrono::milliseconds wait, const char* message) {
  co_await delay(wait, clock);
  throw std::runtime_error(message);
}

// The result of a task that has already finished (FakeClock tests run
// synchronously), or its failure.
template <class T>
T resultOf(QCoro::Task<T>& task) {
  EXPECT_TRUE(task.isReady());
  return blockingWait(std::move(task), 1ms);
}

TEST(Spawn, EscapingExceptionReachesTheGuard) {
  GuardReports reports;
  clock::FakeClock clock;
  spawn(failAfter(clock, 10ms, "spawned task failed"));
  EXPECT_TRUE(reports.messages.empty());
  clock.advance(10ms);
  ASSERT_EQ(reports.messages.size(), 1u);
  EXPECT_EQ(reports.messages[0], QStringLiteral("spawned task failed"));
}

TEST(Spawn, ReportsRaisedBeforeAReporterAreBufferedThenFlushedInOrder) {
  ErrorGuard::instance().clearReporter();
  const std::size_t before = ErrorGuard::instance().bufferedCount();
  clock::FakeClock clock;
  spawn(failAfter(clock, 5ms, "first"));
  spawn([]() -> QCoro::Task<> { throw std::runtime_error("second"); co_return; });
  clock.advance(5ms);
  EXPECT_EQ(ErrorGuard::instance().bufferedCount(), before + 2);
  std::vector<QString> seen;
  ErrorGuard::instance().setReporter([&](const ErrorReport& r) { seen.push_back(r.message()); });
  ErrorGuard::instance().clearReporter();
  ASSERT_GE(seen.size(), 2u);
  // "second" threw at once; "first" only when the clock moved.
  EXPECT_EQ(seen[seen.size() - 2], QStringLiteral("second"));
  EXPECT_EQ(seen.back(), QStringLiteral("first"));
}

TEST(Spawn, CoroutineLambdaCapturesOutliveTheCall) {
  clock::FakeClock clock;
  int result = 0;
  {
    auto payload = std::make_shared<int>(41);
    spawn([payload, &clock, &result]() -> QCoro::Task<> {
      co_await delay(20ms, clock);
      result = *payload + 1;  // captures still alive after the suspension
    });
  }
  clock.advance(20ms);
  EXPECT_EQ(result, 42);
}

TEST(WhenAll, KeepsInputOrderWhateverTheCompletionOrder) {
  clock::FakeClock clock;
  std::vector<QCoro::Task<int>> tasks;
  tasks.push_back(valueAfter(clock, 30ms, 1));
  tasks.push_back(valueAfter(clock, 10ms, 2));
  tasks.push_back(valueAfter(clock, 20ms, 3));
  auto all = whenAll(std::move(tasks));
  clock.advance(20ms);
  EXPECT_FALSE(all.isReady());
  clock.advance(10ms);
  EXPECT_EQ(resultOf(all), (std::vector<int>{1, 2, 3}));

  auto none = whenAll(std::vector<QCoro::Task<int>>{});
  EXPECT_TRUE(resultOf(none).empty());
}

TEST(WhenAll, RethrowsTheEarliestFailureOnlyAfterAllSettle) {
  clock::FakeClock clock;
  bool slowFinished = false;
  auto slow = [&]() -> QCoro::Task<int> {
    co_await delay(30ms, clock);
    slowFinished = true;
    co_return 0;
  };
  std::vector<QCoro::Task<int>> tasks;
  tasks.push_back(failAfter(clock, 20ms, "later failure"));
  tasks.push_back(slow());
  tasks.push_back(failAfter(clock, 10ms, "earlier failure"));
  auto all = whenAll(std::move(tasks));
  clock.advance(20ms);
  EXPECT_FALSE(all.isReady());  // still waiting for the slow one
  clock.advance(10ms);
  EXPECT_TRUE(slowFinished);
  try {
    (void)resultOf(all);
    FAIL() << "expected a failure";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "earlier failure");
  }
}

TEST(WhenAll, VoidTasks) {
  clock::FakeClock clock;
  std::vector<QCoro::Task<>> tasks;
  tasks.push_back(delay(5ms, clock));
  tasks.push_back(delay(1ms, clock));
  auto all = whenAll(std::move(tasks));
  clock.advance(5ms);
  resultOf(all);
}

QCoro::Task<QString> awaitFuture(SharedFuture<QString> future) { co_return co_await future; }

TEST(Completer, ManyAwaitersBeforeAndAfterCompletion) {
  Completer<QString> completer;
  auto early1 = awaitFuture(completer.future());
  auto early2 = awaitFuture(completer.future());
  EXPECT_FALSE(early1.isReady());
  EXPECT_TRUE(completer.complete(QStringLiteral("ok")));
  EXPECT_FALSE(completer.complete(QStringLiteral("again")));  // ignored
  auto late = awaitFuture(completer.future());
  EXPECT_EQ(resultOf(early1), QStringLiteral("ok"));
  EXPECT_EQ(resultOf(early2), QStringLiteral("ok"));
  EXPECT_EQ(resultOf(late), QStringLiteral("ok"));
}

TEST(Completer, FailureReachesEveryAwaiter) {
  Completer<QString> completer;
  auto before = awaitFuture(completer.future());
  completer.completeError(std::make_exception_ptr(std::runtime_error("boom")));
  auto after = awaitFuture(completer.future());
  EXPECT_THROW((void)resultOf(before), std::runtime_error);
  EXPECT_THROW((void)resultOf(after), std::runtime_error);
}

TEST(Completer, DroppedWithoutResultBreaksThePromise) {
  std::optional<Completer<QString>> completer(std::in_place);
  auto waiter = awaitFuture(completer->future());
  completer.reset();
  EXPECT_THROW((void)resultOf(waiter), BrokenPromise);
}

TEST(Completer, UnawaitedFailureIsReported) {
  GuardReports reports;
  {
    Completer<int> completer;
    completer.completeError(std::make_exception_ptr(std::runtime_error("nobody listened")));
  }
  ASSERT_EQ(reports.messages.size(), 1u);
  EXPECT_EQ(reports.messages[0], QStringLiteral("nobody listened"));
}

TEST(RaceTimeout, ValueWhenInTimeNulloptWhenLate) {
  clock::FakeClock clock;
  auto fast = raceTimeout(valueAfter(clock, 10ms, 7), 50ms, clock);
  auto slow = raceTimeout(valueAfter(clock, 80ms, 8), 50ms, clock);
  clock.advance(10ms);
  EXPECT_EQ(resultOf(fast), std::optional<int>(7));
  EXPECT_EQ(clock.pendingTimers(), 2u);  // fast's deadline is gone; slow's task and deadline remain
  clock.advance(40ms);
  EXPECT_EQ(resultOf(slow), std::nullopt);
  clock.advance(30ms);  // the loser finishes unobserved
  EXPECT_EQ(clock.pendingTimers(), 0u);

  auto immediate = raceTimeout([]() -> QCoro::Task<int> { co_return 3; }(), 1ms, clock);
  EXPECT_EQ(resultOf(immediate), std::optional<int>(3));
}

TEST(RaceTimeout, EarlyFailureIsRethrownLateFailureIsReported) {
  GuardReports reports;
  clock::FakeClock clock;
  auto early = raceTimeout(failAfter(clock, 5ms, "early"), 50ms, clock);
  auto late = raceTimeout(failAfter(clock, 90ms, "late"), 50ms, clock);
  clock.advance(5ms);
  EXPECT_THROW((void)resultOf(early), std::runtime_error);
  clock.advance(45ms);
  EXPECT_EQ(resultOf(late), std::nullopt);
  EXPECT_TRUE(reports.messages.empty());
  clock.advance(40ms);
  ASSERT_EQ(reports.messages.size(), 1u);  // the loser's failure is not lost
  EXPECT_EQ(reports.messages[0], QStringLiteral("late"));
}

TEST(RaceTimeout, VoidTaskAndSystemClock) {
  EXPECT_TRUE(blockingWait(raceTimeout(delay(1ms), 5000ms)));
  Completer<> slow;
  EXPECT_FALSE(blockingWait(raceTimeout(slow.future().task(), 1ms)));
  slow.complete();  // the loser ends here, unobserved
}

TEST(BlockingWait, RethrowsAndGivesUpAtItsDeadline) {
  EXPECT_EQ(blockingWait([]() -> QCoro::Task<int> {
              co_await delay(1ms);
              co_return 5;
            }()),
            5);
  EXPECT_THROW(blockingWait([]() -> QCoro::Task<> {
                 co_await delay(1ms);
                 throw std::runtime_error("late failure");
               }()),
               std::runtime_error);
  Completer<int> late;
  EXPECT_THROW(blockingWait(late.future().task(), 5ms), WaitTimeout);
  late.complete(1);  // finishing after the wait gave up touches nothing stale
}

TEST(GenerationTest, SupersededAnswerIsDropped) {
  clock::FakeClock clock;
  Generation generation;
  std::vector<int> applied;
  auto load = [&](int value, std::chrono::milliseconds latency) -> QCoro::Task<> {
    const auto ticket = generation.next();
    const int answer = co_await valueAfter(clock, latency, value);
    if (!generation.isCurrent(ticket)) {
      co_return;
    }
    applied.push_back(answer);
  };
  auto first = load(1, 30ms);   // slow answer for the old filter
  auto second = load(2, 10ms);  // the user changed the filter
  clock.advance(30ms);
  EXPECT_EQ(applied, (std::vector<int>{2}));

  Generation::Ticket orphan;
  {
    Generation gone;
    orphan = gone.next();
    EXPECT_TRUE(orphan.isCurrent());
  }
  EXPECT_FALSE(orphan.isCurrent());  // owner gone: never current
}

TEST(Lifetime, ContinuationSeesItsOwnerWasDestroyedMidAwait) {
  clock::FakeClock clock;
  auto owner = std::make_unique<QObject>();
  auto tokenOwner = std::make_unique<LifetimeToken>();
  std::vector<QString> steps;
  auto work = [&](Alive alive, QString name) -> QCoro::Task<> {
    co_await delay(10ms, clock);
    if (!alive) {
      steps.push_back(name + ":dropped");
      co_return;
    }
    steps.push_back(name + ":applied");
  };
  auto a = work(guard(owner.get()), "qobject");
  auto b = work(guard(*tokenOwner), "token");
  auto keep = std::make_unique<QObject>();
  auto c = work(guard(keep.get()), "kept");
  owner.reset();
  tokenOwner.reset();
  clock.advance(10ms);
  EXPECT_EQ(steps, (std::vector<QString>{"qobject:dropped", "token:dropped", "kept:applied"}));

  LifetimeToken token;
  Alive before = token.watch();
  token.cancel();
  EXPECT_FALSE(before);
  EXPECT_TRUE(token.watch());
}

}  // namespace
