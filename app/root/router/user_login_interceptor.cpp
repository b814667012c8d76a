#include "app/root/router/user_login_interceptor.h"

#include "app/root/router/login_action.h"
#include "app/core/controller/target.h"
#include "app/providers/user_manager.h"

namespace qorvi::config {

QCoro::Task<bool> UserLoginInterceptor::intercept(std::shared_ptr<const controller::Target> target) {
  if (!needsAccess(*target, controller::AccessType::userLogin)) {
    co_return false;
  }
  providers::UserManager& users = providers::UserManager::shared();
  if (users.userSession()) {
    co_return false;
  }
  // The dialog's failure is the navigation's failure.
  QCoro::Task<QVariant> dialog = invokeLoginAction(kLoginAction, QVariantMap());
  co_await std::move(dialog);
  co_return !users.userSession().has_value();
}

}  // namespace qorvi::config
