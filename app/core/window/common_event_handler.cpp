#include "app/core/window/common_event_handler.h"

#include <map>

namespace qorvi::window {

namespace {

std::map<QString, CommonEventHandler::Apply>& appliers() {
  static std::map<QString, CommonEventHandler::Apply> registry;
  return registry;
}

}  // namespace

void CommonEventHandler::registerEvent(const QString& name, Apply apply) { appliers()[name] = std::move(apply); }

void CommonEventHandler::unregisterEvent(const QString& name) { appliers().erase(name); }

QCoro::Task<void> CommonEventHandler::onEvent(WEvent event) {
  if (const auto it = appliers().find(event.name); it != appliers().end()) {
    const Apply apply = it->second;
    apply(event.data);
  }
  co_return;
}

}  // namespace qorvi::window
