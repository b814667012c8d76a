// Hears a navigator's stack changes, after each has happened.
#pragma once

#include "navigator/route.h"

namespace qorvi::navigator {

class NavigatorObserver {
public:
  virtual ~NavigatorObserver() = default;

  // `route` is now on top; `previous` was on top before (null for the first route).
  virtual void didPush(const RoutePtr& route, const RoutePtr& previous) {
    (void)route;
    (void)previous;
  }
  // `route` left the top; `previous` is on top again (null when none is left).
  virtual void didPop(const RoutePtr& route, const RoutePtr& previous) {
    (void)route;
    (void)previous;
  }
  // `newRoute` took the place of `oldRoute`.
  virtual void didReplace(const RoutePtr& newRoute, const RoutePtr& oldRoute) {
    (void)newRoute;
    (void)oldRoute;
  }
  // `route` was taken out of the stack by other means than a pop; `previous`
  // is the route that lay below it.
  virtual void didRemove(const RoutePtr& route, const RoutePtr& previous) {
    (void)route;
    (void)previous;
  }

protected:
  NavigatorObserver() = default;
};

}  // namespace qorvi::navigator
