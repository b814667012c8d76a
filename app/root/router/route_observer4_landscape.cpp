#include "app/root/router/route_observer4_landscape.h"

#include "app/core/controller/app_controller.h"

namespace qorvi::config {

RouteObserver4Landscape::RouteObserver4Landscape(OverlayRequest request, clock::Clock& clock)
    : _request(std::move(request)), _clock(&clock) {}

void RouteObserver4Landscape::didPush(const navigator::RoutePtr& route, const navigator::RoutePtr&) {
  if (route) {
    schedule(route->name());
  }
}

void RouteObserver4Landscape::didPop(const navigator::RoutePtr&, const navigator::RoutePtr& previous) {
  // What matters is the page that is visible again.
  if (previous) {
    schedule(previous->name());
  }
}

void RouteObserver4Landscape::schedule(const QString& routeName) {
  if (routeName.isEmpty()) {
    return;
  }
  controller::AppController* app = controller::AppController::instance();
  std::shared_ptr<controller::Target> target = app != nullptr ? app->find(routeName) : nullptr;
  if (!target) {
    return;
  }
  const std::optional<int> rotate = target->extData() ? target->extData()->rotate() : std::nullopt;
  QList<SystemUiOverlay> overlays;
  if (!rotate || *rotate == 0) {
    overlays = {SystemUiOverlay::top, SystemUiOverlay::bottom};
  }
  _timers.remove_if([](const clock::Timer& t) { return !t.active(); });
  _timers.push_back(_clock->singleShot(kDelay, [request = _request, overlays] { request(overlays); }));
}

}  // namespace qorvi::config
