// Landscape pages (ExtData "rotate" not 0): while one is on top the platform is
// asked to show no system overlays, otherwise the top and bottom ones. Each
// push or pop makes its request 600 ms later, in the order of the events.
// The desktop shows no such overlays; the request is made all the same, so the
// hook only records it unless someone installs a real one.
#pragma once

#include "clock/clock.h"
#include "navigator/navigator_observer.h"

#include <QList>
#include <functional>
#include <list>

namespace qorvi::config {

enum class SystemUiOverlay { top, bottom };

class RouteObserver4Landscape final : public navigator::NavigatorObserver {
public:
  using OverlayRequest = std::function<void(const QList<SystemUiOverlay>& overlays)>;

  static constexpr std::chrono::milliseconds kDelay{600};

  // The platform's request: nothing happens on the desktop.
  static void noOverlayChange(const QList<SystemUiOverlay>&) {}

  explicit RouteObserver4Landscape(OverlayRequest request = &noOverlayChange,
                                   clock::Clock& clock = clock::defaultClock());

  void didPush(const navigator::RoutePtr& route, const navigator::RoutePtr& previous) override;
  void didPop(const navigator::RoutePtr& route, const navigator::RoutePtr& previous) override;

private:
  void schedule(const QString& routeName);

  OverlayRequest _request;
  clock::Clock* _clock;
  // One pending timer per event; fired ones are dropped with the next event.
  std::list<clock::Timer> _timers;
};

}  // namespace qorvi::config
