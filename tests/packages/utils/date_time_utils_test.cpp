#include "utils/date_time_utils.h"

#include <QTimeZone>
#include <gtest/gtest.h>

namespace qorvi::utils {
namespace {

TEST(ZonedDateTime, SameDayOnZonedFields) {
  const QDateTime utc(QDate(2024, 3, 5), QTime(20, 0), Qt::UTC);
  const QDateTime hongKong = utc.toTimeZone(QTimeZone("Asia/Hong_Kong"));
  const QDateTime newYork = utc.toTimeZone(QTimeZone("America/New_York"));
  EXPECT_FALSE(sameDay(hongKong, newYork));  // 6 March vs 5 March
  EXPECT_TRUE(sameDay(utc, newYork));
  EXPECT_FALSE(sameDay(QDateTime(), QDateTime()));
}

}  // namespace
}  // namespace qorvi::utils
