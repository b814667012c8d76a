// The frames of a looping indicator: `steps` steps a cycle, counted on the
// frame clock of the widget's window, and only while the widget is shown, on
// screen (not scrolled away, covered or minimised) and wanted, so one out of
// sight costs nothing and lets the clock idle. The widget repaints when the
// step moves, never on the frames between.
#pragma once

#include "frame/ticker.h"
#include "frame/visibility_watcher.h"

#include <chrono>
#include <functional>
#include <memory>

class QWidget;

namespace qorvi::ui {

class StepTicker final {
public:
  // The cycle is asked on every frame, so a change shows at once.
  using Cycle = std::function<std::chrono::milliseconds()>;

  StepTicker(QWidget& widget, int steps, Cycle cycle);

  // Whether the owner wants it to run at all (true unless set).
  void setWanted(bool wanted);
  // From the widget's showEvent: starts following the window's screen.
  void shown();
  // From the widget's hideEvent, and after anything the run depends on.
  void sync();

  [[nodiscard]] int step() const { return _step; }
  [[nodiscard]] bool isRunning() const { return _ticker && _ticker->isActive(); }

private:
  void onTick(std::chrono::milliseconds elapsed);

  QWidget& _widget;
  int _steps;
  Cycle _cycle;
  bool _wanted = true;
  int _step = 0;
  std::unique_ptr<frame::Ticker> _ticker;
  bool _onScreen = true;  // until the window's watcher says otherwise
  frame::VisibilityWatcher::Handle _screenWatch;
};

}  // namespace qorvi::ui
