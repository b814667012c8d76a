// The application's controller set-up: web addresses and in-app links as
// executors, the user and trading sign-in interceptors, the module list and
// the desktop home page as main route.
#pragma once

#include "app/core/controller/controller_initializer.h"

namespace qorvi::config {

inline constexpr const char* kLinkScheme = "qorv";

class AppControllerInitializer final : public controller::ControllerInitializer {
public:
  AppControllerInitializer(QString scheme, navigator::NavigatorKey& navigatorKey);

  [[nodiscard]] const QString& scheme() const { return _scheme; }

  // [HttpNavigator, ProtocolNavigator(scheme)].
  [[nodiscard]] controller::AppController::Executors executor() const override;
  // [UserLoginInterceptor, TradeLoginInterceptor].
  [[nodiscard]] controller::AppController::Interceptors interceptors() const override;
  // appModules().
  [[nodiscard]] std::shared_ptr<controller::Modules> modules() const override;
  // The "/" route of "/main" (main/).
  [[nodiscard]] std::shared_ptr<controller::PageRouter> mainRoute() const override;

private:
  QString _scheme;
};

}  // namespace qorvi::config
