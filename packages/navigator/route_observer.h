// Tells screens when their page is covered by another page or uncovered again.
// A screen derives from RouteAware and subscribes with its page route; it is
// unsubscribed from every observer when it is destroyed. Only pages count:
// a dialog over a page covers nothing here.
#pragma once

#include "navigator/navigator_observer.h"

#include <memory>
#include <vector>

namespace qorvi::navigator {

class RouteObserver;

namespace detail {
struct RouteObserverRegistry;
}

class RouteAware {
public:
  virtual ~RouteAware();

  // Subscribed: its page is the current route (called once on subscribing).
  virtual void didPush() {}
  // Its page was popped.
  virtual void didPop() {}
  // A page was pushed over its page.
  virtual void didPushNext() {}
  // The page above was popped; its page is on top again.
  virtual void didPopNext() {}

protected:
  RouteAware() = default;
  RouteAware(const RouteAware&) = delete;
  RouteAware& operator=(const RouteAware&) = delete;

private:
  friend class RouteObserver;
  std::vector<std::weak_ptr<detail::RouteObserverRegistry>> _registries;
};

class RouteObserver final : public NavigatorObserver {
public:
  RouteObserver();
  ~RouteObserver() override;

  void subscribe(RouteAware* aware, const RoutePtr& route);
  // From every route.
  void unsubscribe(RouteAware* aware);
  [[nodiscard]] std::size_t subscriberCount(const RoutePtr& route) const;

  void didPush(const RoutePtr& route, const RoutePtr& previous) override;
  void didPop(const RoutePtr& route, const RoutePtr& previous) override;
  void didReplace(const RoutePtr& newRoute, const RoutePtr& oldRoute) override;
  void didRemove(const RoutePtr& route, const RoutePtr& previous) override;

private:
  std::shared_ptr<detail::RouteObserverRegistry> _registry;
};

}  // namespace qorvi::navigator
