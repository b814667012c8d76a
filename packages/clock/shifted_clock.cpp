#include "clock/shifted_clock.h"

#include "clock/system_clock.h"

namespace qorvi::clock {

namespace {

SystemClock& systemClock() { return SystemClock::instance(); }

}  // namespace

ShiftedClock::ShiftedClock(const QDateTime& at) : _offsetMs(at.toMSecsSinceEpoch() - systemClock().msSinceEpoch()) {}

ShiftedClock::ShiftedClock(milliseconds offset) : _offsetMs(offset.count()) {}

QDateTime ShiftedClock::nowUtc() const { return systemClock().nowUtc().addMSecs(_offsetMs); }

qint64 ShiftedClock::msSinceEpoch() const { return systemClock().msSinceEpoch() + _offsetMs; }

qint64 ShiftedClock::monotonicMs() const { return systemClock().monotonicMs(); }

Timer ShiftedClock::singleShot(milliseconds delay, std::function<void()> callback) {
  return systemClock().singleShot(delay, std::move(callback));
}

Timer ShiftedClock::repeating(milliseconds interval, std::function<void()> callback, TimerType type) {
  return systemClock().repeating(interval, std::move(callback), type);
}

}  // namespace qorvi::clock
