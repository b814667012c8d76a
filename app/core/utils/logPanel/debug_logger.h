// The engine's in-memory diagnostic log that the debug log panel shows. It is
// written on installed builds too, so it is bounded: the oldest entry goes when
// a new one would exceed the limit.
#pragma once

#include <QDateTime>
#include <QList>
#include <QString>

namespace qorvi::clock {
class Clock;
}

namespace qorvi::core {

struct LogEntry {
  QString message;
  QString tag;
  // Local time of the entry.
  QDateTime timestamp;

  // "HH:mm:ss", each part two digits.
  [[nodiscard]] QString formattedTime() const;
};

class DebugLogger final {
public:
  static constexpr int kMaxEntries = 500;
  static constexpr const char* kDebugTag = "DEBUG";

  // Without a clock the process-wide default clock is read at each entry.
  explicit DebugLogger(const clock::Clock* clock = nullptr);
  DebugLogger(const DebugLogger&) = delete;
  DebugLogger& operator=(const DebugLogger&) = delete;

  // The engine's log, made on first use.
  [[nodiscard]] static DebugLogger& instance();

  // Appends an entry stamped with the current local time.
  void log(const QString& message, const QString& tag = QString::fromLatin1(kDebugTag));
  // A copy of the entries, oldest first.
  [[nodiscard]] QList<LogEntry> logs() const { return _entries; }
  [[nodiscard]] qsizetype size() const { return _entries.size(); }
  void clear();

private:
  const clock::Clock* _clock;
  QList<LogEntry> _entries;
};

}  // namespace qorvi::core
