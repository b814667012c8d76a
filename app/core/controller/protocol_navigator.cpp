#include "app/core/controller/protocol_navigator.h"

#include "app/core/controller/app_controller.h"
#include "app/core/controller/command_manager.h"
#include "app/core/controller/link_query.h"
#include "app/core/controller/navigation_error.h"

namespace qorvi::controller {

ProtocolNavigator::ProtocolNavigator(QString scheme, bool reachDevelopmentRoutes)
    : _scheme(std::move(scheme)), _reachDevelopmentRoutes(reachDevelopmentRoutes) {}

bool ProtocolNavigator::match(const Link& link) const {
  return link.url.scheme().compare(_scheme, Qt::CaseInsensitive) == 0;
}

QCoro::Task<QVariant> ProtocolNavigator::run(Link link) {
  AppController* controller = AppController::instance();
  if (controller == nullptr) {
    throw NavigationError::notReady();
  }
  std::shared_ptr<Command> command = controller->commandManager().match(link.url);
  if (!command) {
    throw NavigationError(NavigationErrorKind::unsupported,
                          QStringLiteral("找不到 %1 所对应指令信息").arg(link.text));
  }
  std::shared_ptr<Target> target = command->find(link.url);
  if (!target || (target->isDevelopment() && !_reachDevelopmentRoutes)) {
    throw NavigationError::pageNotFound(link.text);
  }
  Expected<QVariantMap, QString> arguments = linkArguments(link.url);
  if (!arguments) {
    throw NavigationError(NavigationErrorKind::format, arguments.error());
  }
  QCoro::Task<QVariant> result = command->call(std::move(target), std::move(*arguments));
  co_return co_await std::move(result);
}

}  // namespace qorvi::controller
