// A clock for tests: time moves only when told. advance() fires the timers that
// fall due on the way, in time order (ties in creation order), with the clock
// reading each timer's due time while its callback runs.
#pragma once

#include "clock/clock.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace qorvi::clock {

class FakeClock final : public Clock {
public:
  // Starts at the given wall time (UTC), monotonic 0.
  explicit FakeClock(QDateTime wallStart = QDateTime(QDate(2024, 1, 2), QTime(1, 30), Qt::UTC));
  ~FakeClock() override;

  [[nodiscard]] QDateTime nowUtc() const override;
  // Readable from any thread (a socket thread stamps what it reads).
  [[nodiscard]] qint64 monotonicMs() const override { return _monotonic.load(std::memory_order_relaxed); }
  [[nodiscard]] Timer singleShot(milliseconds delay, std::function<void()> callback) override;
  [[nodiscard]] Timer repeating(milliseconds interval, std::function<void()> callback,
                                TimerType type = TimerType::automatic) override;

  // Moves both clocks forward, firing due timers. Negative counts as zero.
  void advance(milliseconds by);
  // Jumps wall time only (a user changing the system clock); no timer fires.
  void setWallTime(const QDateTime& wall);
  // Timers still waiting to fire.
  [[nodiscard]] std::size_t pendingTimers() const;
  // Monotonic time of the next due timer, if any.
  [[nodiscard]] std::optional<qint64> nextDue() const;

  struct Entry;

private:
  Timer add(milliseconds delay, milliseconds interval, bool repeat, std::function<void()> callback);

  std::atomic<qint64> _monotonic = 0;
  qint64 _wallAtZero;  // wall ms since epoch when monotonic was 0
  std::uint64_t _nextSeq = 0;
  std::vector<std::shared_ptr<Entry>> _entries;
  std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace qorvi::clock
