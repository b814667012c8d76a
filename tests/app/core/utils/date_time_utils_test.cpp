#include "app/core/utils/date_time_utils.h"
#include "app/core/utils/model_date_time.h"

#include <QTimeZone>
#include <gtest/gtest.h>

namespace qorvi::core {
namespace {

TEST(DateTimeUtils, NormalizedDatesRunOver) {
  const std::tuple<int, int, int, QDate> cases[] = {
      {2023, 2, 31, QDate(2023, 3, 3)},  {2024, 0, 15, QDate(2023, 12, 15)}, {2024, 13, 1, QDate(2025, 1, 1)},
      {2024, 3, 0, QDate(2024, 2, 29)},  {2024, -2, 10, QDate(2023, 10, 10)}, {2000, 2, 29, QDate(2000, 2, 29)},
  };
  for (const auto& [y, m, d, expected] : cases) EXPECT_EQ(normalizedDate(y, m, d), expected) << y << "-" << m << "-" << d;
  EXPECT_EQ(addMonthsWithOverflow(QDate(2023, 11, 30), 3), QDate(2024, 3, 1));  // leap year: 30 Feb is 1 Mar
  EXPECT_EQ(addMonthsWithOverflow(QDate(2022, 11, 30), 3), QDate(2023, 3, 2));
  EXPECT_EQ(normalizedDateTime(2024, 1, 31, 25, 0, 0, 0, Qt::UTC), QDateTime(QDate(2024, 2, 1), QTime(1, 0), Qt::UTC));
}

TEST(DateTimeUtils, BeijingWallTime) {
  const QDateTime utc(QDate(2024, 3, 5), QTime(20, 0), Qt::UTC);
  const QDateTime beijing = DateTimeUtils::toBeijingDateTime(utc);
  EXPECT_EQ(beijing.timeSpec(), Qt::UTC);
  EXPECT_EQ(beijing.date(), QDate(2024, 3, 6));
  EXPECT_EQ(beijing.time(), QTime(4, 0));
  // A local date-time is first taken to UTC.
  EXPECT_EQ(DateTimeUtils::toBeijingDateTime(utc.toLocalTime()), beijing);
}

TEST(DateTimeUtils, SameDayReadsEachInItsOwnZone) {
  const QDateTime utc(QDate(2024, 3, 5), QTime(20, 0), Qt::UTC);
  const QDateTime shanghai = utc.toTimeZone(QTimeZone("Asia/Shanghai"));  // 6 March 04:00
  EXPECT_FALSE(DateTimeUtils::sameDay(utc, shanghai));
  EXPECT_TRUE(DateTimeUtils::sameDay(shanghai, QDateTime(QDate(2024, 3, 6), QTime(23, 59), Qt::UTC)));
}

TEST(DateTimeUtils, ApproximatelyDayAndCopy) {
  const QDateTime t(QDate(2024, 3, 5), QTime(13, 45, 12, 250), Qt::LocalTime);
  EXPECT_EQ(DateTimeUtils::approximatelyDay(t), QDateTime(QDate(2024, 3, 5), QTime(0, 0), Qt::LocalTime));
  EXPECT_EQ(DateTimeUtils::copy(t, 9), QDateTime(QDate(2024, 3, 5), QTime(9, 45, 12, 250), Qt::LocalTime));
  EXPECT_EQ(DateTimeUtils::copy(t, 9, 0), QDateTime(QDate(2024, 3, 5), QTime(9, 0, 12, 250), Qt::LocalTime));
}

TEST(DateTimeUtils, Iso8601Reading) {
  const std::pair<const char*, std::optional<QDateTime>> cases[] = {
      {"2024-03-05", QDateTime(QDate(2024, 3, 5), QTime(0, 0), Qt::LocalTime)},
      {"20240305", QDateTime(QDate(2024, 3, 5), QTime(0, 0), Qt::LocalTime)},
      {"2024-03-05 09:30:15", QDateTime(QDate(2024, 3, 5), QTime(9, 30, 15), Qt::LocalTime)},
      {"20240305T093015.1234", QDateTime(QDate(2024, 3, 5), QTime(9, 30, 15, 123), Qt::LocalTime)},
      {"2024-03-05T09:30Z", QDateTime(QDate(2024, 3, 5), QTime(9, 30), Qt::UTC)},
      {"2024-03-05T09:30:00+08:00", QDateTime(QDate(2024, 3, 5), QTime(1, 30), Qt::UTC)},
      {"2024-03-05T01:30:00-0230", QDateTime(QDate(2024, 3, 5), QTime(4, 0), Qt::UTC)},
      {"2024-3-5", std::nullopt},
      {"09:30:00", std::nullopt},
      {"", std::nullopt},
      {"2024-03-05X", std::nullopt},
  };
  for (const auto& [text, expected] : cases) {
    EXPECT_EQ(parseIso8601(QString::fromLatin1(text)), expected) << text;
  }
}

struct Snapshot : ModelDateTime<Snapshot> {
  std::optional<QString> time;
  QString date;
};

TEST(ModelDateTime, GettersReadTimeAndDate) {
  Snapshot s;
  s.date = QStringLiteral("2024-03-05");
  EXPECT_EQ(s.dateTime(), std::nullopt);  // no time: nothing, even with a date
  s.time = QString();
  EXPECT_EQ(s.dateTime(), std::nullopt);
  s.time = QStringLiteral("garbage");
  EXPECT_EQ(s.getTime(), std::nullopt);
  s.time = QStringLiteral("2024-03-05T09:30:00Z");
  EXPECT_EQ(s.dateTime(), QDateTime(QDate(2024, 3, 5), QTime(9, 30), Qt::UTC));
  EXPECT_EQ(s.getDate(), QDateTime(QDate(2024, 3, 5), QTime(0, 0), Qt::LocalTime));
}

}  // namespace
}  // namespace qorvi::core
