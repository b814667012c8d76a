#include "app/core/utils/logPanel/debug_logger.h"

#include "clock/clock.h"

namespace qorvi::core {

QString LogEntry::formattedTime() const { return timestamp.toString(QStringLiteral("HH:mm:ss")); }

DebugLogger::DebugLogger(const clock::Clock* clock) : _clock(clock) {}

DebugLogger& DebugLogger::instance() {
  static DebugLogger logger;
  return logger;
}

void DebugLogger::log(const QString& message, const QString& tag) {
  const clock::Clock& clock = _clock ? *_clock : clock::defaultClock();
  _entries.append(LogEntry{message, tag, clock.nowUtc().toLocalTime()});
  while (_entries.size() > kMaxEntries) _entries.removeFirst();
}

void DebugLogger::clear() { _entries.clear(); }

}  // namespace qorvi::core
