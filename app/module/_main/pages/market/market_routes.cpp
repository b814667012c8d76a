#include "app/module/_main/pages/market/market_routes.h"

#include "app/core/controller/app_controller.h"
#include "app_core/log/qorv_log.h"
#include "async/spawn.h"
#include "navigator/route.h"

#include <exception>

namespace qorvi::module::main2::market {

namespace {

MarketRoutes::Observer& observer() {
  static MarketRoutes::Observer o;
  return o;
}

// A page still to come is no fault of the tab: its answer is only logged.
QCoro::Task<void> settle(QCoro::Task<QVariant> task, QString path) {
  try {
    co_await std::move(task);
  } catch (const std::exception& error) {
    app_core::QORVLog::debug(QStringLiteral("market tab: ") + path + QStringLiteral(": ") +
                             QString::fromUtf8(error.what()));
  }
}

}  // namespace

void MarketRoutes::push(const QString& path, QVariantMap arguments) {
  if (observer()) observer()(Kind::push, path, arguments);
  controller::AppController* app = controller::AppController::instance();
  if (!app) return;
  // A page opened without arguments gets none, not an empty map.
  controller::RouteArguments routeArguments;
  if (!arguments.isEmpty()) routeArguments = controller::RouteArguments(std::move(arguments));
  async::spawn(settle(app->push(path, std::move(routeArguments)), path));
}

void MarketRoutes::invoke(const QString& path, QVariantMap arguments) {
  if (observer()) observer()(Kind::invoke, path, arguments);
  if (!controller::AppController::instance()) return;
  async::spawn(settle(controller::AppController::invokePath(path, std::move(arguments)), path));
}

void MarketRoutes::setObserver(Observer o) { observer() = std::move(o); }

QString MarketRoutes::routeName(const QWidget* page) {
  navigator::Route* route = navigator::Route::of(const_cast<QWidget*>(page));
  return route ? route->settings().name : QString();
}

bool MarketRoutes::subscribeToRoute(QWidget* page, navigator::RouteAware* aware) {
  auto* app = controller::AppController::instance();
  navigator::Route* route = navigator::Route::of(page);
  if (!app || !route) return false;
  app->appRouter().subscribe(aware, route->shared_from_this());
  return true;
}

void MarketRoutes::unsubscribeFromRoute(navigator::RouteAware* aware) {
  if (auto* app = controller::AppController::instance()) app->appRouter().unsubscribe(aware);
}

}  // namespace qorvi::module::main2::market
