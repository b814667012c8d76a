#include "app/module/utils/trade/table/order_loop_builder.h"

#include <QEvent>
#include <QVBoxLayout>

namespace qorvi::module::trade {

OrderLoopBuilder::OrderLoopBuilder(QString key, QWidget* child, QWidget* parent)
    : QWidget(parent), _key(std::move(key)), _child(child) {
  setObjectName(kVisibilityKey);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  if (_child) layout->addWidget(_child);
}

void OrderLoopBuilder::report() {
  const bool full = isVisible() && !rect().isEmpty() && visibleRegion().boundingRect() == rect() &&
                    visibleRegion().rectCount() == 1;
  if (full == _fullyVisible) return;
  _fullyVisible = full;
  update();
}

bool OrderLoopBuilder::event(QEvent* event) {
  const bool handled = QWidget::event(event);
  if (event->type() == QEvent::Show || event->type() == QEvent::Hide || event->type() == QEvent::Move) report();
  return handled;
}

void OrderLoopBuilder::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  report();
}

void OrderLoopBuilder::paintEvent(QPaintEvent* event) {
  QWidget::paintEvent(event);
  // A paint follows every scroll that uncovers or covers part of the child.
  const bool full = visibleRegion().boundingRect() == rect() && visibleRegion().rectCount() == 1;
  _fullyVisible = full;
}

}  // namespace qorvi::module::trade
