#include "app/module/utils/base/date_calender.h"

#include "app/core/utils/date_time_utils.h"
#include "app/core/utils/formatter/date_formatter.h"
#include "clock/clock.h"

namespace qorvi::module {

QDate calendarStartDate(core::TimeSpan span, const QDate& today) {
  using core::TimeSpan;
  const int weekday = today.dayOfWeek();  // 1 Monday .. 7 Sunday
  switch (span) {
    case TimeSpan::today: return today;
    case TimeSpan::yestoday: return today.addDays(-1);
    case TimeSpan::weekday: return today.addDays(-(weekday - 1));
    case TimeSpan::lastWeekend: return today.addDays(-weekday);
    case TimeSpan::lastWeekDay: return today.addDays(-7);
    case TimeSpan::lastMonthDay: return core::addMonthsWithOverflow(today, -1);
    case TimeSpan::last3MonthDay: return core::addMonthsWithOverflow(today, -3);
  }
  return today;
}

QString calendarManager(core::TimeSpan span) {
  const QDate today = clock::defaultClock().nowUtc().toLocalTime().date();
  return core::DateFormatter::yyyy_MM_dd().format(QDateTime(calendarStartDate(span, today), QTime(0, 0)));
}

}  // namespace qorvi::module
