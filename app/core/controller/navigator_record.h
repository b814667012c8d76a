// The routes on the root navigator, bottom first, as its observer sees them
// come and go. The first entry is the window's home page ("/").
#pragma once

#include "navigator/navigator_observer.h"

#include <vector>

namespace qorvi::controller {

class NavigatorRecord final : public navigator::NavigatorObserver {
public:
  [[nodiscard]] const std::vector<navigator::RoutePtr>& routes() const { return _routes; }

  void didPush(const navigator::RoutePtr& route, const navigator::RoutePtr& previous) override;
  void didPop(const navigator::RoutePtr& route, const navigator::RoutePtr& previous) override;
  void didReplace(const navigator::RoutePtr& newRoute, const navigator::RoutePtr& oldRoute) override;
  void didRemove(const navigator::RoutePtr& route, const navigator::RoutePtr& previous) override;

private:
  std::vector<navigator::RoutePtr> _routes;
};

}  // namespace qorvi::controller
