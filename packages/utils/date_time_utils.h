// Date helpers for zoned date-times.
#pragma once

#include <QDateTime>

namespace qorvi::utils {

// Same year, month and day, each read in its own date-time's zone.
[[nodiscard]] bool sameDay(const QDateTime& a, const QDateTime& b);

}  // namespace qorvi::utils
