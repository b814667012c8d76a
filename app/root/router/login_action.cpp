#include "app/root/router/login_action.h"

#include "app/core/controller/app_controller.h"
#include "app/core/controller/navigation_error.h"

namespace qorvi::config {

bool needsAccess(const controller::Target& target, controller::AccessType access) {
  const auto& extData = target.extData();
  if (!extData) {
    return false;
  }
  const std::optional<QList<controller::AccessType>> accesses = extData->accesses();
  return accesses && accesses->contains(access);
}

QCoro::Task<QVariant> invokeLoginAction(QString path, QVariantMap arguments) {
  controller::AppController* app = controller::AppController::instance();
  if (app == nullptr) {
    throw controller::NavigationError::notReady();
  }
  std::shared_ptr<controller::Target> action = app->find(path);
  if (!action) {
    throw controller::NavigationError::pageNotFound(path);
  }
  QCoro::Task<QVariant> result = app->invoke(std::move(action), std::move(arguments));
  co_return co_await std::move(result);
}

}  // namespace qorvi::config
