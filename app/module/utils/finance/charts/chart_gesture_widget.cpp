#include "app/module/utils/finance/charts/chart_gesture_widget.h"

#include "animation/animation_controller.h"
#include "app/module/utils/finance/charts/precent_animation_widget.h"
#include "frame/frame_clock.h"

#include <QMouseEvent>
#include <QVBoxLayout>
#include <utility>

namespace qorvi::module::finance {

ChartGestureWidget::ChartGestureWidget(Builder builder, std::chrono::milliseconds duration, QWidget* parent)
    : QWidget(parent), _builder(std::move(builder)), _duration(duration) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
}

ChartGestureWidget::~ChartGestureWidget() = default;

void ChartGestureWidget::setContent(QWidget* content) { layout()->addWidget(content); }

animation::AnimationController& ChartGestureWidget::controller() {
  if (!_controller) {
    _controller = std::make_unique<animation::AnimationController>(frame::FrameClock::of(this), _duration);
    connect(_controller.get(), &animation::AnimationController::valueChanged, this, [this] { rebuild(); });
  }
  return *_controller;
}

double ChartGestureWidget::pressValue() const { return 1.0 + (_controller ? decelerate(_controller->value()) : 0.0); }

double ChartGestureWidget::textScale() const {
  return 1.0 + 0.18 * (_controller ? decelerate(_controller->value()) : 0.0);
}

bool ChartGestureWidget::isAnimating() const { return _controller && _controller->isAnimating(); }

void ChartGestureWidget::rebuild() {
  if (_builder) _builder(*this);
}

void ChartGestureWidget::startAnimation(int index) {
  _selectedIndex = index;
  controller().forward();
  rebuild();
}

void ChartGestureWidget::stopAnimation() {
  controller().reverse([this] {
    // Back at rest: the selection ends, however it was made.
    _tapPosition.reset();
    _selectedIndex = -1;
    rebuild();
  });
}

int ChartGestureWidget::tapBarIndex() const {
  return _tapPosition ? tapBarIndex(*_tapPosition, _barRects, _pointOffsets) : -1;
}

int ChartGestureWidget::tapBarIndex(QPointF at, const std::vector<QRectF>& barRects,
                                    const std::vector<QPointF>& pointOffsets) {
  for (std::size_t i = 0; i < barRects.size(); ++i) {
    const QRectF r = barRects[i].adjusted(-kBarSlop, -kBarSlop, kBarSlop, kBarSlop);
    // Left and top edges in, right and bottom edges out.
    if (at.x() >= r.left() && at.x() < r.right() && at.y() >= r.top() && at.y() < r.bottom()) return int(i);
  }
  constexpr qreal r2 = kDotHitRadius * kDotHitRadius;
  for (std::size_t i = 0; i < pointOffsets.size(); ++i) {
    const QPointF d = at - pointOffsets[i];
    if (d.x() * d.x() + d.y() * d.y() <= r2) return int(i);
  }
  return -1;
}

void ChartGestureWidget::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) {
    QWidget::mousePressEvent(event);
    return;
  }
  event->accept();
  _pressed = true;
  const QWidget* drawing = _chartKey ? _chartKey.data() : this;
  _tapPosition = drawing == this ? event->position() : drawing->mapFrom(this, event->position());
  const int index = tapBarIndex();
  if (index >= 0) {
    _selectedIndex = index;
    controller().forward();
  }
  rebuild();
}

void ChartGestureWidget::mouseReleaseEvent(QMouseEvent* event) {
  if (!_pressed) {
    QWidget::mouseReleaseEvent(event);
    return;
  }
  _pressed = false;
  event->accept();
  stopAnimation();
}

void ChartGestureWidget::hideEvent(QHideEvent* event) {
  QWidget::hideEvent(event);
  if (std::exchange(_pressed, false)) stopAnimation();
}

}  // namespace qorvi::module::finance
