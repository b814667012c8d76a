#include "app/root/router/app_controller_initializer.h"

#include "app/root/router/http_navigator.h"
#include "app/root/router/trade_login_interceptor.h"
#include "app/root/router/user_login_interceptor.h"
#include "app/root/routes/module_list.h"
#include "app/core/controller/protocol_navigator.h"
#include "app/module/main/config/routes.h"

namespace qorvi::config {

AppControllerInitializer::AppControllerInitializer(QString scheme, navigator::NavigatorKey& navigatorKey)
    : controller::ControllerInitializer(navigatorKey), _scheme(std::move(scheme)) {}

controller::AppController::Executors AppControllerInitializer::executor() const {
  return {std::make_shared<HttpNavigator>(), std::make_shared<controller::ProtocolNavigator>(_scheme)};
}

controller::AppController::Interceptors AppControllerInitializer::interceptors() const {
  return {std::make_shared<UserLoginInterceptor>(), std::make_shared<TradeLoginInterceptor>()};
}

std::shared_ptr<controller::Modules> AppControllerInitializer::modules() const { return appModules(); }

std::shared_ptr<controller::PageRouter> AppControllerInitializer::mainRoute() const { return appModules()->main->home; }

}  // namespace qorvi::config
