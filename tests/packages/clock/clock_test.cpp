#include "clock/clock.h"
#include "clock/fake_clock.h"
#include "clock/shifted_clock.h"
#include "clock/system_clock.h"

#include "support/test_support.h"

#include <gtest/gtest.h>
#include <cstdlib>
#include <vector>

using namespace qorvi::clock;
using namespace std::chrono_literals;

namespace {

TEST(FakeClock, FiresDueTimersInTimeOrderTiesInCreationOrder) {
  FakeClock clock;
  std::vector<QString> fired;
  auto note = [&](const char* name) {
    return [&fired, &clock, name] { fired.push_back(QStringLiteral("%1@%2").arg(QLatin1String(name)).arg(clock.monotonicMs())); };
  };
  Timer c = clock.singleShot(30ms, note("c"));
  Timer a = clock.singleShot(10ms, note("a"));
  Timer b1 = clock.singleShot(20ms, note("b1"));
  Timer b2 = clock.singleShot(20ms, note("b2"));
  Timer tick = clock.repeating(15ms, note("tick"));
  Timer never = clock.singleShot(100ms, note("never"));
  clock.advance(5ms);
  EXPECT_TRUE(fired.empty());
  clock.advance(40ms);
  EXPECT_EQ(fired, (std::vector<QString>{"a@10", "tick@15", "b1@20", "b2@20", "c@30", "tick@30", "tick@45"}));
  EXPECT_EQ(clock.monotonicMs(), 45);
  EXPECT_FALSE(a.active());
  EXPECT_TRUE(tick.active());
  never.stop();
  tick.stop();
  EXPECT_EQ(clock.pendingTimers(), 0u);
}

TEST(FakeClock, TimersMadeOrStoppedByCallbacksWithinOneAdvance) {
  FakeClock clock;
  std::vector<QString> fired;
  Timer chained, victim, self;
  Timer first = clock.singleShot(10ms, [&] {
    fired.push_back("first");
    chained = clock.singleShot(5ms, [&] { fired.push_back(QStringLiteral("chained@%1").arg(clock.monotonicMs())); });
    victim.stop();
  });
  victim = clock.singleShot(12ms, [&] { fired.push_back("victim"); });
  self = clock.repeating(4ms, [&] {
    fired.push_back("self");
    self.stop();  // stopping itself from inside its own callback
  });
  clock.advance(50ms);
  EXPECT_EQ(fired, (std::vector<QString>{"self", "first", "chained@15"}));
}

TEST(FakeClock, WallTimeFollowsAdvanceAndCanJump) {
  const QDateTime start(QDate(2024, 3, 8), QTime(23, 59, 59), Qt::UTC);
  FakeClock clock(start);
  clock.advance(1500ms);
  EXPECT_EQ(clock.nowUtc(), start.addMSecs(1500));
  EXPECT_EQ(clock.msSinceEpoch(), start.toMSecsSinceEpoch() + 1500);
  bool fired = false;
  Timer t = clock.singleShot(1000ms, [&] { fired = true; });
  clock.setWallTime(start.addDays(2));
  EXPECT_FALSE(fired);  // wall jumps never fire timers
  EXPECT_EQ(clock.nowUtc(), start.addDays(2));
  EXPECT_EQ(clock.monotonicMs(), 1500);
}

TEST(ClockZones, MarketZonesReadTheirOwnDate) {
  struct Case {
    const char* zone;
    QDateTime utc;
    QDate date;
    int hour;
  };
  const Case cases[] = {
      // 20:00 UTC is already the next day in Hong Kong and Shanghai (UTC+8).
      {kHongKong, QDateTime(QDate(2024, 1, 2), QTime(20, 0), Qt::UTC), QDate(2024, 1, 3), 4},
      {kShanghai, QDateTime(QDate(2024, 1, 2), QTime(20, 0), Qt::UTC), QDate(2024, 1, 3), 4},
      // New York: UTC-5 in winter, UTC-4 in summer.
      {kNewYork, QDateTime(QDate(2024, 1, 2), QTime(3, 0), Qt::UTC), QDate(2024, 1, 1), 22},
      {kNewYork, QDateTime(QDate(2024, 7, 2), QTime(3, 0), Qt::UTC), QDate(2024, 7, 1), 23},
  };
  for (const Case& c : cases) {
    FakeClock clock(c.utc);
    EXPECT_TRUE(timeZone(c.zone).isValid()) << c.zone;
    EXPECT_EQ(clock.todayIn(QByteArray(c.zone)), c.date) << c.zone;
    EXPECT_EQ(clock.nowIn(QByteArray(c.zone)).time().hour(), c.hour) << c.zone;
  }
  EXPECT_FALSE(timeZone("Not/AZone").isValid());
}

TEST(SystemClock, SingleShotRepeatingAndStop) {
  SystemClock& clock = SystemClock::instance();
  int once = 0, ticks = 0, stopped = 0;
  Timer single = clock.singleShot(1ms, [&] { ++once; });
  Timer never = clock.singleShot(1ms, [&] { ++stopped; });
  never.stop();
  Timer repeat;
  repeat = clock.repeating(1ms, [&] {
    if (++ticks == 3) {
      repeat = Timer();  // dropped from inside its own callback
    }
  });
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return once == 1 && ticks == 3; }, 5000));
  QCoreApplication::processEvents();
  EXPECT_EQ(stopped, 0);
  EXPECT_FALSE(single.active());
  EXPECT_EQ(ticks, 3);
  EXPECT_LE(clock.monotonicMs(), SystemClock::instance().monotonicMs());
}

TEST(SystemClock, PreciseRepeatingTimerNeverFiresEarly) {
  // A coarse timer of a second or more may fire up to 5 % early; a check that
  // compares elapsed time with its period asks for precise ticks.
  SystemClock& clock = SystemClock::instance();
  const qint64 start = clock.monotonicMs();
  std::vector<qint64> at;
  Timer tick = clock.repeating(1000ms, [&] { at.push_back(clock.monotonicMs() - start); }, TimerType::precise);
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return at.size() >= 2; }, 5000));
  tick.stop();
  EXPECT_GE(at[0], 1000);
  EXPECT_GE(at[1], 2000);
}

TEST(ShiftedClock, ReadsTheChosenMomentAndMovesOnWithTheSystem) {
  const QDateTime open(QDate(2026, 12, 16), QTime(9, 30), timeZone(kNewYork));
  ShiftedClock clock(open);
  const qint64 drift = clock.nowUtc().msecsTo(open);
  EXPECT_LE(std::abs(drift), 50);
  EXPECT_EQ(clock.nowIn(kNewYork).time().hour(), 9);
  EXPECT_LE(std::abs(clock.msSinceEpoch() - clock.nowUtc().toMSecsSinceEpoch()), 50);
  const QDateTime before = clock.nowUtc();
  int fired = 0;
  Timer once = clock.singleShot(20ms, [&] { ++fired; });
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return fired == 1; }, 5000));
  EXPECT_GE(before.msecsTo(clock.nowUtc()), 20);
}

TEST(DefaultClock, ScopedReplacementRestoresThePrevious) {
  Clock* const process = &defaultClock();
  FakeClock fake;
  {
    ScopedDefaultClock scope(fake);
    EXPECT_EQ(&defaultClock(), &fake);
  }
  EXPECT_EQ(&defaultClock(), process);
}

// The test main hands every test process a shift to the test moment; the
// process clock reads the machine's time moved by it, and so do the clocks of
// the processes it starts, which inherit the variable.
TEST(DefaultClock, TheProcessClockIsTheMachinesMovedByTheGivenShift) {
  bool ok = false;
  const qint64 shift = qgetenv(kShiftVariable).toLongLong(&ok);
  ASSERT_TRUE(ok);
  ASSERT_NE(shift, 0);
  EXPECT_NE(&defaultClock(), &SystemClock::instance());
  const qint64 machine = SystemClock::instance().msSinceEpoch();
  EXPECT_NEAR(double(defaultClock().msSinceEpoch() - machine - shift), 0.0, 1000.0);
  EXPECT_NEAR(double(defaultClock().nowUtc().toMSecsSinceEpoch() - qorvi::test::nowMs()), 0.0, 1000.0);
  if (qEnvironmentVariableIsEmpty("QORVI_TEST_NOW")) {
    const qint64 since = qorvi::test::defaultTestMoment().msecsTo(defaultClock().nowUtc());
    EXPECT_GE(since, 0);
    EXPECT_LT(since, 30 * 60 * 1000) << "the test moment, plus the time this entry has run";
  }
  // Timers and durations stay the machine's.
  EXPECT_NEAR(double(defaultClock().monotonicMs() - SystemClock::instance().monotonicMs()), 0.0, 1000.0);
}

}  // namespace
