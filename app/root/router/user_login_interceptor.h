// Targets that need a signed-in user: without one, the user-login dialog
// (userAccount/user_login) runs first and the navigation goes on only when a
// user is signed in afterwards.
#pragma once

#include "app/core/controller/interceptor.h"

namespace qorvi::config {

class UserLoginInterceptor final : public controller::Interceptor {
public:
  inline static const QString kLoginAction = QStringLiteral("userAccount/user_login");

  [[nodiscard]] QCoro::Task<bool> intercept(std::shared_ptr<const controller::Target> target) override;
};

}  // namespace qorvi::config
