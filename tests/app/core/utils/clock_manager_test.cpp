#include "app/core/utils/clock_manager.h"

#include "clock/fake_clock.h"

#include <gtest/gtest.h>

namespace qorvi::core {
namespace {

using namespace std::chrono_literals;

TEST(ClockManager, AreasFollowTheirZonesAndDaylightSaving) {
  struct Case {
    QDateTime instant;
    const char* beijing;
    const char* usEast;
    const char* usCentral;
  };
  const Case cases[] = {
      // New York on summer time: 12 hours behind Beijing.
      {QDateTime(QDate(2024, 7, 1), QTime(4, 5, 6), Qt::UTC), "12:05:06", "00:05:06", "23:05:06"},
      // Winter: 13 hours behind.
      {QDateTime(QDate(2024, 1, 15), QTime(4, 5, 6), Qt::UTC), "12:05:06", "23:05:06", "22:05:06"},
  };
  for (const auto& c : cases) {
    auto hms = [&c](TimeArea area) {
      const auto r = ClockManager::createTimeFormatResult(area, c.instant);
      return r.hour + QLatin1Char(':') + r.minute + QLatin1Char(':') + r.second;
    };
    EXPECT_EQ(hms(TimeArea::beijing), QString::fromLatin1(c.beijing));
    EXPECT_EQ(hms(TimeArea::usEast), QString::fromLatin1(c.usEast));
    EXPECT_EQ(hms(TimeArea::usCentral), QString::fromLatin1(c.usCentral));
  }
  const QDateTime instant(QDate(2024, 1, 15), QTime(4, 5, 6), Qt::UTC);
  EXPECT_EQ(ClockManager::createTimeFormatResult(TimeArea::beijing, instant).date, QStringLiteral("2024/01/15"));
  EXPECT_EQ(ClockManager::createTimeFormatResult(TimeArea::usEast, instant).date, QStringLiteral("2024/01/14"));
  // The zone, not the machine's local time, decides.
  EXPECT_EQ(ClockManager::formatTime(TimeArea::usEast, QStringLiteral("HH:mm"), instant.toLocalTime()),
            QStringLiteral("23:05"));
}

TEST(ClockManager, TimerRunsExactlyWhileObserved) {
  clock::FakeClock fake(QDateTime(QDate(2024, 7, 1), QTime(4, 0), Qt::UTC));
  ClockManager manager(fake);
  int first = 0;
  int second = 0;
  ClockFormatResult last;
  const int keyA = 0;
  const int keyB = 0;
  manager.addObserver(&keyA, [&](const ClockFormatResult& r) {
    ++first;
    last = r;
  });
  manager.addObserver(&keyA, [&](const ClockFormatResult&) { first += 100; });  // same key: kept once
  EXPECT_TRUE(manager.isTicking());
  EXPECT_EQ(manager.observerCount(), 1u);
  fake.advance(1000ms + ClockManager::kPastTheTurn);
  EXPECT_EQ(first, 1);
  EXPECT_EQ(last.beijing.hour, QStringLiteral("12"));
  EXPECT_EQ(last.usEast.hour, QStringLiteral("00"));
  EXPECT_EQ(last.now.toUTC().toSecsSinceEpoch(), QDateTime(QDate(2024, 7, 1), QTime(4, 0, 1), Qt::UTC).toSecsSinceEpoch());

  manager.addObserver(&keyB, [&](const ClockFormatResult&) { ++second; });
  fake.advance(1000ms);
  EXPECT_EQ(first, 2);
  EXPECT_EQ(second, 1);

  manager.removeObserver(&keyA);
  EXPECT_TRUE(manager.isTicking());
  manager.removeObserver(&keyB);
  EXPECT_FALSE(manager.isTicking());
  fake.advance(3000ms);
  EXPECT_EQ(first, 2);
  EXPECT_EQ(fake.pendingTimers(), 0u);
}

// The clocks show seconds: one wake-up a second, just after it turns, and
// none of the seconds skipped, from any start within a second.
TEST(ClockManager, TicksOnceASecondJustAfterItTurns) {
  for (const int startMs : {0, 370, 999}) {
    SCOPED_TRACE(startMs);
    clock::FakeClock fake(QDateTime(QDate(2026, 12, 31), QTime(23, 59, 50, startMs), Qt::UTC));
    ClockManager manager(fake);
    std::vector<QDateTime> ticks;
    const int key = 0;
    manager.addObserver(&key, [&](const ClockFormatResult& r) { ticks.push_back(r.now.toUTC()); });
    fake.advance(10s + ClockManager::kPastTheTurn);
    ASSERT_EQ(ticks.size(), 10u);
    for (std::size_t i = 0; i < ticks.size(); ++i) {
      EXPECT_EQ(ticks[i].time().second(), int(51 + i) % 60);
      EXPECT_EQ(ticks[i].time().msec(), ClockManager::kPastTheTurn.count());
    }
    EXPECT_EQ(ticks.back().date(), QDate(2027, 1, 1));
    manager.removeObserver(&key);
  }
}

TEST(ClockManager, ObserverMayRemoveItselfDuringATick) {
  clock::FakeClock fake;
  ClockManager manager(fake);
  const int keyA = 0;
  const int keyB = 0;
  int calls = 0;
  manager.addObserver(&keyA, [&](const ClockFormatResult&) {
    ++calls;
    manager.removeObserver(&keyA);
    manager.removeObserver(&keyB);
  });
  manager.addObserver(&keyB, [&](const ClockFormatResult&) { ++calls; });
  fake.advance(1001ms);
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(manager.isTicking());
}

}  // namespace
}  // namespace qorvi::core
