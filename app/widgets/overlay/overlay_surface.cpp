#include "app/widgets/overlay/overlay_surface.h"

#include "frame/first_frame.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

namespace qorvi::overlay {

OverlaySurface::OverlaySurface(QWidget* parent) : QWidget(parent) {
  setAttribute(Qt::WA_NoMousePropagation);
  setFocusPolicy(Qt::NoFocus);
}

OverlaySurface::~OverlaySurface() = default;

void OverlaySurface::hideEvent(QHideEvent* event) {
  QWidget::hideEvent(event);
  // The field that had the keyboard before the layer opened gets it back.
  QWidget* focused = QApplication::focusWidget();
  const bool holdsFocus = focused && (focused == this || isAncestorOf(focused));
  if (holdsFocus && _previousFocus && _previousFocus->isVisible()) _previousFocus->setFocus(Qt::OtherFocusReason);
}

void OverlaySurface::setBarrierColor(const QColor& color) {
  _barrier = color;
  update();
}

void OverlaySurface::takeFocusAfterFirstFrame() {
  setFocusPolicy(Qt::StrongFocus);
  QPointer<OverlaySurface> self = this;
  frame::afterFirstFrame(this, [self] {
    if (!self || !self->isVisible()) return;
    QWidget* current = QApplication::focusWidget();
    if (current && !self->isAncestorOf(current) && current != self) self->_previousFocus = current;
    self->setFocus(Qt::PopupFocusReason);
  });
}

void OverlaySurface::paintEvent(QPaintEvent* event) {
  if (!_barrier.isValid() || _barrier.alpha() == 0) return;
  QPainter painter(this);
  painter.fillRect(event->rect(), _barrier);
}

void OverlaySurface::mousePressEvent(QMouseEvent* event) {
  event->accept();
  if (event->button() != Qt::LeftButton) return;
  _tracking = true;
  _pressGlobal = event->globalPosition();
}

void OverlaySurface::mouseMoveEvent(QMouseEvent* event) {
  event->accept();
  if (!_tracking || !(event->buttons() & Qt::LeftButton)) return;
  const QPointF moved = event->globalPosition() - _pressGlobal;
  if (moved.manhattanLength() >= QApplication::startDragDistance()) {
    _tracking = false;
    outside();
  }
}

void OverlaySurface::mouseReleaseEvent(QMouseEvent* event) {
  event->accept();
  if (event->button() != Qt::LeftButton || !_tracking) return;
  _tracking = false;
  outside();
}

void OverlaySurface::mouseDoubleClickEvent(QMouseEvent* event) {
  // The second press of a double click starts a tap of its own.
  mousePressEvent(event);
}

void OverlaySurface::wheelEvent(QWheelEvent* event) { event->accept(); }

void OverlaySurface::keyPressEvent(QKeyEvent* event) {
  // Keys reach the surface only while it holds the keyboard (or its content
  // left them); Escape then closes the layer as a tap beside it would.
  if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
    event->accept();
    outside();
    return;
  }
  QWidget::keyPressEvent(event);
}

void OverlaySurface::outside() {
  if (_onOutside) {
    // The callback may remove this layer.
    const auto callback = _onOutside;
    callback();
  }
}

}  // namespace qorvi::overlay
