// The application controller of one window engine: the module list and its
// targets, the path router, the action registry, the link commands and
// executors, and the navigation operations screens call. Created once per
// engine during start-up; every operation acts on the root navigator of that
// window. Operations that yield a task and are not awaited should be started
// with async::spawn, so that their failures reach the error guard.
#pragma once

#include "app/core/controller/app_actions.h"
#include "app/core/controller/app_router.h"
#include "app/core/controller/command_manager.h"
#include "app/core/controller/executor.h"
#include "app/core/controller/interceptor_manager.h"
#include "app/core/controller/module.h"

#include <functional>
#include <memory>
#include <vector>

namespace qorvi::navigator {
class Route;
}

namespace qorvi::controller {

class AppController final {
public:
  using Executors = std::vector<std::shared_ptr<Executor>>;
  using Interceptors = std::vector<std::shared_ptr<Interceptor>>;

  // Builds the controller, registers every module's targets and makes it the
  // engine's instance. The key must outlive the controller.
  static AppController& init(Executors executors, Interceptors interceptors, std::shared_ptr<PageRouter> mainRoute,
                             std::shared_ptr<Modules> modules, navigator::NavigatorKey& navigatorKey);
  // The engine's controller; null before init.
  [[nodiscard]] static AppController* instance();
  // Drops the instance (tests that start over).
  static void resetInstance();

  ~AppController();
  AppController(const AppController&) = delete;
  AppController& operator=(const AppController&) = delete;

  // "quotes/asset_detail" or "/quotes/asset_detail"; null unless the path has
  // exactly a module and a route part and both exist.
  [[nodiscard]] std::shared_ptr<Target> find(const QString& path) const;
  [[nodiscard]] std::shared_ptr<Target> findByDetail(const QString& module, const QString& route) const;

  // The run-time action registry.
  [[nodiscard]] std::shared_ptr<Action> getAction(const QString& id) const { return _appActions.get(id); }
  void registerAction(std::shared_ptr<Action> action) { _appActions.registerAction(std::move(action)); }
  void unregisterAction(const QString& id) { _appActions.unregisterAction(id); }

  // The route factory for the window's navigator. Names come from outside
  // the code, so a page meant for developers is not found by name unless
  // data may reach such pages.
  [[nodiscard]] navigator::RouteFactory generator() const;
  [[nodiscard]] Modules& modules() const { return *_modules; }
  [[nodiscard]] const std::shared_ptr<PageRouter>& mainRoute() const { return _mainRoute; }
  [[nodiscard]] AppRouter& appRouter() { return _appRouter; }
  [[nodiscard]] AppActions& appActions() { return _appActions; }
  [[nodiscard]] InterceptorManager& interceptorManager() { return _interceptorManager; }
  [[nodiscard]] CommandManager& commandManager() { return _commandManager; }
  [[nodiscard]] const Executors& executors() const { return _navigatorExecutors; }
  [[nodiscard]] navigator::NavigatorKey& navigatorKey() const { return *_navigatorKey; }

  // Whether paths and names that come from data (configured targets, route
  // names, run) find the pages meant for developers; by default only in a
  // development build.
  [[nodiscard]] bool dataReachesDevelopmentRoutes() const { return _dataReachesDevelopmentRoutes; }
  void setDataReachesDevelopmentRoutes(bool reach) { _dataReachesDevelopmentRoutes = reach; }
  // find for a path that came from data: a page meant for developers is
  // missing unless data may reach it.
  [[nodiscard]] std::shared_ptr<Target> findFromData(const QString& path) const;

  // The page of a path; no such target fails with "找不到 <path> 所对应页面信息".
  QCoro::Task<QVariant> push(QString path, RouteArguments arguments = {});
  // push of a path that came from data (a configured target), looked up by
  // findFromData, with no arguments (the page gets an empty map).
  QCoro::Task<QVariant> pushFromData(QString path);
  QCoro::Task<QVariant> push(std::shared_ptr<Target> target, RouteArguments arguments = {});
  QCoro::Task<QVariant> navigate(std::shared_ptr<Target> page, RouteArguments arguments = {});
  QCoro::Task<QVariant> replace(std::shared_ptr<Target> page, RouteArguments arguments = {});
  // Pops the top page with the result when there is a page to go back to.
  bool pop(QVariant result = {});
  // Pops until the home route is on top (the first route always stays).
  void pop2Root();
  void popUntil(const std::function<bool(const navigator::Route&)>& predicate);
  QCoro::Task<QVariant> invoke(std::shared_ptr<Target> action, std::optional<QVariantMap> arguments = std::nullopt);
  // The action at `path` of this engine's controller; throws a
  // NavigationError when there is no controller yet or no such action.
  static QCoro::Task<QVariant> invokePath(QString path, QVariantMap arguments);

  // Carries out a link: a web address or an in-app link.
  QCoro::Task<QVariant> link(QString text);
  // Pushes the page of a path, through the "push" command, with no arguments.
  // The path is text from outside the code, as a link's is: a page meant for
  // developers is missing unless data may reach it.
  QCoro::Task<QVariant> run(QString path);

private:
  AppController(Executors executors, Interceptors interceptors, std::shared_ptr<PageRouter> mainRoute,
                std::shared_ptr<Modules> modules, navigator::NavigatorKey& navigatorKey);
  void registerModules();

  Executors _navigatorExecutors;
  navigator::NavigatorKey* _navigatorKey;
  InterceptorManager _interceptorManager;
  std::shared_ptr<Modules> _modules;
  AppRouter _appRouter;
  AppActions _appActions;
  CommandManager _commandManager;
  std::shared_ptr<PageRouter> _mainRoute;
  bool _dataReachesDevelopmentRoutes = kDataReachesDevelopmentRoutes;
};

}  // namespace qorvi::controller
