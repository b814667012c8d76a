#include "app/module/utils/base/date_calender.h"

#include "app/core/utils/formatter/date_formatter.h"
#include "clock/clock.h"

namespace qorvi::module {

QString calendarManager(core::TimeSpan span) {
  const QDate today = clock::defaultClock().nowUtc().toLocalTime().date();
  return core::DateFormatter::yyyy_MM_dd().format(QDateTime(calendarStartDate(span, today), QTime(0, 0)));
}

}  // namespace qorvi::module
