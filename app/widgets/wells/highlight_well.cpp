#include "app/widgets/wells/highlight_well.h"

#include "animation/animation_controller.h"
#include "animation/curves.h"
#include "frame/frame_clock.h"

#include <QPainter>

namespace qorvi::ui {

HighlightWell::HighlightWell(QWidget* child, Options options, QWidget* parent, clock::Clock& clock)
    : MouseRegion(child, parent), _options(std::move(options)), _clock(clock) {
  setHandlesTaps(true);
  setHitTest(HitTest::translucent);
  _controller = std::make_unique<animation::AnimationController>(frame::FrameClock::of(this), _options.duration);
  connect(_controller.get(), &animation::AnimationController::valueChanged, this, [this] { update(); });
}

HighlightWell::~HighlightWell() = default;

void HighlightWell::setDuration(std::chrono::milliseconds duration) {
  _options.duration = duration;
  _controller->setDuration(duration);
}

double HighlightWell::value() const { return _controller->value(); }

QColor HighlightWell::backgroundNow() const {
  if (!_options.highlightColor) return {};
  QColor c = *_options.highlightColor;
  c.setAlphaF(c.alphaF() * animation::easeOut().valueForProgress(_controller->value()));
  return c;
}

void HighlightWell::tapDown(QPointF) {
  _wait.stop();
  _controller->forward();
}

void HighlightWell::tap() {
  settleLater();
  if (_options.onTap) _options.onTap();
}

void HighlightWell::tapCancel() { settleLater(); }

void HighlightWell::settleLater() {
  _wait = _clock.singleShot(_options.duration, [this] { _controller->reverse(); });
}

void HighlightWell::paintEvent(QPaintEvent*) {
  const QColor fill = backgroundNow();
  if (!fill.isValid() || fill.alpha() == 0) return;
  QPainter(this).fillRect(rect(), fill);
}

}  // namespace qorvi::ui
