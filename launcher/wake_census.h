// What wakes an idle process: with QORVI_WAKE_CENSUS naming a file, every
// event the application delivers is counted by kind and receiver, and each
// second the counts since the last table are appended to that file (the
// busiest first, under a line with the process's uptime). Off, it costs one
// test per event.
#pragma once

#include <QString>

class QEvent;
class QObject;

namespace qorvi::launcher {

class WakeCensus {
public:
  // Reads the environment once; a process without the variable counts nothing.
  static void startFromEnvironment();
  static bool on() { return _on; }
  static void count(const QObject* receiver, const QEvent* event);
  // The key an event is counted under: its kind, the receiver's class and
  // object name and, for a timer object, its owner's class and its interval.
  static QString keyOf(const QObject* receiver, const QEvent* event);

private:
  static inline bool _on = false;
};

}  // namespace qorvi::launcher
