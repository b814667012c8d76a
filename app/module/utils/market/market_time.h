// The market tabs' timed reloads run on market time: the wait until a clock
// time of today in Hong Kong, whatever the machine's zone.
#pragma once

#include "clock/clock.h"

#include <QTime>
#include <chrono>
#include <optional>

namespace qorvi::module::market {

// From now to `at` today in Hong Kong (logged as "endTime： …, currentTime： …");
// none once `at` has passed.
[[nodiscard]] std::optional<std::chrono::milliseconds> waitUntilHongKong(clock::Clock& clock, QTime at);

}  // namespace qorvi::module::market
