// Times every paint of one widget, and the percentile of a set of figures.
#pragma once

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
    timer.start();
    QCoreApplication::sendEvent(_widget, event);
    paintMs.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
    _inside = false;
    return true;
  }
  bool recording = false;
  std::vector<double> paintMs;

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

}  // namespace qorvi::bench
