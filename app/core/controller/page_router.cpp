#include "app/core/controller/page_router.h"

#include "app/core/controller/app_controller.h"
#include "app/core/controller/navigation_error.h"

namespace qorvi::controller {

PageRouter::PageRouter(QString path, PageBuilder builder, ExtData extData, ArgumentKind arguments,
                       navigator::TransitionType transitionType, navigator::TransitionBuilder transitionBuilder)
    : Target(std::move(path), std::move(extData)),
      _builder(std::move(builder)),
      _arguments(arguments),
      _transitionType(transitionType),
      _transitionBuilder(std::move(transitionBuilder)) {}

navigator::RouteHandler PageRouter::handler() const {
  return [builder = _builder, kind = _arguments](QWidget* parent, const RouteArguments& arguments) -> QWidget* {
    switch (kind) {
    case ArgumentKind::map:
      (void)arguments.map();
      break;
    case ArgumentKind::mapOrNone:
      (void)arguments.mapOrEmpty();
      break;
    case ArgumentKind::any:
      break;
    }
    return builder ? builder(parent, arguments) : nullptr;
  };
}

namespace {

AppController& runningController() {
  AppController* controller = AppController::instance();
  if (controller == nullptr) {
    throw NavigationError::notReady();
  }
  return *controller;
}

}  // namespace

QCoro::Task<QVariant> PageRouter::push(RouteArguments arguments) {
  auto self = std::static_pointer_cast<PageRouter>(shared_from_this());
  RouteArguments given = arguments.isNone() ? RouteArguments(QVariantMap()) : std::move(arguments);
  QCoro::Task<QVariant> result = runningController().appRouter().navigateTo(std::move(self), std::move(given), false);
  co_return co_await std::move(result);
}

QCoro::Task<QVariant> PageRouter::navigate(RouteArguments arguments) {
  auto self = std::static_pointer_cast<PageRouter>(shared_from_this());
  QCoro::Task<QVariant> result = runningController().appRouter().navigate(std::move(self), std::move(arguments));
  co_return co_await std::move(result);
}

QCoro::Task<QVariant> PageRouter::replace(RouteArguments arguments) {
  auto self = std::static_pointer_cast<PageRouter>(shared_from_this());
  QCoro::Task<QVariant> result =
      runningController().appRouter().navigateTo(std::move(self), std::move(arguments), true, true);
  co_return co_await std::move(result);
}

}  // namespace qorvi::controller
