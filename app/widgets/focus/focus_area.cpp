#include "app/widgets/focus/focus_area.h"

#include <QApplication>
#include <QChildEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QVBoxLayout>

namespace qorvi::ui {

FocusArea::FocusArea(QWidget* child, KeyHandler keyHandler, QWidget* focusWidget, QWidget* parent)
    : QWidget(parent), _child(child), _keyHandler(std::move(keyHandler)), _focusTarget(focusWidget) {
  setFocusPolicy(Qt::ClickFocus);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  if (child) {
    // The area takes the child's sizing: a fixed-height bar keeps its height
    // instead of being centred in whatever the enclosing layout offers.
    setSizePolicy(child->sizePolicy());
    layout->addWidget(child);
    watch(child);
  }
}

QWidget* FocusArea::focusTarget() const { return _focusTarget ? _focusTarget.data() : const_cast<FocusArea*>(this); }

void FocusArea::watch(QObject* object) {
  object->installEventFilter(this);
  for (QObject* c : object->children()) {
    if (c->isWidgetType()) watch(c);
  }
}

bool FocusArea::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::ChildAdded: {
      QObject* added = static_cast<QChildEvent*>(event)->child();
      if (added->isWidgetType()) watch(added);
      break;
    }
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
      // Before the child handles it: a field that takes click focus takes it
      // from the area afterwards.
      QWidget* target = focusTarget();
      if (!target->hasFocus() && !(qApp->focusWidget() && isAncestorOf(qApp->focusWidget()) &&
                                    qApp->focusWidget()->focusPolicy() & Qt::ClickFocus)) {
        target->setFocus(Qt::MouseFocusReason);
      }
      break;
    }
    default:
      break;
  }
  return QWidget::eventFilter(watched, event);
}

void FocusArea::mousePressEvent(QMouseEvent* event) {
  focusTarget()->setFocus(Qt::MouseFocusReason);
  QWidget::mousePressEvent(event);
}

void FocusArea::keyPressEvent(QKeyEvent* event) {
  if (_keyHandler && _keyHandler(event) == ui::KeyEventResult::handled) {
    event->accept();
    return;
  }
  event->ignore();  // on to the enclosing handler
}

// The layout's hints: the child's, within its minimum and maximum sizes.
QSize FocusArea::sizeHint() const { return layout() ? layout()->sizeHint() : QWidget::sizeHint(); }
QSize FocusArea::minimumSizeHint() const { return layout() ? layout()->minimumSize() : QWidget::minimumSizeHint(); }

}  // namespace qorvi::ui
