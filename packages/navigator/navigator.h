// A window's page stack: pages fill the navigator and cover what lies below;
// dialog routes sit in a modal layer (a barrier over the pages, the dialog in
// its middle). Each route yields the value it is popped with. Stack changes
// happen at once; slides are short animations that only move widgets, and a
// new change finishes any slide still running first. The first route stays:
// pop and popUntil never take it away.
#pragma once

#include "navigator/navigator_key.h"
#include "navigator/navigator_observer.h"
#include "navigator/route.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

namespace qorvi::navigator {

class Navigator final : public QWidget {
  Q_OBJECT

public:
  // Attaches to `key` (when given) for as long as this navigator lives.
  explicit Navigator(NavigatorKey* key = nullptr, QWidget* parent = nullptr);
  ~Navigator() override;

  // The navigator a widget sits in (the nearest one up its parents), or null.
  [[nodiscard]] static Navigator* of(const QWidget* widget);

  // What pushNamed builds routes with.
  void setRouteFactory(RouteFactory factory);
  void addObserver(std::shared_ptr<NavigatorObserver> observer);
  [[nodiscard]] const std::vector<std::shared_ptr<NavigatorObserver>>& observers() const { return _observers; }

  // Puts the route on top; the task yields the value it is popped with.
  QCoro::Task<QVariant> push(RoutePtr route);
  // A route from the route factory for the name.
  QCoro::Task<QVariant> pushNamed(const QString& name, RouteArguments arguments = {});
  // The route takes the place of the top route, which yields `result`.
  QCoro::Task<QVariant> pushReplacement(RoutePtr route, QVariant result = {});

  // More than one route: the top one can go.
  [[nodiscard]] bool canPop() const { return _routes.size() > 1; }
  // Pops the top route with `result`; false when it is the only route.
  bool pop(QVariant result = {});
  // Pops until the predicate holds for the top route or only the first route is left.
  void popUntil(const std::function<bool(const Route&)>& predicate);
  // Takes a route out of the stack without a transition; it yields nothing.
  // False when it is not here or is the only route.
  bool removeRoute(const RoutePtr& route);

  // Bottom first.
  [[nodiscard]] const std::vector<RoutePtr>& routes() const { return _routes; }
  [[nodiscard]] RoutePtr topRoute() const { return _routes.empty() ? nullptr : _routes.back(); }

  [[nodiscard]] bool isAnimating() const { return !_transitions.empty(); }
  // Jumps every running transition to its end.
  void finishTransitions();

protected:
  void resizeEvent(QResizeEvent* event) override;

private:
  struct Transition;

  void install(const RoutePtr& route);
  void layoutFrame(QWidget* frame);
  void animateIn(const RoutePtr& route, const RoutePtr& covered, std::function<void()> then = {});
  void animateOut(const RoutePtr& route);
  void dropFrame(QWidget* frame);
  void runTransition(QAbstractAnimation* animation, QList<QPointer<QWidget>> keep, std::function<void()> done);
  void finishTransition(const std::shared_ptr<Transition>& transition);
  void updateVisibility();
  [[nodiscard]] bool shouldAnimate(const Route& route) const;

  template <class F>
  void notify(F&& call) {
    const auto observers = _observers;  // an observer may add another
    for (const auto& observer : observers) {
      call(*observer);
    }
  }

  NavigatorKey* _key;
  RouteFactory _factory;
  std::vector<std::shared_ptr<NavigatorObserver>> _observers;
  std::vector<RoutePtr> _routes;
  std::vector<std::shared_ptr<Transition>> _transitions;
  // Frames a running transition still shows (the covered page, a leaving page).
  QList<QPointer<QWidget>> _keepVisible;
};

}  // namespace qorvi::navigator
