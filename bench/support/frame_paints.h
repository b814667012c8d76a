// The frames in which a window's widgets repainted: every paint of the
// widgets is timed (wall and the main thread's own CPU time), and paints of
// one loop turn make one frame.
#pragma once

#include "support/paint_timer.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QWidget>
#include <ctime>
#include <memory>
#include <vector>

namespace qorvi::bench {

// The calling thread's CPU time in ms: a paint's own cost, without the time
// the thread waited for a core on a loaded machine.
inline double threadCpuMs() {
  timespec ts{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) * 1e3 + static_cast<double>(ts.tv_nsec) / 1e6;
}

// Paints of several widgets; a paint less than 4 ms after the end of the
// previous one belongs to its frame.
class FramePaints final : public QObject {
public:
  explicit FramePaints(const std::vector<QWidget*>& widgets) {
    for (QWidget* w : widgets) w->installEventFilter(this);
    _clock.start();
  }
  bool eventFilter(QObject* object, QEvent* event) override {
    if (_inside || event->type() != QEvent::Paint || !recording) return false;
    _inside = true;
    const qint64 at = _clock.nsecsElapsed();
    QElapsedTimer t;
    t.start();
    const double cpu0 = threadCpuMs();
    QCoreApplication::sendEvent(object, event);
    const double ms = static_cast<double>(t.nsecsElapsed()) / 1e6;
    const double cpuMs = threadCpuMs() - cpu0;
    // The gap runs from the end of the last paint: a long paint of one list
    // does not split its frame's next list paint off as a frame of its own.
    if (frameMs.empty() || at - _lastEnd > 4'000'000) {
      frameMs.push_back(ms);
      frameCpuMs.push_back(cpuMs);
    } else {
      frameMs.back() += ms;
      frameCpuMs.back() += cpuMs;
    }
    _lastEnd = _clock.nsecsElapsed();
    _inside = false;
    return true;
  }
  bool recording = false;
  std::vector<double> frameMs;
  std::vector<double> frameCpuMs;

private:
  QElapsedTimer _clock;
  qint64 _lastEnd = 0;
  bool _inside = false;
};

struct FrameRun {
  double framesPerSecond = 0;
  double p50 = 0;
  double p99 = 0;
  double cpuP50 = 0;
  double cpuP99 = 0;
};

// Per window (a group of widgets) its frames while the loop runs `seconds`
// (after a second not counted), and the main thread's share of one core.
inline std::vector<FrameRun> measureFrames(const std::vector<std::vector<QWidget*>>& windows, int seconds,
                                           double* mainCpuShare) {
  std::vector<std::unique_ptr<FramePaints>> paints;
  for (const auto& widgets : windows) paints.push_back(std::make_unique<FramePaints>(widgets));
  waitFor([] { return false; }, 1000);
  for (auto& p : paints) p->recording = true;
  const double cpu0 = threadCpuSeconds();
  QElapsedTimer wall;
  wall.start();
  waitFor([] { return false; }, seconds * 1000);
  for (auto& p : paints) p->recording = false;
  const double secs = static_cast<double>(wall.nsecsElapsed()) / 1e9;
  if (mainCpuShare) *mainCpuShare = (threadCpuSeconds() - cpu0) / secs;
  std::vector<FrameRun> out;
  for (const auto& p : paints) {
    out.push_back({static_cast<double>(p->frameMs.size()) / secs, percentile(p->frameMs, 0.5),
                   percentile(p->frameMs, 0.99), percentile(p->frameCpuMs, 0.5), percentile(p->frameCpuMs, 0.99)});
  }
  return out;
}

}  // namespace qorvi::bench
