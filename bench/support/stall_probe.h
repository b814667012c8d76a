// The longest gap between turns of a 1 ms timer on the UI thread, and how
// much of it the thread itself ran (its CPU time in the gap): a long gap with
// little CPU time is the thread kept off its core by a loaded machine, a long
// one with as much CPU time is the application's own work.
#pragma once

#include "support/frame_paints.h"

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <algorithm>

namespace qorvi::bench {

class StallProbe final : public QObject {
public:
  StallProbe() {
    _timer.setInterval(1);
    _timer.setTimerType(Qt::PreciseTimer);
    connect(&_timer, &QTimer::timeout, this, [this] {
      const qint64 now = _clock.nsecsElapsed();
      const double cpu = threadCpuMs();
      const double gap = static_cast<double>(now - _last) / 1e6;
      if (gap > longestMs) {
        longestMs = gap;
        cpuInLongestMs = cpu - _lastCpu;
      }
      longestCpuMs = std::max(longestCpuMs, cpu - _lastCpu);
      _last = now;
      _lastCpu = cpu;
    });
    _clock.start();
    _lastCpu = threadCpuMs();
    _timer.start();
  }
  // The longest gap on the wall clock, the thread's CPU time within it, and
  // the longest stretch of CPU time between two turns.
  double longestMs = 0;
  double cpuInLongestMs = 0;
  double longestCpuMs = 0;

private:
  QTimer _timer;
  QElapsedTimer _clock;
  qint64 _last = 0;
  double _lastCpu = 0;
};

}  // namespace qorvi::bench
