#include "app/core/controller/navigator_record.h"

#include <algorithm>

namespace qorvi::controller {

void NavigatorRecord::didPush(const navigator::RoutePtr& route, const navigator::RoutePtr&) {
  _routes.push_back(route);
}

void NavigatorRecord::didPop(const navigator::RoutePtr&, const navigator::RoutePtr&) {
  if (!_routes.empty()) {
    _routes.pop_back();
  }
}

void NavigatorRecord::didReplace(const navigator::RoutePtr& newRoute, const navigator::RoutePtr& oldRoute) {
  auto it = std::find(_routes.begin(), _routes.end(), oldRoute);
  if (it != _routes.end()) {
    _routes.erase(it);
  }
  _routes.push_back(newRoute);
}

void NavigatorRecord::didRemove(const navigator::RoutePtr& route, const navigator::RoutePtr&) {
  std::erase(_routes, route);
}

}  // namespace qorvi::controller
