// Start dates of the history date ranges, as "yyyy-MM-dd" texts.
#pragma once

#include "app/core/enums/trade_enums.h"
#include "app/core/utils/time_span_date.h"

#include <QDate>
#include <QString>

namespace qorvi::module {

// The start date of `span` counted back from today's local date.
[[nodiscard]] QString calendarManager(core::TimeSpan span);

using core::calendarStartDate;

}  // namespace qorvi::module
