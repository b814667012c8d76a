#include "app/widgets/indicator/step_ticker.h"

#include "frame/frame_clock.h"

#include <QWidget>

namespace qorvi::ui {

StepTicker::StepTicker(QWidget& widget, int steps, Cycle cycle)
    : _widget(widget), _steps(steps), _cycle(std::move(cycle)) {}

void StepTicker::setWanted(bool wanted) {
  _wanted = wanted;
  sync();
}

void StepTicker::shown() {
  if (!_screenWatch.isWatching()) {
    _screenWatch = frame::VisibilityWatcher::of(&_widget).watch(&_widget, [this](bool visible) {
      _onScreen = visible;
      sync();
    });
  }
  sync();
}

void StepTicker::sync() {
  const bool run = _wanted && _widget.isVisible() && _onScreen;
  if (run == isRunning()) return;
  if (!run) {
    _ticker.reset();
    return;
  }
  // The clock of the window the widget is in now (it may have been reparented).
  _ticker = std::make_unique<frame::Ticker>(frame::FrameClock::of(&_widget),
                                            [this](std::chrono::milliseconds e) { onTick(e); });
  _ticker->start();
}

void StepTicker::onTick(std::chrono::milliseconds elapsed) {
  const qint64 cycle = _cycle().count();
  const int step = int(elapsed.count() % cycle * _steps / cycle);
  if (step == _step) return;
  _step = step;
  _widget.update();
}

}  // namespace qorvi::ui
