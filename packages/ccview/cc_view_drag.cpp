#include "ccview/cc_view_drag.h"

#include "ccview/cc_view_container.h"

#include <QLineF>
#include <QMouseEvent>
#include <QVBoxLayout>

namespace qorvi::ccview {

CCPanRegion::CCPanRegion(QWidget* parent) : QWidget(parent) {}

void CCPanRegion::mousePressEvent(QMouseEvent* event) {
  event->accept();
  if (event->button() != Qt::LeftButton) return;
  _pressGlobal = event->globalPosition();
  _pressed = true;
  _panning = false;
}

void CCPanRegion::mouseDoubleClickEvent(QMouseEvent* event) { mousePressEvent(event); }

void CCPanRegion::mouseMoveEvent(QMouseEvent* event) {
  event->accept();
  if (!_pressed) return;
  const QPointF global = event->globalPosition();
  if (!_panning) {
    if (QLineF(_pressGlobal, global).length() <= kPanSlop) return;
    _panning = true;
    onPanStart(_pressGlobal);
  }
  onPanUpdate(global);
}

void CCPanRegion::mouseReleaseEvent(QMouseEvent* event) {
  event->accept();
  if (event->button() != Qt::LeftButton || !_pressed) return;
  const bool wasPan = _panning;
  _pressed = false;
  _panning = false;
  if (wasPan) {
    onPanEnd();
  } else {
    onTap();
  }
}

void CCPanRegion::hideEvent(QHideEvent* event) {
  finish();
  QWidget::hideEvent(event);
}

void CCPanRegion::finish() {
  const bool wasPan = _panning;
  _pressed = false;
  _panning = false;
  if (wasPan) onPanEnd();
}

CCViewDrag::CCViewDrag(CCViewContainer& frame, QWidget* parent) : CCPanRegion(parent), _frame(frame) {
  setCursor(Qt::OpenHandCursor);
}

void CCViewDrag::setChild(QWidget* child) {
  if (_child) delete _child;
  _child = child;
  if (!child) return;
  // A layout, so the bar's own size limits (a fixed height) hold for the area.
  auto* layout = qobject_cast<QVBoxLayout*>(this->layout());
  if (!layout) {
    layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
  }
  layout->addWidget(child);
}

void CCViewDrag::onTap() { _frame.onFocused(); }

void CCViewDrag::onPanStart(QPointF globalPress) { _frame.onDragStart(globalPress); }

void CCViewDrag::onPanUpdate(QPointF global) { _frame.onDragUpdate(global); }

void CCViewDrag::onPanEnd() { _frame.onDragEnd(); }

}  // namespace qorvi::ccview
