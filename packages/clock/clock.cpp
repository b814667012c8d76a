#include "clock/clock.h"

#include "clock/shifted_clock.h"
#include "clock/system_clock.h"

#include <QHash>
#include <atomic>
#include <mutex>

namespace qorvi::clock {

namespace {
std::atomic<Clock*> g_defaultClock{nullptr};

// The system clock, or the system clock moved by the shift the environment gives.
Clock& processClock() {
  static Clock* const clock = []() -> Clock* {
    bool ok = false;
    const qint64 shift = qgetenv(kShiftVariable).trimmed().toLongLong(&ok);
    if (!ok || shift == 0) return &SystemClock::instance();
    return new ShiftedClock(milliseconds(shift));  // lives as long as the process
  }();
  return *clock;
}

}  // namespace

QTimeZone timeZone(const QByteArray& ianaId) {
  // Building a QTimeZone parses tzdata; market code asks for the same few zones often.
  static std::mutex mutex;
  static QHash<QByteArray, QTimeZone> cache;
  std::lock_guard lock(mutex);
  auto it = cache.constFind(ianaId);
  if (it != cache.constEnd()) {
    return *it;
  }
  QTimeZone zone(ianaId);
  cache.insert(ianaId, zone);
  return zone;
}

Clock& defaultClock() {
  Clock* clock = g_defaultClock.load(std::memory_order_acquire);
  return clock ? *clock : processClock();
}

void setDefaultClock(Clock* clock) { g_defaultClock.store(clock, std::memory_order_release); }

ScopedDefaultClock::ScopedDefaultClock(Clock& clock) : _previous(g_defaultClock.exchange(&clock)) {}

ScopedDefaultClock::~ScopedDefaultClock() { g_defaultClock.store(_previous); }

}  // namespace qorvi::clock
