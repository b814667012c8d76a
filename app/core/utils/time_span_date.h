// The dates the history filters count back to from a given today. Kept in the
// core so the date-range sheet of the component library and the module
// helpers count them one way.
#pragma once

#include "app/core/enums/trade_enums.h"

#include <QDate>

namespace qorvi::core {

// The start date of `span` counted back from `today`. Day steps are calendar
// days; month steps keep the day number and run over into the next month
// (31 March minus one month is 3 March in a common year).
[[nodiscard]] QDate calendarStartDate(TimeSpan span, const QDate& today);

}  // namespace qorvi::core
