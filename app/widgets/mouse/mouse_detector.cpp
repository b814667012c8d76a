#include "app/widgets/mouse/mouse_detector.h"

#include <QCursor>
#include <QEnterEvent>
#include <QMouseEvent>
#include <QWheelEvent>
#include <cmath>

namespace qorvi::ui {

MouseDetector::MouseDetector(QWidget* child, Callbacks callbacks, QWidget* parent)
    : MouseRegion(child, parent), _callbacks(std::move(callbacks)) {
  setMouseTracking(true);
  // Moves without a button reach only widgets that track the mouse; the
  // content tracks too, so its unhandled moves travel up to here.
  if (child) {
    child->setMouseTracking(true);
    for (QWidget* w : child->findChildren<QWidget*>()) w->setMouseTracking(true);
  }
}

void MouseDetector::handleScroll(QPointF delta) {
  if (!_locked) {
    _locked = std::abs(delta.y()) > std::abs(delta.x()) ? core::MouseScrollDirection::vertical
                                                        : core::MouseScrollDirection::hor;
  }
  const auto direction = *_locked;
  if (delta.x() == 0 && delta.y() == 0) _locked.reset();
  if (_callbacks.onScroll) _callbacks.onScroll(delta, direction);
}

void MouseDetector::enterEvent(QEnterEvent* event) {
  MouseRegion::enterEvent(event);
  if (_callbacks.onEnter) _callbacks.onEnter(event->position());
}

void MouseDetector::leaveEvent(QEvent* event) {
  MouseRegion::leaveEvent(event);
  if (_callbacks.onExit) _callbacks.onExit(QPointF(mapFromGlobal(QCursor::pos())));
}

void MouseDetector::mouseMoveEvent(QMouseEvent* event) {
  if (event->buttons() == Qt::NoButton && _callbacks.onHover) {
    _callbacks.onHover(event->position());
    event->accept();
    return;
  }
  MouseRegion::mouseMoveEvent(event);
}

void MouseDetector::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton && _callbacks.onDoubleTap) {
    event->accept();
    _callbacks.onDoubleTap();
    return;
  }
  MouseRegion::mouseDoubleClickEvent(event);
}

void MouseDetector::mouseReleaseEvent(QMouseEvent* event) {
  _locked.reset();
  MouseRegion::mouseReleaseEvent(event);
}

void MouseDetector::wheelEvent(QWheelEvent* event) {
  // Trackpads report pixels; wheels report eighths of a degree, 120 a notch.
  // Qt's deltas grow towards the start of the content, ours towards the end.
  QPointF delta = event->pixelDelta().isNull() ? QPointF(event->angleDelta()) / 120.0 * kWheelStep
                                               : QPointF(event->pixelDelta());
  handleScroll(-delta);
  event->accept();
}

}  // namespace qorvi::ui
