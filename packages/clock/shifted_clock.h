// The system clock moved to another wall time: what a test or a benchmark
// uses to run at a chosen moment of a market's day (the open, the close, a
// trading hour) against a simulator in the same process. Wall time reads
// shifted, monotonic time and timers run as the system's.
#pragma once

#include "clock/clock.h"

namespace qorvi::clock {

class ShiftedClock final : public Clock {
public:
  // Reads `at` now and moves on from there.
  explicit ShiftedClock(const QDateTime& at);
  // Reads the system's wall time moved by `offset`.
  explicit ShiftedClock(milliseconds offset);

  [[nodiscard]] QDateTime nowUtc() const override;
  [[nodiscard]] qint64 msSinceEpoch() const override;
  [[nodiscard]] qint64 monotonicMs() const override;
  [[nodiscard]] Timer singleShot(milliseconds delay, std::function<void()> callback) override;
  [[nodiscard]] Timer repeating(milliseconds interval, std::function<void()> callback,
                                TimerType type = TimerType::automatic) override;

private:
  qint64 _offsetMs;
};

}  // namespace qorvi::clock
