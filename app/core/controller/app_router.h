// The application's wrapper of the path router: page navigation on the root
// navigator (interceptors first), the record of its routes, and the observers
// the root hands to its navigator.
#pragma once

#include "app/core/controller/navigator_record.h"
#include "app/core/controller/page_router.h"
#include "navigator/navigator_key.h"
#include "navigator/path_router.h"
#include "navigator/route_observer.h"

#include <memory>
#include <vector>

namespace qorvi::controller {

class AppRouter final {
public:
  // The not-found page and the "/" route both build an empty page.
  explicit AppRouter(navigator::NavigatorKey& key);

  [[nodiscard]] navigator::PathRouter& router() { return _router; }
  [[nodiscard]] const navigator::PathRouter& router() const { return _router; }
  [[nodiscard]] navigator::NavigatorKey& navigatorKey() { return *_key; }
  [[nodiscard]] const std::shared_ptr<navigator::RouteObserver>& routeObserver() const { return _routeObserver; }
  [[nodiscard]] const NavigatorRecord& record() const { return *_record; }

  // Fails with "请先初始化！" before the root navigator exists; runs the
  // interceptors (nothing when they stop it); then pushes the route of the
  // page's path with the arguments, or with `replace` puts it in place of the
  // top route. Yields the value the page is popped with.
  QCoro::Task<QVariant> navigateTo(std::shared_ptr<PageRouter> page, RouteArguments arguments, bool replace,
                                   bool rootNavigator = false);
  // As navigateTo, except that a page already on the stack is brought up
  // fresh: the new route is pushed and every route from the top down to and
  // including the topmost one of that name goes.
  QCoro::Task<QVariant> navigate(std::shared_ptr<PageRouter> page, RouteArguments arguments);

  // By route name, over the recorded routes.
  [[nodiscard]] bool contains(const Target& page) const;
  [[nodiscard]] bool isTop(const Target& page) const;

  void subscribe(navigator::RouteAware* aware, const navigator::RoutePtr& route);
  void unsubscribe(navigator::RouteAware* aware);

  // [routeObserver, record]; the root adds its own after them.
  [[nodiscard]] std::vector<std::shared_ptr<navigator::NavigatorObserver>> routeObservers() const;

private:
  [[nodiscard]] navigator::Navigator& mountedNavigator() const;

  navigator::NavigatorKey* _key;
  std::shared_ptr<navigator::RouteObserver> _routeObserver;
  std::shared_ptr<NavigatorRecord> _record;
  navigator::PathRouter _router;
};

}  // namespace qorvi::controller
