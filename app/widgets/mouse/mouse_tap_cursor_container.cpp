#include "app/widgets/mouse/mouse_tap_cursor_container.h"

#include "app/core/utils/throttle.h"

namespace qorvi::ui {

MouseTapCursorContainer::MouseTapCursorContainer(QWidget* child, Options options, QWidget* parent,
                                                 clock::Clock& clock)
    : MouseRegion(child, parent),
      _options(std::move(options)),
      _clock(clock),
      _throttle(std::make_unique<core::Throttle>(core::Throttle::kTapInterval, clock)) {
  setCursor(_options.showHandCursor ? Qt::PointingHandCursor : Qt::ArrowCursor);
  setHandlesTaps(static_cast<bool>(_options.onTap));
  if (_options.hitTest) setHitTest(*_options.hitTest);
}

MouseTapCursorContainer::~MouseTapCursorContainer() = default;

void MouseTapCursorContainer::tapDown(QPointF) {
  if (_firstTapPending) {
    _secondDown = true;
    return;
  }
  if (_options.onTapDown) _options.onTapDown();
}

void MouseTapCursorContainer::tap() {
  if (!_options.onDoubleTap) {
    fireTap();
    return;
  }
  if (_firstTapPending && _secondDown) {
    // The second tap of a pair: the double tap replaces the waiting tap.
    _doubleTapWindow.stop();
    _firstTapPending = false;
    _secondDown = false;
    _options.onDoubleTap();
    return;
  }
  _firstTapPending = true;
  _secondDown = false;
  _doubleTapWindow = _clock.singleShot(kDoubleTapTimeout, [this] {
    _firstTapPending = false;
    fireTap();
  });
}

void MouseTapCursorContainer::fireTap() {
  if (_options.onTap && _throttle->tryAcquire()) _options.onTap();
}

}  // namespace qorvi::ui
