// The unit of the time left until an IPO closes.
#pragma once

#include <QString>
#include <optional>

namespace qorvi::quote::ipo {

enum class TimeUnit { day, hour, minute };

// "DAY", "HOUR" or "MINUTE" in any letter case; anything else none.
[[nodiscard]] std::optional<TimeUnit> getTimeUnitByName(const QString& name);
// The upper-case wire name ("DAY").
[[nodiscard]] QString timeUnitWireName(TimeUnit unit);

struct TimeUnitExtent {
  // The unit's name in the current language ("天", "小时", "分钟").
  [[nodiscard]] static QString getName(TimeUnit unit);
};

}  // namespace qorvi::quote::ipo
