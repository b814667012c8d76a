// Times every paint of one widget, and the percentile of a set of figures;
// measureLive runs the event loop a while and reports the widget's paints and
// the main thread's share of one core over that time.
#pragma once

#include "support/bench_loop.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QPaintEvent>
#include <QWidget>
#include <algorithm>
#include <vector>

namespace qorvi::bench {

// The paint event is delivered from inside the filter, so its whole run is
// measured; figures are kept while `recording`. A repaint is one update of
// the window (one flush of its backing store): the toolkit may deliver the
// widget more than one paint event in it (the region it moved pixels under
// and a see-through child's region), which cost the window one frame, so
// the figures are per window update, their paint events summed.
class PaintTimer final : public QObject {
public:
  explicit PaintTimer(QWidget* widget) : _widget(widget), _window(widget->window()) {
    widget->installEventFilter(this);
    if (_window != widget) _window->installEventFilter(this);
  }
  bool eventFilter(QObject* object, QEvent* event) override {
    if (!recording) return false;
    if (object == _window && object != _widget && event->type() == QEvent::UpdateRequest && !_inUpdate) {
      _inUpdate = true;
      _frame = Frame{};
      QCoreApplication::sendEvent(_window, event);
      _inUpdate = false;
      if (_frame.events > 0) record(_frame);
      return true;
    }
    if (_inside || object != _widget || event->type() != QEvent::Paint) return false;
    _inside = true;
    Frame one;
    for (const QRect& r : static_cast<QPaintEvent*>(event)->region()) one.area += qint64(r.width()) * r.height();
    QElapsedTimer timer;
    const double cpu0 = threadCpuSeconds();
    timer.start();
    QCoreApplication::sendEvent(_widget, event);
    one.ms = static_cast<double>(timer.nsecsElapsed()) / 1e6;
    one.cpuMs = (threadCpuSeconds() - cpu0) * 1e3;
    one.events = 1;
    ++paintEvents;
    if (_inUpdate) {
      _frame.ms += one.ms;
      _frame.cpuMs += one.cpuMs;
      _frame.area += one.area;
      _frame.events += 1;
    } else {
      record(one);  // a paint outside a window update (repaint()) is one of its own
    }
    _inside = false;
    return true;
  }
  bool recording = false;
  std::vector<double> paintMs;
  // The main thread's own time in each paint: the work without the time a
  // loaded machine kept the thread off its core.
  std::vector<double> paintCpuMs;
  // The share of the widget each paint's region covers (1: all of it).
  std::vector<double> areaShare;
  // The paint events behind them.
  std::size_t paintEvents = 0;

private:
  struct Frame {
    double ms = 0;
    double cpuMs = 0;
    qint64 area = 0;
    int events = 0;
  };
  void record(const Frame& f) {
    paintMs.push_back(f.ms);
    paintCpuMs.push_back(f.cpuMs);
    const qint64 whole = qint64(_widget->width()) * _widget->height();
    areaShare.push_back(whole > 0 ? std::min(1.0, static_cast<double>(f.area) / static_cast<double>(whole)) : 0);
  }

  QWidget* _widget;
  QWidget* _window;
  bool _inside = false;
  bool _inUpdate = false;
  Frame _frame;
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
  // The median and the 90th percentile of the share of the widget a paint covered.
  double areaP50 = 0;
  double areaP90 = 0;
  double paintEventsPerSecond = 0;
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
          percentile(timer.paintCpuMs, 0.5), percentile(timer.paintCpuMs, 0.99),
          percentile(timer.areaShare, 0.5), percentile(timer.areaShare, 0.9),
          static_cast<double>(timer.paintEvents) / secs};
}

}  // namespace qorvi::bench
