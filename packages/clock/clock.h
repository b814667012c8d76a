// Time as the rest of the system sees it: wall time, monotonic time, market
// zones and timers, all behind one interface so tests can drive time by hand.
#pragma once

#include "clock/timer.h"

#include <QDate>
#include <QDateTime>
#include <QTimeZone>
#include <chrono>
#include <functional>

namespace qorvi::clock {

using std::chrono::milliseconds;

// IANA ids of the markets' zones.
inline constexpr char kHongKong[] = "Asia/Hong_Kong";
inline constexpr char kShanghai[] = "Asia/Shanghai";
inline constexpr char kNewYork[] = "America/New_York";

// A zone by IANA id, built once per id. Invalid (and reported as such by
// QTimeZone::isValid) when tzdata does not know the id.
[[nodiscard]] QTimeZone timeZone(const QByteArray& ianaId);

// How closely a system timer keeps its period. `automatic` is precise below
// 1 s and coarse beyond (may fire up to 5 % early); a check that compares
// elapsed time with a multiple of its period asks for `precise`.
enum class TimerType { automatic, precise };

class Clock {
public:
  Clock() = default;
  Clock(const Clock&) = delete;
  Clock& operator=(const Clock&) = delete;
  virtual ~Clock() = default;

  // Wall time, UTC.
  [[nodiscard]] virtual QDateTime nowUtc() const = 0;
  [[nodiscard]] virtual qint64 msSinceEpoch() const { return nowUtc().toMSecsSinceEpoch(); }
  // Never goes backwards; for durations and deadlines.
  [[nodiscard]] virtual qint64 monotonicMs() const = 0;

  // The callback runs on the loop of the thread that created the timer; what it
  // throws goes to the error guard. A negative delay counts as zero.
  [[nodiscard]] virtual Timer singleShot(milliseconds delay, std::function<void()> callback) = 0;
  // Interval below 1 ms counts as 1 ms.
  [[nodiscard]] virtual Timer repeating(milliseconds interval, std::function<void()> callback,
                                        TimerType type = TimerType::automatic) = 0;

  [[nodiscard]] QDateTime nowIn(const QTimeZone& zone) const { return nowUtc().toTimeZone(zone); }
  [[nodiscard]] QDateTime nowIn(const QByteArray& ianaId) const { return nowIn(timeZone(ianaId)); }
  // "Today" for a market is its own date, whatever the machine's zone.
  [[nodiscard]] QDate todayIn(const QTimeZone& zone) const { return nowIn(zone).date(); }
  [[nodiscard]] QDate todayIn(const QByteArray& ianaId) const { return nowIn(ianaId).date(); }
};

// The variable that moves the wall time of the process-wide clock by a number
// of milliseconds (signed). A process and the processes it starts share it, so
// a test or a demo runs every one of them at one chosen moment.
inline constexpr char kShiftVariable[] = "QORVI_CLOCK_SHIFT_MS";

// The process-wide clock: the system clock (moved by kShiftVariable when it is
// set) unless a test put another in place.
[[nodiscard]] Clock& defaultClock();
// nullptr restores the system clock. The caller keeps ownership.
void setDefaultClock(Clock* clock);

// Puts a clock in place for a scope (a test) and restores the previous one.
class ScopedDefaultClock final {
public:
  explicit ScopedDefaultClock(Clock& clock);
  ~ScopedDefaultClock();
  ScopedDefaultClock(const ScopedDefaultClock&) = delete;
  ScopedDefaultClock& operator=(const ScopedDefaultClock&) = delete;

private:
  Clock* _previous;
};

}  // namespace qorvi::clock
