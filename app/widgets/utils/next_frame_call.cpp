#include "app/widgets/utils/next_frame_call.h"

#include "frame/frame_clock.h"
#include "frame/ticker.h"

#include <QWidget>

namespace qorvi::ui {

NextFrameCall::NextFrameCall(QWidget& widget, std::function<void()> onFrame)
    : _widget(widget), _onFrame(std::move(onFrame)) {}

NextFrameCall::~NextFrameCall() = default;

void NextFrameCall::request() {
  if (!_widget.isVisible()) return;
  if (!_ticker) {
    _ticker = std::make_unique<frame::Ticker>(frame::FrameClock::of(&_widget), [this](std::chrono::milliseconds) {
      _ticker->stop();
      _onFrame();
    });
  }
  if (!_ticker->isActive()) _ticker->start();
}

void NextFrameCall::forgetClock() { _ticker.reset(); }

}  // namespace qorvi::ui
