#include "app/core/utils/throttle.h"

#include <cstdlib>

namespace qorvi::core {

Throttle::Throttle(std::chrono::milliseconds interval, clock::Clock& clock) : _interval(interval), _clock(&clock) {}

bool Throttle::tryAcquire() {
  // Monotonic time: a wall clock set back by the user must not open or shut the gate.
  const qint64 now = _clock->monotonicMs();
  if (_last && std::llabs(now - *_last) < _interval.count()) return false;
  _last = now;
  return true;
}

}  // namespace qorvi::core
