// The missing-number inputs every formatter table feeds in.
#pragma once

#include <limits>

namespace qorvi::core {

inline constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
inline constexpr double kInf = std::numeric_limits<double>::infinity();

}  // namespace qorvi::core
