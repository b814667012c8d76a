#include "app/widgets/builders/slider_scope.h"

#include "frame/first_frame.h"

#include <QResizeEvent>
#include <QScrollBar>

namespace qorvi::ui {

void SliderOffset::setValue(int value) {
  if (value == _value) return;
  _value = value;
  Q_EMIT changed(value);
}

SliderScope::SliderScope(QWidget* child, QWidget* parent)
    : QWidget(parent), _child(child), _offset(new SliderOffset(this)) {
  if (_child) _child->setParent(this);
}

SliderScope* SliderScope::of(const QWidget* widget) {
  for (const QWidget* w = widget; w; w = w->parentWidget()) {
    if (auto* scope = qobject_cast<SliderScope*>(const_cast<QWidget*>(w))) return scope;
  }
  return nullptr;
}

QSize SliderScope::sizeHint() const { return _child ? _child->sizeHint() : QSize(); }

void SliderScope::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (_child) _child->setGeometry(rect());
}

SliderScrollView::SliderScrollView(QWidget* sections, QWidget* parent) : QScrollArea(parent) {
  setFrameShape(QFrame::NoFrame);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setWidgetResizable(false);
  if (sections) setWidget(sections);
  // Only this view's own scroll bar: nested scroll views do not drive the scope.
  connect(horizontalScrollBar(), &QScrollBar::valueChanged, this, &SliderScrollView::scrolled);
  // The view paints through its viewport.
  frame::afterFirstFrame(viewport(), [this] { join(); });
}

int SliderScrollView::offset() const { return horizontalScrollBar()->value(); }

void SliderScrollView::join() {
  SliderScope* scope = SliderScope::of(parentWidget());
  if (!scope) return;
  _scope = scope->offset();
  follow(_scope->value());
  connect(_scope, &SliderOffset::changed, this, &SliderScrollView::follow);
}

void SliderScrollView::scrolled(int value) {
  if (_scope && _scope->value() != value) _scope->setValue(value);
}

void SliderScrollView::follow(int value) {
  if (offset() != value) horizontalScrollBar()->setValue(value);
}

QWidget* SliderTileBuilder::build(QWidget* sections, const Builder& builder) {
  auto* row = new SliderScrollView(sections);
  return builder ? builder(row) : row;
}

}  // namespace qorvi::ui
