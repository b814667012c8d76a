// One call on the next frame of a widget's window for every request made
// before it, so any number of pushes between two frames repaint once. A hidden
// widget asks for nothing: it paints when it shows anyway.
#pragma once

#include <functional>
#include <memory>

class QWidget;

namespace qorvi::frame {
class Ticker;
}

namespace qorvi::ui {

class NextFrameCall final {
public:
  // `widget` owns this; `onFrame` runs on the frame, after which a request
  // asks for the next one again.
  NextFrameCall(QWidget& widget, std::function<void()> onFrame);
  ~NextFrameCall();
  NextFrameCall(const NextFrameCall&) = delete;
  NextFrameCall& operator=(const NextFrameCall&) = delete;

  void request();
  // The widget moved to another window (which may have another frame clock,
  // and the old one may go with its window): the next request takes the clock
  // of the window it is in then.
  void forgetClock();

private:
  QWidget& _widget;
  std::function<void()> _onFrame;
  std::unique_ptr<frame::Ticker> _ticker;
};

}  // namespace qorvi::ui
