#include "app/core/controller/app_router.h"

#include "app/core/controller/navigation_error.h"
#include "app_core/log/qorv_log.h"
#include "navigator/navigator.h"

#include <algorithm>

namespace qorvi::controller {

namespace {

QWidget* nothing(QWidget* parent) {
  auto* page = new QWidget(parent);
  page->setObjectName(QStringLiteral("emptyPage"));
  return page;
}

}  // namespace

AppRouter::AppRouter(navigator::NavigatorKey& key)
    : _key(&key),
      _routeObserver(std::make_shared<navigator::RouteObserver>()),
      _record(std::make_shared<NavigatorRecord>()) {
  _router.setNotFoundHandler([](QWidget* parent, const RouteArguments&) {
    app_core::QORVLog::debug(QStringLiteral("路由没找到，或者路由的父路由没有找到 !!!"));
    return nothing(parent);
  });
  _router.define(QStringLiteral("/"), [](QWidget* parent, const RouteArguments&) { return nothing(parent); });
}

navigator::Navigator& AppRouter::mountedNavigator() const {
  navigator::Navigator* navigator = _key->currentState();
  if (navigator == nullptr) {
    throw NavigationError::notReady();
  }
  return *navigator;
}

QCoro::Task<QVariant> AppRouter::navigateTo(std::shared_ptr<PageRouter> page, RouteArguments arguments, bool replace,
                                            bool rootNavigator) {
  // One navigator per window: the root one is the only one to act on.
  (void)rootNavigator;
  (void)mountedNavigator();
  QCoro::Task<bool> intercepted = page->intercept();
  if (co_await std::move(intercepted)) {
    co_return QVariant();
  }
  // The window may have gone while an interceptor waited.
  navigator::Navigator& navigator = mountedNavigator();
  navigator::RoutePtr route = _router.routeFor(navigator::RouteSettings{page->path(), std::move(arguments)});
  QCoro::Task<QVariant> result = replace ? navigator.pushReplacement(std::move(route)) : navigator.push(std::move(route));
  co_return co_await std::move(result);
}

QCoro::Task<QVariant> AppRouter::navigate(std::shared_ptr<PageRouter> page, RouteArguments arguments) {
  (void)mountedNavigator();
  QCoro::Task<bool> intercepted = page->intercept();
  if (co_await std::move(intercepted)) {
    co_return QVariant();
  }
  navigator::Navigator& navigator = mountedNavigator();
  // The navigator's own stack: a sub-window's navigator has no observers, so
  // the record knows none of its routes.
  const auto& stacked = navigator.routes();
  const bool open = std::any_of(stacked.begin(), stacked.end(),
                                [&page](const navigator::RoutePtr& r) { return r->name() == page->path(); });
  navigator::RoutePtr route = _router.routeFor(navigator::RouteSettings{page->path(), std::move(arguments)});
  QCoro::Task<QVariant> result = navigator.push(route);
  if (open) {
    // Down from just below the new route, through the old instance.
    for (;;) {
      const auto& routes = navigator.routes();
      if (routes.size() < 2) {
        break;
      }
      navigator::RoutePtr below = routes[routes.size() - 2];
      if (!navigator.removeRoute(below) || below->name() == page->path()) {
        break;
      }
    }
  }
  co_return co_await std::move(result);
}

bool AppRouter::contains(const Target& page) const {
  const auto& routes = _record->routes();
  return std::any_of(routes.begin(), routes.end(), [&page](const auto& r) { return r->name() == page.path(); });
}

bool AppRouter::isTop(const Target& page) const {
  const auto& routes = _record->routes();
  return !routes.empty() && routes.back()->name() == page.path();
}

void AppRouter::subscribe(navigator::RouteAware* aware, const navigator::RoutePtr& route) {
  _routeObserver->subscribe(aware, route);
}

void AppRouter::unsubscribe(navigator::RouteAware* aware) { _routeObserver->unsubscribe(aware); }

std::vector<std::shared_ptr<navigator::NavigatorObserver>> AppRouter::routeObservers() const {
  return {_routeObserver, _record};
}

}  // namespace qorvi::controller
