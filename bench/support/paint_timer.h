// Times every paint of one widget, and the percentile of a set of figures;
// measureLive runs the event loop a while and reports the widget's paints and
// the main thread's share of one core over that time.
#pragma once

#include "support/bench_loop.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QWidget>
#include <algorithm>
#include <vector>

namespace qorvi::bench {

// The paint event is delivered from inside the filter, so its whole run is
// measured; figures are kept while `recording`.
class PaintTimer final : public QObject {
public:
  explicit PaintTimer(QWidget* widget) : _widget(widget) { widget->installEventFilter(this); }
  bool eventFilter(QObject* object, QEvent* event) override {
    if (_inside || object != _widget || event->type() != QEvent::Paint || !recording) return false;
    _inside = true;
    QElapsedTimer timer;
    const double cpu0 = threadCpuSeconds();
    timer.start();
    QCoreApplication::sendEvent(_widget, event);
    paintMs.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
    paintCpuMs.push_back((threadCpuSeconds() - cpu0) * 1e3);
    _inside = false;
    return true;
  }
  bool recording = false;
  std::vector<double> paintMs;
  // The main thread's own time in each paint: the work without the time a
  // loaded machine kept the thread off its core.
  std::vector<double> paintCpuMs;

private:
  QWidget* _widget;
  bool _inside = false;
};

// The value below which a share `p` (0…1) of `values` lies; 0 for none.
inline double percentile(std::vector<double> values, double p) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  return values[std::min(values.size() - 1, static_cast<std::size_t>(p * static_cast<double>(values.size())))];
}

// The paints of `painted` while the loop runs `seconds` (after `settleMs`
// not counted): paints a second, their p50 and p99, and the main thread's
// share of one core.
struct LiveRun {
  double paintsPerSecond = 0;
  double p50 = 0;
  double p99 = 0;
  double cpu = 0;
  double cpuP50 = 0;
  double cpuP99 = 0;
};

inline LiveRun measureLive(QWidget* painted, int seconds, int settleMs = 0) {
  PaintTimer timer(painted);
  if (settleMs > 0) waitFor([] { return false; }, settleMs);
  timer.recording = true;
  const double cpu0 = threadCpuSeconds();
  QElapsedTimer wall;
  wall.start();
  waitFor([] { return false; }, seconds * 1000);
  timer.recording = false;
  const double secs = static_cast<double>(wall.nsecsElapsed()) / 1e9;
  return {static_cast<double>(timer.paintMs.size()) / secs, percentile(timer.paintMs, 0.5),
          percentile(timer.paintMs, 0.99), (threadCpuSeconds() - cpu0) / secs,
          percentile(timer.paintCpuMs, 0.5), percentile(timer.paintCpuMs, 0.99)};
}

}  // namespace qorvi::bench
