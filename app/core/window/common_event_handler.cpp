#include "app/core/window/common_event_handler.h"

#include "app/providers/l10n/l10n_provider.h"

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
  } else if (event.name == kL10nUpdate) {
    // Both codes non-empty set the locale; anything else leaves it.
    l10n::L10nProvider::shared().applyWindowEvent(event.data);
  }
  co_return;
}

}  // namespace qorvi::window
