#include "app/module/utils/kline_chart/component/event/kline_hotkey_container.h"

#include "app/module/utils/kline_chart/component/event/kline_action_controller.h"

#include <QChildEvent>
#include <QKeyEvent>
#include <QVBoxLayout>

namespace qorvi::kline {

KLineHotkeyContainer::KLineHotkeyContainer(QWidget* child, std::function<KLineActionController*()> actionController,
                                           bool enabled, QWidget* parent)
    : QWidget(parent), _child(child), _actionController(std::move(actionController)), _enabled(enabled) {
  setFocusPolicy(Qt::ClickFocus);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  if (_child) {
    layout->addWidget(_child);
    watch(_child);
  }
}

void KLineHotkeyContainer::watch(QObject* object) {
  object->installEventFilter(this);
  for (QObject* c : object->children()) {
    if (c->isWidgetType()) watch(c);
  }
}

bool KLineHotkeyContainer::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::TouchBegin:
      // Every press focuses the chart's keys, whoever takes the press.
      setFocus(Qt::MouseFocusReason);
      break;
    case QEvent::ChildAdded: {
      auto* added = static_cast<QChildEvent*>(event)->child();
      if (added && added->isWidgetType()) watch(added);
      break;
    }
    default:
      break;
  }
  return QWidget::eventFilter(watched, event);
}

bool KLineHotkeyContainer::handleKey(int key) {
  if (!_enabled) return false;
  KLineActionController* controller = _actionController ? _actionController() : nullptr;
  switch (key) {
    case Qt::Key_Down:
      if (controller) controller->zoomOut();
      return true;
    case Qt::Key_Up:
      if (controller) controller->zoomIn();
      return true;
    case Qt::Key_Left:
      if (controller) controller->crossLineMoveLeft();
      return true;
    case Qt::Key_Right:
      if (controller) controller->crossLineMoveRight();
      return true;
    default:
      return false;
  }
}

void KLineHotkeyContainer::keyPressEvent(QKeyEvent* event) {
  if (handleKey(event->key())) {
    event->accept();
    return;
  }
  event->ignore();
}

}  // namespace qorvi::kline
