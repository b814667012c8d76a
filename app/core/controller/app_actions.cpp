#include "app/core/controller/app_actions.h"

#include "app/core/controller/navigation_error.h"
#include "navigator/navigator_key.h"

namespace qorvi::controller {

AppActions::AppActions(navigator::NavigatorKey& key) : _key(&key) {}

void AppActions::registerAction(std::shared_ptr<Action> action) {
  if (action) {
    const QString id = action->path();
    _actions.insert(id, std::move(action));
  }
}

void AppActions::registerModuleAction(std::shared_ptr<Action> action) {
  if (action && !_actions.contains(action->path())) {
    const QString id = action->path();
    _actions.insert(id, std::move(action));
  }
}

QCoro::Task<QVariant> AppActions::invoke(std::shared_ptr<Action> action, std::optional<QVariantMap> arguments) {
  if (!_key->isMounted()) {
    throw NavigationError::notReady();
  }
  QCoro::Task<bool> intercepted = action->intercept();
  if (co_await std::move(intercepted)) {
    co_return QVariant();
  }
  QVariantMap given = arguments ? std::move(*arguments) : QVariantMap();
  QCoro::Task<QVariant> result = action->callback()(std::move(given));
  co_return co_await std::move(result);
}

}  // namespace qorvi::controller
