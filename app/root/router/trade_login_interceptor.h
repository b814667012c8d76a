// Targets that need a signed-in trading account: without one, the trading
// sign-in dialog (userAccount/account_login) runs first; after a sign-in the
// navigation waits for the after-login pop-ups before it goes on.
#pragma once

#include "app/core/controller/interceptor.h"

namespace qorvi::config {

class TradeLoginInterceptor final : public controller::Interceptor {
public:
  inline static const QString kLoginAction = QStringLiteral("userAccount/account_login");

  [[nodiscard]] QCoro::Task<bool> intercept(std::shared_ptr<const controller::Target> target) override;
};

}  // namespace qorvi::config
