#include "app/core/utils/time_span_date.h"

#include "app/core/utils/date_time_utils.h"

namespace qorvi::core {

QDate calendarStartDate(TimeSpan span, const QDate& today) {
  const int weekday = today.dayOfWeek();  // 1 Monday .. 7 Sunday
  switch (span) {
    case TimeSpan::today: return today;
    case TimeSpan::yestoday: return today.addDays(-1);
    case TimeSpan::weekday: return today.addDays(-(weekday - 1));
    case TimeSpan::lastWeekend: return today.addDays(-weekday);
    case TimeSpan::lastWeekDay: return today.addDays(-7);
    case TimeSpan::lastMonthDay: return addMonthsWithOverflow(today, -1);
    case TimeSpan::last3MonthDay: return addMonthsWithOverflow(today, -3);
  }
  return today;
}

}  // namespace qorvi::core
