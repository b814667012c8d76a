// Console output for diagnostic lines that must show on installed builds. Long
// output is throttled: at most kCapacity characters go out in one burst, the
// rest waits kPause and continues, so a flood of lines never stalls the loop or
// gets dropped by a slow console. Lines keep their order.
#pragma once

#include "clock/timer.h"

#include <QString>
#include <QStringList>
#include <chrono>
#include <deque>
#include <functional>

namespace qorvi::clock {
class Clock;
}

namespace qorvi::core {

class ConsolePrinter final {
public:
  using Sink = std::function<void(const QString& line)>;

  static constexpr qsizetype kCapacity = 12 * 1024;
  static constexpr std::chrono::milliseconds kPause{1000};

  // Defaults: standard error and the process-wide clock.
  explicit ConsolePrinter(Sink sink = {}, clock::Clock* clock = nullptr);
  ~ConsolePrinter();
  ConsolePrinter(const ConsolePrinter&) = delete;
  ConsolePrinter& operator=(const ConsolePrinter&) = delete;

  // The engine's printer, made on first use; it writes what is still queued
  // when the application quits.
  [[nodiscard]] static ConsolePrinter& instance();

  // Queues the text, one console line per line of it, and writes as much as
  // the current burst allows at once.
  void print(const QString& text);
  // Writes everything queued now, ignoring the throttle.
  void flush();
  [[nodiscard]] std::size_t pendingLines() const { return _pending.size(); }

  static void standardError(const QString& line);

private:
  void drain();
  clock::Clock& clock() const;

  Sink _sink;
  clock::Clock* _clock;
  std::deque<QString> _pending;
  qsizetype _printed = 0;  // characters in the current burst
  qint64 _burstEndedAt = -1;  // monotonic ms when the queue last ran empty
  clock::Timer _resume;
};

}  // namespace qorvi::core
