#include "app/providers/l10n/l10n_window_events.h"

#include "app/core/window/common_event_handler.h"
#include "app/core/window/w_method.h"
#include "app/core/window/window_manager.h"
#include "app/providers/l10n/l10n_provider.h"
#include "async/spawn.h"

#include <QPointer>

namespace qorvi::l10n {

using window::CommonEventHandler;

void L10nWindowEvents::install(L10nProvider& provider) {
  provider.postWindowEvent = [](const QString& event, const Json& data) {
    async::spawn(window::WindowManager::instance().postEvent(window::WEvent{event, CommonEventHandler::kGroup, data},
                                                             true));
  };
  // Both codes non-empty set the locale; anything else leaves it.
  CommonEventHandler::registerEvent(CommonEventHandler::kL10nUpdate,
                                    [target = QPointer<L10nProvider>(&provider)](const Json& data) {
                                      if (target) {
                                        target->applyWindowEvent(data);
                                      }
                                    });
}

void L10nWindowEvents::uninstall(L10nProvider& provider) {
  provider.postWindowEvent = nullptr;
  CommonEventHandler::unregisterEvent(CommonEventHandler::kL10nUpdate);
}

}  // namespace qorvi::l10n
