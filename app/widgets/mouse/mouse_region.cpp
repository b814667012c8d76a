#include "app/widgets/mouse/mouse_region.h"

#include <QContextMenuEvent>
#include <QEnterEvent>
#include <QLineF>
#include <QMouseEvent>
#include <QStackedLayout>
#include <utility>

namespace qorvi::ui {

MouseRegion::MouseRegion(QWidget* child, QWidget* parent) : QWidget(parent) {
  auto* layout = new QStackedLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setStackingMode(QStackedLayout::StackAll);
  setChild(child);
}

void MouseRegion::setChild(QWidget* child) {
  auto* stack = static_cast<QStackedLayout*>(layout());
  if (_child == child) return;
  if (_child) {
    stack->removeWidget(_child);
    delete _child.data();
  }
  _child = child;
  if (child) {
    stack->addWidget(child);
    stack->setCurrentWidget(child);
  }
  updateGeometry();
}

namespace {

// A hint kept within the child's own limits, so a child of fixed size (or
// with a minimum or maximum) needs no hint of its own.
QSize withinLimits(QSize hint, const QWidget& child) {
  const QSize min = child.minimumSize();
  const QSize max = child.maximumSize();
  if (min.isNull() && max == QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX)) return hint;
  return hint.expandedTo(min).boundedTo(max);
}

}  // namespace

QSize MouseRegion::sizeHint() const { return _child ? withinLimits(_child->sizeHint(), *_child) : QSize(0, 0); }

QSize MouseRegion::minimumSizeHint() const {
  return _child ? withinLimits(_child->minimumSizeHint(), *_child) : QSize(0, 0);
}

void MouseRegion::setHovered(bool hovered) {
  if (_hovered == hovered) return;
  _hovered = hovered;
  hoverChanged();
}

void MouseRegion::setPressed(bool pressed) {
  if (_pressed == pressed) return;
  _pressed = pressed;
  pressChanged();
}

void MouseRegion::enterEvent(QEnterEvent* event) {
  QWidget::enterEvent(event);
  setHovered(true);
}

void MouseRegion::leaveEvent(QEvent* event) {
  QWidget::leaveEvent(event);
  setHovered(false);
}

bool MouseRegion::takesPressAt(QPointF local) const {
  if (_hitTest != HitTest::deferToChild) return true;
  return childAt(local.toPoint()) != nullptr;
}

void MouseRegion::press(QMouseEvent* event, bool second) {
  if (event->button() == Qt::RightButton && _claimsSecondary) {
    event->accept();
    _secondaryDown = true;
    secondaryTapDown(event->position());
    return;
  }
  if (event->button() != Qt::LeftButton || !_handlesTaps || !takesPressAt(event->position())) {
    event->ignore();
    return;
  }
  event->accept();
  _pressPos = event->position();
  setPressed(true);
  tapDown(event->position());
  if (second) doubleTapDown();
}

void MouseRegion::mousePressEvent(QMouseEvent* event) { press(event, false); }

void MouseRegion::mouseDoubleClickEvent(QMouseEvent* event) { press(event, true); }

void MouseRegion::mouseMoveEvent(QMouseEvent* event) {
  if (!_pressed) {
    event->ignore();
    return;
  }
  event->accept();
  if (QLineF(_pressPos, event->position()).length() > kTapSlop) {
    setPressed(false);
    tapCancel();
  }
}

void MouseRegion::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::RightButton && _claimsSecondary) {
    event->accept();
    const bool wasDown = std::exchange(_secondaryDown, false);
    if (wasDown && rect().contains(event->position().toPoint())) secondaryTap();
    return;
  }
  if (event->button() != Qt::LeftButton || !_pressed) {
    event->ignore();
    return;
  }
  event->accept();
  const bool inside = rect().contains(event->position().toPoint());
  setPressed(false);
  if (inside) {
    tap();
  } else {
    tapCancel();
  }
}

void MouseRegion::contextMenuEvent(QContextMenuEvent* event) {
  // Claimed right clicks must not open an enclosing widget's menu either.
  if (_claimsSecondary) {
    event->accept();
  } else {
    event->ignore();
  }
}

void MouseRegion::hideEvent(QHideEvent* event) {
  QWidget::hideEvent(event);
  // A hidden widget gets no leave or release: do not keep a stale look.
  if (_pressed) {
    setPressed(false);
    tapCancel();
  }
  setHovered(false);
}

}  // namespace qorvi::ui
