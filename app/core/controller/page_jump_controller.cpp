#include "app/core/controller/page_jump_controller.h"

#include <QMetaObject>

namespace qorvi::controller {

PageJumpController& PageJumpController::shared() {
  static PageJumpController controller;
  return controller;
}

PageJumpController::PageJumpController()
    : _current(std::make_shared<PageEvent>()), _events(PageEventPtr(_current)) {}

void PageJumpController::publishEvent(PageEventPtr event) {
  if (!event) {
    return;
  }
  _current = event;
  QMetaObject::invokeMethod(
      &_context, [this, event = std::move(event)] { _events.add(event); }, Qt::QueuedConnection);
}

streams::Subscription PageJumpController::addEventListener(std::function<void(const PageEventPtr&)> listener) {
  return _events.listen(std::move(listener));
}

void PageJumpController::clearPageEvent() {
  if (_current->as<EmptyPageEvent>() != nullptr) {
    return;
  }
  publishEvent(std::make_shared<EmptyPageEvent>());
}

}  // namespace qorvi::controller
