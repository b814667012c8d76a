#include "app/core/utils/formatter/date_formatter.h"

#include <gtest/gtest.h>

namespace qorvi::core {
namespace {

TEST(DateFormatter, SharedPatterns) {
  const QDateTime t(QDate(2024, 3, 5), QTime(9, 7, 3), Qt::LocalTime);
  const std::pair<const DateFormatter*, const char*> cases[] = {
      {&DateFormatter::mm_dd(), "03-05"},
      {&DateFormatter::minutes(), "09:07"},
      {&DateFormatter::time(), "09:07:03"},
      {&DateFormatter::yyyy_MM_dd(), "2024-03-05"},
      {&DateFormatter::yyyyMMdd(), "2024/03/05"},
      {&DateFormatter::dateTime(), "2024-03-05 09:07"},
      {&DateFormatter::fullDateTime(), "2024-03-05 09:07:03"},
  };
  for (const auto& [formatter, expected] : cases) {
    EXPECT_EQ(formatter->format(t), QString::fromLatin1(expected)) << formatter->pattern().toStdString();
  }
}

TEST(DateFormatter, FormatsFieldsInTheDateTimesOwnZone) {
  const QDateTime utc(QDate(2024, 3, 5), QTime(20, 0), Qt::UTC);
  EXPECT_EQ(DateFormatter::fullDateTime().format(utc), QStringLiteral("2024-03-05 20:00:00"));
  EXPECT_EQ(DateFormatter(QStringLiteral("yyyy'年'M'月'd'日' HH.SSS")).format(utc),
            QStringLiteral("2024年3月5日 20.000"));
}

TEST(DateFormatter, MissingValuesShowPlaceholder) {
  EXPECT_EQ(DateFormatter::yyyy_MM_dd().format(std::nullopt), QStringLiteral("--"));
  EXPECT_EQ(DateFormatter::yyyy_MM_dd().format(QDateTime()), QStringLiteral("--"));
}

TEST(DateFormatter, ParsesLenientlyAsLocalTime) {
  const std::pair<const char*, QDateTime> cases[] = {
      {"2024-03-05", QDateTime(QDate(2024, 3, 5), QTime(0, 0), Qt::LocalTime)},
      {"2024-3-5", QDateTime(QDate(2024, 3, 5), QTime(0, 0), Qt::LocalTime)},
      {"2024-02-30", QDateTime(QDate(2024, 3, 1), QTime(0, 0), Qt::LocalTime)},
      {"2024-03-05 trailing", QDateTime(QDate(2024, 3, 5), QTime(0, 0), Qt::LocalTime)},
  };
  for (const auto& [text, expected] : cases) {
    EXPECT_EQ(DateFormatter::yyyy_MM_dd().parse(QString::fromLatin1(text)), expected) << text;
  }
  // Adjacent numeric fields take their pattern widths.
  EXPECT_EQ(DateFormatter(QStringLiteral("yyyyMMddHHmm")).parse(QStringLiteral("202403050930")),
            QDateTime(QDate(2024, 3, 5), QTime(9, 30), Qt::LocalTime));
}

TEST(DateFormatter, ParseOfNothingIsTheEpochAndMismatchThrows) {
  const QDateTime epoch = DateFormatter::time().parse(std::nullopt);
  EXPECT_EQ(epoch.toMSecsSinceEpoch(), 0);
  EXPECT_EQ(epoch.timeSpec(), Qt::LocalTime);
  EXPECT_THROW((void)DateFormatter::yyyy_MM_dd().parse(QStringLiteral("2024/03/05")), FormatException);
  EXPECT_THROW((void)DateFormatter::time().parse(QStringLiteral("")), FormatException);
  EXPECT_EQ(DateFormatter::time().tryParse(QStringLiteral("ab:cd")), std::nullopt);
}

}  // namespace
}  // namespace qorvi::core
