#include "app/core/controller/app_controller.h"

#include "app/core/controller/navigation_error.h"
#include "navigator/navigator.h"

namespace qorvi::controller {

namespace {

std::unique_ptr<AppController>& slot() {
  static std::unique_ptr<AppController> controller;
  return controller;
}

std::shared_ptr<PageRouter> asPage(std::shared_ptr<Target> target) {
  if (!target->isPage()) {
    throw NavigationError(NavigationErrorKind::type, QStringLiteral("%1 不是页面").arg(target->path()));
  }
  return std::static_pointer_cast<PageRouter>(std::move(target));
}

}  // namespace

AppController& AppController::init(Executors executors, Interceptors interceptors,
                                   std::shared_ptr<PageRouter> mainRoute, std::shared_ptr<Modules> modules,
                                   navigator::NavigatorKey& navigatorKey) {
  slot().reset(new AppController(std::move(executors), std::move(interceptors), std::move(mainRoute),
                                 std::move(modules), navigatorKey));
  return *slot();
}

AppController* AppController::instance() { return slot().get(); }

void AppController::resetInstance() { slot().reset(); }

AppController::AppController(Executors executors, Interceptors interceptors, std::shared_ptr<PageRouter> mainRoute,
                             std::shared_ptr<Modules> modules, navigator::NavigatorKey& navigatorKey)
    : _navigatorExecutors(std::move(executors)),
      _navigatorKey(&navigatorKey),
      _interceptorManager(std::move(interceptors)),
      _modules(modules ? std::move(modules) : std::make_shared<Modules>()),
      _appRouter(navigatorKey),
      _appActions(navigatorKey),
      _mainRoute(std::move(mainRoute)) {
  registerModules();
}

AppController::~AppController() = default;

void AppController::registerModules() {
  for (const auto& module : _modules->modules()) {
    for (const auto& target : module->targets()) {
      if (target->isPage()) {
        auto page = std::static_pointer_cast<PageRouter>(target);
        _appRouter.router().define(page->path(), page->handler(), page->transitionType(), page->transitionBuilder());
      } else {
        _appActions.registerModuleAction(std::static_pointer_cast<Action>(target));
      }
    }
  }
}

std::shared_ptr<Target> AppController::find(const QString& path) const { return _modules->findTarget(path); }

std::shared_ptr<Target> AppController::findByDetail(const QString& module, const QString& route) const {
  std::shared_ptr<Module> found = _modules->findModule(QLatin1Char('/') + module);
  if (!found) {
    return nullptr;
  }
  return found->find(module + QLatin1Char('/') + route);
}

std::shared_ptr<Target> AppController::findFromData(const QString& path) const {
  std::shared_ptr<Target> target = find(path);
  if (target && target->isDevelopment() && !_dataReachesDevelopmentRoutes) {
    return nullptr;
  }
  return target;
}

navigator::RouteFactory AppController::generator() const {
  return [this](const navigator::RouteSettings& settings) {
    const navigator::PathRouter& router = _appRouter.router();
    // By the path the route was defined under: the router ignores a leading "/".
    const navigator::RouteDefinition* definition = router.match(settings.name);
    if (definition != nullptr && !_dataReachesDevelopmentRoutes) {
      std::shared_ptr<Target> target = find(definition->path);
      if (target && target->isDevelopment()) {
        return router.notFoundRoute(settings);
      }
    }
    return router.routeFor(settings);
  };
}

QCoro::Task<QVariant> AppController::push(QString path, RouteArguments arguments) {
  std::shared_ptr<Target> target = find(path);
  if (!target) {
    throw NavigationError::pageNotFound(path);
  }
  QCoro::Task<QVariant> result = asPage(std::move(target))->push(std::move(arguments));
  co_return co_await std::move(result);
}

QCoro::Task<QVariant> AppController::pushFromData(QString path) {
  std::shared_ptr<Target> target = findFromData(path);
  if (!target) {
    throw NavigationError::pageNotFound(path);
  }
  QCoro::Task<QVariant> result = asPage(std::move(target))->push(RouteArguments());
  co_return co_await std::move(result);
}

QCoro::Task<QVariant> AppController::push(std::shared_ptr<Target> target, RouteArguments arguments) {
  if (!target) {
    throw NavigationError::pageNotFound(QString());
  }
  QCoro::Task<QVariant> result = asPage(std::move(target))->push(std::move(arguments));
  co_return co_await std::move(result);
}

QCoro::Task<QVariant> AppController::navigate(std::shared_ptr<Target> page, RouteArguments arguments) {
  if (!page) {
    throw NavigationError::pageNotFound(QString());
  }
  QCoro::Task<QVariant> result = asPage(std::move(page))->navigate(std::move(arguments));
  co_return co_await std::move(result);
}

QCoro::Task<QVariant> AppController::replace(std::shared_ptr<Target> page, RouteArguments arguments) {
  if (!page) {
    throw NavigationError::pageNotFound(QString());
  }
  QCoro::Task<QVariant> result = asPage(std::move(page))->replace(std::move(arguments));
  co_return co_await std::move(result);
}

bool AppController::pop(QVariant result) {
  navigator::Navigator* navigator = _navigatorKey->currentState();
  return navigator != nullptr && navigator->canPop() && navigator->pop(std::move(result));
}

void AppController::pop2Root() {
  const QString home = _mainRoute ? _mainRoute->path() : QString();
  popUntil([&home](const navigator::Route& route) { return route.name() == home; });
}

void AppController::popUntil(const std::function<bool(const navigator::Route&)>& predicate) {
  if (navigator::Navigator* navigator = _navigatorKey->currentState()) {
    navigator->popUntil(predicate);
  }
}

QCoro::Task<QVariant> AppController::invokePath(QString path, QVariantMap arguments) {
  AppController* app = instance();
  if (app == nullptr) throw NavigationError::notReady();
  std::shared_ptr<Target> action = app->find(path);
  if (!action) throw NavigationError::pageNotFound(path);
  QCoro::Task<QVariant> result = app->invoke(std::move(action), std::move(arguments));
  co_return co_await std::move(result);
}

QCoro::Task<QVariant> AppController::invoke(std::shared_ptr<Target> action, std::optional<QVariantMap> arguments) {
  if (!action) {
    throw NavigationError::pageNotFound(QString());
  }
  if (!action->isAction()) {
    throw NavigationError(NavigationErrorKind::type, QStringLiteral("%1 不是动作").arg(action->path()));
  }
  auto target = std::static_pointer_cast<Action>(std::move(action));
  QCoro::Task<QVariant> result = _appActions.invoke(std::move(target), std::move(arguments));
  co_return co_await std::move(result);
}

QCoro::Task<QVariant> AppController::link(QString text) {
  const QUrl url(text, QUrl::StrictMode);
  if (!url.isValid() && !text.isEmpty()) {
    throw NavigationError(NavigationErrorKind::format, QStringLiteral("非法请求，url 解析异常！！！"));
  }
  Link parsed{url, text};
  std::shared_ptr<Executor> executor;
  for (const auto& candidate : _navigatorExecutors) {
    bool matches = false;
    try {
      matches = candidate->match(parsed);
    } catch (...) {
      matches = false;  // a failing match counts as no match
    }
    if (matches) {
      executor = candidate;
      break;
    }
  }
  if (!executor) {
    throw NavigationError(NavigationErrorKind::format, QStringLiteral("非法请求, scheme匹配失败！！！"));
  }
  QCoro::Task<QVariant> result = executor->run(std::move(parsed));
  co_return co_await std::move(result);
}

QCoro::Task<QVariant> AppController::run(QString path) {
  std::shared_ptr<Command> command = _commandManager.find(QStringLiteral("push"));
  if (!command) {
    throw NavigationError(NavigationErrorKind::unsupported, QStringLiteral("找不到 push 所对应指令信息"));
  }
  std::shared_ptr<Target> target = command->target(path);
  if (!target || (target->isDevelopment() && !_dataReachesDevelopmentRoutes)) {
    throw NavigationError::pageNotFound(path);
  }
  QCoro::Task<QVariant> result = command->call(std::move(target), QVariantMap());
  co_return co_await std::move(result);
}

}  // namespace qorvi::controller
