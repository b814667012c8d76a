#include "app/module/utils/base/date_calender.h"

#include "clock/fake_clock.h"

#include <gtest/gtest.h>

namespace qorvi::module {
namespace {

using core::TimeSpan;

TEST(DateCalender, StartDates) {
  struct Case {
    QDate today;
    TimeSpan span;
    QDate expected;
  };
  const Case cases[] = {
      {QDate(2024, 3, 6), TimeSpan::today, QDate(2024, 3, 6)},
      {QDate(2024, 3, 1), TimeSpan::yestoday, QDate(2024, 2, 29)},
      {QDate(2024, 3, 6), TimeSpan::weekday, QDate(2024, 3, 4)},       // Wednesday
      {QDate(2024, 3, 6), TimeSpan::lastWeekend, QDate(2024, 3, 3)},
      {QDate(2024, 3, 10), TimeSpan::weekday, QDate(2024, 3, 4)},      // Sunday
      {QDate(2024, 3, 10), TimeSpan::lastWeekend, QDate(2024, 3, 3)},
      {QDate(2024, 3, 4), TimeSpan::weekday, QDate(2024, 3, 4)},       // Monday
      {QDate(2024, 3, 6), TimeSpan::lastWeekDay, QDate(2024, 2, 28)},
      {QDate(2023, 3, 31), TimeSpan::lastMonthDay, QDate(2023, 3, 3)},
      {QDate(2024, 1, 15), TimeSpan::lastMonthDay, QDate(2023, 12, 15)},
      {QDate(2024, 1, 15), TimeSpan::last3MonthDay, QDate(2023, 10, 15)},
      {QDate(2023, 5, 31), TimeSpan::last3MonthDay, QDate(2023, 3, 3)},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(calendarStartDate(c.span, c.today), c.expected)
        << c.today.toString(Qt::ISODate).toStdString() << " " << utils::enumName(c.span);
  }
}

TEST(DateCalender, FormatsTheLocalDateOfTheClock) {
  clock::FakeClock fake(QDateTime(QDate(2024, 3, 6), QTime(12, 0), Qt::UTC));
  clock::ScopedDefaultClock scoped(fake);
  // Whatever zone this machine is in, the range counts from its local date.
  const QDate local = fake.nowUtc().toLocalTime().date();
  EXPECT_EQ(calendarManager(TimeSpan::today), local.toString(QStringLiteral("yyyy-MM-dd")));
  EXPECT_EQ(calendarManager(TimeSpan::lastWeekend),
            calendarStartDate(TimeSpan::lastWeekend, local).toString(QStringLiteral("yyyy-MM-dd")));
}

}  // namespace
}  // namespace qorvi::module
