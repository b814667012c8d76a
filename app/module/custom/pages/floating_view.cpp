#include "app/module/custom/pages/floating_view.h"

#include "frame/first_frame.h"

#include <QChildEvent>
#include <QMouseEvent>
#include <QVBoxLayout>

namespace qorvi::module::custom {

namespace {
// A press that moves less than this stays a click of the panel's content.
constexpr double kFloatingDragSlop = 3;
}  // namespace

FloatingView::FloatingView(QWidget* child, QPointF startPosition, QWidget* parent)
    : QWidget(parent), _child(child), _start(startPosition), _position(startPosition) {
  setObjectName(QStringLiteral("floatingView"));
  setAttribute(Qt::WA_TranslucentBackground);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  if (child) {
    child->setParent(this);
    column->addWidget(child);
    watch(child);
  }
  measure();
  _position = overflow(_start);
  place();
  frame::afterFirstFrame(this, [this] {
    measure();
    _position = overflow(_start);
    place();
  });
}

void FloatingView::measure() {
  const QSize size = _child ? _child->size() : QSize();
  _measured = size.isValid() ? QSizeF(size) : QSizeF(0, 0);
}

QPointF FloatingView::overflow(QPointF offset) const {
  const QWidget* w = window();
  const double W = w ? w->width() : 0;
  const double H = w ? w->height() : 0;
  double x = offset.x();
  double y = offset.y();
  if (x <= 0) x = 0;
  if (x >= W - _measured.width() - kRightReserve) x = W - _measured.width() - kRightReserve;
  if (y <= 0) y = 0;
  if (y >= H - _measured.height() - kBottomReserve) y = H - _measured.height() - kBottomReserve;
  return QPointF(x, y);
}

void FloatingView::setStartPosition(QPointF startPosition) {
  if (startPosition == _start) return;
  _start = startPosition;
  _position = overflow(startPosition);
  place();
}

void FloatingView::dragBy(QPointF delta) {
  _position = overflow(_position + delta);
  place();
}

void FloatingView::place() {
  const QSize size = _child ? _child->sizeHint().expandedTo(_child->minimumSize()) : QSize();
  setGeometry(QRect(QPoint(qRound(_position.x()), qRound(_position.y())), size));
  raise();
}

void FloatingView::watch(QObject* object) {
  object->installEventFilter(this);
  for (QObject* c : object->children()) {
    if (c->isWidgetType()) watch(c);
  }
}

bool FloatingView::handlePointer(QEvent* event) {
  auto* mouse = static_cast<QMouseEvent*>(event);
  const QPointF global = mouse->globalPosition();
  switch (event->type()) {
    case QEvent::MouseButtonPress:
      if (mouse->button() == Qt::LeftButton) {
        _pressGlobal = global;
        _lastGlobal = global;
        _dragging = false;
      }
      return false;
    case QEvent::MouseMove:
      if (!_pressGlobal || !(mouse->buttons() & Qt::LeftButton)) return false;
      if (!_dragging && (global - *_pressGlobal).manhattanLength() < kFloatingDragSlop) return false;
      _dragging = true;
      dragBy(global - _lastGlobal);
      _lastGlobal = global;
      return true;
    case QEvent::MouseButtonRelease: {
      const bool dragged = _dragging;
      _pressGlobal.reset();
      _dragging = false;
      // The end of a drag is no click of what lies under the pointer.
      return dragged;
    }
    default:
      return false;
  }
}

bool FloatingView::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::ChildAdded:
      if (auto* c = static_cast<QChildEvent*>(event)->child(); c && c->isWidgetType()) watch(c);
      break;
    case QEvent::MouseButtonPress:
    case QEvent::MouseMove:
    case QEvent::MouseButtonRelease:
      if (handlePointer(event)) return true;
      break;
    default:
      break;
  }
  return QWidget::eventFilter(watched, event);
}

void FloatingView::mousePressEvent(QMouseEvent* event) {
  handlePointer(event);
  event->accept();
}

void FloatingView::mouseMoveEvent(QMouseEvent* event) { handlePointer(event); }

void FloatingView::mouseReleaseEvent(QMouseEvent* event) { handlePointer(event); }

}  // namespace qorvi::module::custom
