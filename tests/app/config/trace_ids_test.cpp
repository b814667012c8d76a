// The engine's run identifiers: drawn once, from the clock in place when
// first read. This binary reads them in one test only, so the fake clock below
// is the one they see.
#include "app/config/trace_ids.h"
#include "clock/fake_clock.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

using namespace qorvi;
using namespace qorvi::config;

TEST(TraceIdsTest, FixedForTheEngineAndFormattedAsDocumented) {
  const QDateTime start(QDate(2024, 3, 5), QTime(1, 2, 3, 45), Qt::UTC);
  clock::FakeClock fake(start);
  {
    clock::ScopedDefaultClock scoped(fake);
    EXPECT_EQ(startDateTime(), start.toLocalTime());
  }
  fake.advance(std::chrono::seconds(5));
  EXPECT_EQ(startDateTime(), start.toLocalTime());

  static const QRegularExpression uuid(
      QStringLiteral("^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$"));
  EXPECT_TRUE(uuid.match(appTraceId()).hasMatch()) << appTraceId().toStdString();
  EXPECT_EQ(appTraceId(), appTraceId());

  const QString id = operationId();
  EXPECT_EQ(id, operationId());
  EXPECT_EQ(id, start.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")) + u'_' + appTraceId());
}

TEST(TraceIdsTest, MicrosecondsShowOnlyWhenNotZero) {
  const QDateTime local(QDate(987, 1, 2), QTime(3, 4, 5, 6), Qt::LocalTime);
  EXPECT_EQ(formatOperationId(local, 0, QStringLiteral("t")), "0987-01-02 03:04:05.006_t");
  EXPECT_EQ(formatOperationId(local, 7, QStringLiteral("t")), "0987-01-02 03:04:05.006007_t");
  EXPECT_EQ(formatOperationId(local, 456, QStringLiteral("t")), "0987-01-02 03:04:05.006456_t");
}

}  // namespace
