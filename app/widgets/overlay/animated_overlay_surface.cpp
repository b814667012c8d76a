#include "app/widgets/overlay/animated_overlay_surface.h"

#include "animation/animation_controller.h"
#include "frame/frame_clock.h"

#include <QEvent>

namespace qorvi::overlay {

AnimatedOverlaySurface::AnimatedOverlaySurface(OverlayEntry& entry, CloseCallback close, QWidget* parent)
    : OverlaySurface(parent), _entry(&entry), _close(std::move(close)) {
  _windowWidth = parent ? parent->width() : 0;
  setOnOutsideGesture([this] { runClosingSequence(); });
  connect(&entry, &OverlayEntry::needsBuild, this, &AnimatedOverlaySurface::rebuild);
}

AnimatedOverlaySurface::~AnimatedOverlaySurface() = default;

void AnimatedOverlaySurface::open(QWidget* content, std::chrono::milliseconds duration) {
  _content = content;
  if (_content) {
    _content->setParent(this);
    _content->installEventFilter(this);
    _content->show();
  }
  layoutContent();
  _controller = std::make_unique<animation::AnimationController>(frame::FrameClock::of(this), duration);
  connect(_controller.get(), &animation::AnimationController::valueChanged, this,
          [this](double t) { applyProgress(t); });
  applyProgress(0.0);
  _controller->forward();
  takeFocusAfterFirstFrame();
}

void AnimatedOverlaySurface::runClosingSequence() {
  if (_closing) return;
  _closing = true;
  QPointer<AnimatedOverlaySurface> self = this;
  _controller->reverse([self] {
    if (self && self->_entry && self->_entry->mounted() && self->_close) self->_close();
  });
}

bool AnimatedOverlaySurface::eventFilter(QObject* watched, QEvent* event) {
  if (watched == _content && event->type() == QEvent::LayoutRequest) layoutContent();
  return OverlaySurface::eventFilter(watched, event);
}

void AnimatedOverlaySurface::rebuild() {
  const qreal width = parentWidget() ? parentWidget()->width() : 0;
  if (width != _windowWidth) {
    // A narrower or wider window would leave the content beside its anchor.
    _windowWidth = width;
    runClosingSequence();
    return;
  }
  rebuiltAtSameWidth();
}

}  // namespace qorvi::overlay
