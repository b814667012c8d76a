// Start dates of the history date ranges, as "yyyy-MM-dd" texts.
#pragma once

#include "app/core/enums/trade_enums.h"

#include <QDate>
#include <QString>

namespace qorvi::module {

// The start date of `span` counted back from today's local date.
[[nodiscard]] QString calendarManager(core::TimeSpan span);

// The start date of `span` counted back from `today`. Day steps are calendar
// days; month steps keep the day number and run over into the next month
// (31 March minus one month is 3 March in a common year).
[[nodiscard]] QDate calendarStartDate(core::TimeSpan span, const QDate& today);

}  // namespace qorvi::module
