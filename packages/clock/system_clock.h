// The real clock: QDateTime for wall time, a steady clock for monotonic time,
// QTimer for timers.
#pragma once

#include "clock/clock.h"

namespace qorvi::clock {

class SystemClock final : public Clock {
public:
  SystemClock() = default;

  [[nodiscard]] QDateTime nowUtc() const override;
  [[nodiscard]] qint64 msSinceEpoch() const override;
  [[nodiscard]] qint64 monotonicMs() const override;
  [[nodiscard]] Timer singleShot(milliseconds delay, std::function<void()> callback) override;
  [[nodiscard]] Timer repeating(milliseconds interval, std::function<void()> callback,
                                TimerType type = TimerType::automatic) override;

  // The one shared instance behind defaultClock().
  [[nodiscard]] static SystemClock& instance();
};

}  // namespace qorvi::clock
