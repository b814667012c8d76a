#include "navigator/route_observer.h"

#include <algorithm>
#include <map>

namespace qorvi::navigator {

namespace detail {

struct RouteObserverRegistry {
  // Per route, its subscribers in subscription order.
  std::map<const Route*, std::vector<RouteAware*>> listeners;

  [[nodiscard]] std::vector<RouteAware*> copyOf(const Route* route) const {
    auto it = listeners.find(route);
    return it == listeners.end() ? std::vector<RouteAware*>() : it->second;
  }
  // A subscriber may unsubscribe others while being told; skip those.
  [[nodiscard]] bool stillListening(const Route* route, RouteAware* aware) const {
    auto it = listeners.find(route);
    return it != listeners.end() && std::find(it->second.begin(), it->second.end(), aware) != it->second.end();
  }
  void removeAware(RouteAware* aware) {
    for (auto it = listeners.begin(); it != listeners.end();) {
      std::erase(it->second, aware);
      it = it->second.empty() ? listeners.erase(it) : std::next(it);
    }
  }
};

}  // namespace detail

RouteAware::~RouteAware() {
  for (const auto& weak : _registries) {
    if (auto registry = weak.lock()) {
      registry->removeAware(this);
    }
  }
}

RouteObserver::RouteObserver() : _registry(std::make_shared<detail::RouteObserverRegistry>()) {}
RouteObserver::~RouteObserver() = default;

void RouteObserver::subscribe(RouteAware* aware, const RoutePtr& route) {
  if (aware == nullptr || !route) {
    return;
  }
  auto& subscribers = _registry->listeners[route.get()];
  if (std::find(subscribers.begin(), subscribers.end(), aware) != subscribers.end()) {
    return;
  }
  subscribers.push_back(aware);
  const bool known = std::any_of(aware->_registries.begin(), aware->_registries.end(),
                                 [this](const auto& weak) { return weak.lock() == _registry; });
  if (!known) {
    aware->_registries.push_back(_registry);
  }
  aware->didPush();
}

void RouteObserver::unsubscribe(RouteAware* aware) {
  if (aware == nullptr) {
    return;
  }
  _registry->removeAware(aware);
}

std::size_t RouteObserver::subscriberCount(const RoutePtr& route) const {
  auto it = _registry->listeners.find(route.get());
  return it == _registry->listeners.end() ? 0 : it->second.size();
}

void RouteObserver::didPush(const RoutePtr& route, const RoutePtr& previous) {
  if (!route || !previous || !route->isPage() || !previous->isPage()) {
    return;
  }
  for (RouteAware* aware : _registry->copyOf(previous.get())) {
    if (_registry->stillListening(previous.get(), aware)) {
      aware->didPushNext();
    }
  }
}

void RouteObserver::didPop(const RoutePtr& route, const RoutePtr& previous) {
  if (!route) {
    return;
  }
  if (previous && route->isPage() && previous->isPage()) {
    for (RouteAware* aware : _registry->copyOf(previous.get())) {
      if (_registry->stillListening(previous.get(), aware)) {
        aware->didPopNext();
      }
    }
  }
  for (RouteAware* aware : _registry->copyOf(route.get())) {
    if (_registry->stillListening(route.get(), aware)) {
      aware->didPop();
    }
  }
  // The route has left; nothing can be told about it any more.
  _registry->listeners.erase(route.get());
}

void RouteObserver::didReplace(const RoutePtr& newRoute, const RoutePtr& oldRoute) {
  (void)newRoute;
  if (oldRoute) {
    _registry->listeners.erase(oldRoute.get());
  }
}

void RouteObserver::didRemove(const RoutePtr& route, const RoutePtr& previous) {
  (void)previous;
  if (route) {
    _registry->listeners.erase(route.get());
  }
}

}  // namespace qorvi::navigator
