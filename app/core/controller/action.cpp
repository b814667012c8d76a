#include "app/core/controller/action.h"

#include "app/core/controller/app_controller.h"
#include "app/core/controller/navigation_error.h"

namespace qorvi::controller {

Action::Action(QString path, ActionCallback callback, std::optional<ExtData> extData)
    : Target(std::move(path), std::move(extData)), _callback(std::move(callback)) {}

QCoro::Task<QVariant> Action::invoke(std::optional<QVariantMap> arguments) {
  AppController* controller = AppController::instance();
  if (controller == nullptr) {
    throw NavigationError::notReady();
  }
  auto self = std::static_pointer_cast<Action>(shared_from_this());
  QCoro::Task<QVariant> result = controller->appActions().invoke(std::move(self), std::move(arguments));
  co_return co_await std::move(result);
}

}  // namespace qorvi::controller
