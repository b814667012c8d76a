#include "app/core/utils/logPanel/debug_logger.h"
#include "clock/fake_clock.h"

#include <gtest/gtest.h>

using namespace qorvi;
using namespace qorvi::core;

namespace {

QDateTime localAt(int h, int m, int s) { return QDateTime(QDate(2024, 3, 4), QTime(h, m, s), Qt::LocalTime); }

TEST(DebugLogger, KeepsTheLast500EntriesOldestFirst) {
  DebugLogger logger;
  for (int i = 1; i <= 501; ++i) logger.log(QStringLiteral("m%1").arg(i));
  const QList<LogEntry> logs = logger.logs();
  ASSERT_EQ(logs.size(), DebugLogger::kMaxEntries);
  EXPECT_EQ(logs.front().message, u"m2"_qs);
  EXPECT_EQ(logs.back().message, u"m501"_qs);
  for (const LogEntry& e : logs) ASSERT_NE(e.message, u"m1"_qs);

  // Full log stays full: each new entry pushes exactly one out.
  logger.log(QStringLiteral("m502"));
  EXPECT_EQ(logger.size(), DebugLogger::kMaxEntries);
  EXPECT_EQ(logger.logs().front().message, u"m3"_qs);
}

TEST(DebugLogger, StampsLocalTimeAndFormatsItWithTwoDigitParts) {
  struct Case {
    int h, m, s;
    const char* text;
  };
  const Case cases[] = {{9, 5, 3, "09:05:03"}, {0, 0, 0, "00:00:00"}, {23, 59, 59, "23:59:59"}, {12, 30, 7, "12:30:07"}};
  for (const Case& c : cases) {
    clock::FakeClock clock(localAt(c.h, c.m, c.s).toUTC());
    DebugLogger logger(&clock);
    logger.log(QStringLiteral("x"));
    const LogEntry entry = logger.logs().front();
    EXPECT_EQ(entry.formattedTime(), QString::fromLatin1(c.text));
    EXPECT_EQ(entry.timestamp.timeSpec(), Qt::LocalTime);
    EXPECT_EQ(entry.timestamp, localAt(c.h, c.m, c.s));
  }
}

TEST(DebugLogger, DefaultsToTheProcessClockAndTheDebugTag) {
  clock::FakeClock clock(localAt(9, 5, 3).toUTC());
  clock::ScopedDefaultClock scoped(clock);
  DebugLogger logger;
  logger.log(QStringLiteral("[Revoke] notice 7 withdrawn"));
  const LogEntry entry = logger.logs().front();
  EXPECT_EQ(entry.tag, u"DEBUG"_qs);
  EXPECT_EQ(entry.formattedTime(), u"09:05:03"_qs);
}

TEST(DebugLogger, LogsIsASnapshotAndClearEmpties) {
  DebugLogger logger;
  logger.log(QStringLiteral("a"));
  QList<LogEntry> snapshot = logger.logs();
  logger.log(QStringLiteral("b"));
  snapshot.append(LogEntry{QStringLiteral("mine"), QStringLiteral("X"), {}});
  EXPECT_EQ(logger.size(), 2);
  EXPECT_EQ(logger.logs().back().message, u"b"_qs);

  logger.clear();
  EXPECT_TRUE(logger.logs().isEmpty());
  EXPECT_EQ(snapshot.size(), 2);
  logger.log(QStringLiteral("after"));
  EXPECT_EQ(logger.size(), 1);
}

TEST(DebugLogger, OneInstancePerEngine) { EXPECT_EQ(&DebugLogger::instance(), &DebugLogger::instance()); }

}  // namespace
