#include "navigator/navigator.h"

#include "navigator/navigator_p.h"

#include <QApplication>
#include <QEasingCurve>
#include <QHash>
#include <QPointer>
#include <QPropertyAnimation>
#include <QResizeEvent>
#include <algorithm>
#include <stdexcept>

namespace qorvi::navigator {

struct Navigator::Transition {
  QPointer<QAbstractAnimation> animation;
  QList<QPointer<QWidget>> keep;
  std::function<void()> done;
  bool finished = false;
};

Navigator* NavigatorKey::currentState() const { return static_cast<Navigator*>(_navigator.data()); }

Navigator::Navigator(NavigatorKey* key, QWidget* parent) : QWidget(parent), _key(key) {
  setObjectName(QStringLiteral("navigator"));
  if (_key != nullptr) {
    _key->_navigator = this;
  }
}

Navigator::~Navigator() {
  if (_key != nullptr && _key->_navigator == this) {
    _key->_navigator = nullptr;
  }
  // Transitions end with the widgets; their callbacks would touch a half-gone navigator.
  for (const auto& t : _transitions) {
    t->finished = true;
    if (t->animation) {
      t->animation->disconnect(this);
    }
  }
  _transitions.clear();
  // Whoever waits on a route learns it is gone rather than waiting forever.
  auto routes = std::move(_routes);
  _routes.clear();
  for (auto it = routes.rbegin(); it != routes.rend(); ++it) {
    (*it)->complete(QVariant());
  }
}

Navigator* Navigator::of(const QWidget* widget) {
  for (QWidget* w = widget != nullptr ? widget->parentWidget() : nullptr; w != nullptr; w = w->parentWidget()) {
    if (auto* navigator = qobject_cast<Navigator*>(w)) {
      return navigator;
    }
  }
  return nullptr;
}

namespace {

// Each open dialog's: the widget that had the keyboard when it opened.
QHash<const Route*, QPointer<QWidget>>& focusBeforeDialogs() {
  static QHash<const Route*, QPointer<QWidget>> before;
  return before;
}

// A closing dialog that holds the keyboard gives it back to the widget that
// had it when the dialog opened, before its frame goes: else the window
// passes it on to the next widget of its focus chain.
void handBackFocus(const Route& route, QWidget* frame) {
  const QPointer<QWidget> before = focusBeforeDialogs().take(&route);
  QWidget* focused = QApplication::focusWidget();
  if (before.isNull() || frame == nullptr || focused == nullptr) return;
  if (focused != frame && !frame->isAncestorOf(focused)) return;
  if (before == frame || frame->isAncestorOf(before) || !before->isVisible() || !before->isEnabled()) return;
  before->setFocus(Qt::OtherFocusReason);
}

}  // namespace

void Navigator::setRouteFactory(RouteFactory factory) { _factory = std::move(factory); }

void Navigator::addObserver(std::shared_ptr<NavigatorObserver> observer) {
  if (observer) {
    _observers.push_back(std::move(observer));
  }
}

void Navigator::install(const RoutePtr& route) {
  if (!route || route->isActive()) {
    throw std::logic_error("a route can be on one navigator once");
  }
  if (!route->isPage()) focusBeforeDialogs().insert(route.get(), QApplication::focusWidget());
  route->install(this, this);
  QWidget* frame = route->_frame;
  layoutFrame(frame);
  frame->show();
  frame->raise();
}

void Navigator::layoutFrame(QWidget* frame) {
  if (frame != nullptr) {
    frame->setGeometry(rect());
  }
}

QCoro::Task<QVariant> Navigator::push(RoutePtr route) {
  finishTransitions();
  RoutePtr previous = topRoute();
  install(route);
  _routes.push_back(route);
  animateIn(route, previous);
  updateVisibility();
  notify([&](NavigatorObserver& o) { o.didPush(route, previous); });
  return route->result();
}

QCoro::Task<QVariant> Navigator::pushNamed(const QString& name, RouteArguments arguments) {
  if (!_factory) {
    throw std::logic_error("the navigator has no route factory");
  }
  return push(_factory(RouteSettings{name, std::move(arguments)}));
}

QCoro::Task<QVariant> Navigator::pushReplacement(RoutePtr route, QVariant result) {
  if (_routes.empty()) {
    return push(std::move(route));
  }
  finishTransitions();
  RoutePtr old = _routes.back();
  install(route);
  _routes.back() = route;
  old->_navigator = nullptr;
  focusBeforeDialogs().remove(old.get());
  // The replaced page stays under the incoming one until it has slid in.
  QPointer<QWidget> oldFrame = old->_frame;
  animateIn(route, old, [this, oldFrame] { dropFrame(oldFrame); });
  updateVisibility();
  notify([&](NavigatorObserver& o) { o.didReplace(route, old); });
  old->complete(result);
  return route->result();
}

bool Navigator::pop(QVariant result) {
  if (!canPop()) {
    return false;
  }
  finishTransitions();
  RoutePtr route = _routes.back();
  _routes.pop_back();
  RoutePtr previous = topRoute();
  route->_navigator = nullptr;
  handBackFocus(*route, route->_frame);
  animateOut(route);
  updateVisibility();
  notify([&](NavigatorObserver& o) { o.didPop(route, previous); });
  route->complete(result);
  return true;
}

void Navigator::popUntil(const std::function<bool(const Route&)>& predicate) {
  while (canPop() && !predicate(*_routes.back())) {
    pop();
  }
}

bool Navigator::removeRoute(const RoutePtr& route) {
  auto it = std::find(_routes.begin(), _routes.end(), route);
  if (it == _routes.end() || _routes.size() == 1) {
    return false;
  }
  finishTransitions();
  RoutePtr below = it == _routes.begin() ? nullptr : *std::prev(it);
  _routes.erase(it);
  route->_navigator = nullptr;
  handBackFocus(*route, route->_frame);
  dropFrame(route->_frame);
  updateVisibility();
  notify([&](NavigatorObserver& o) { o.didRemove(route, below); });
  route->complete(QVariant());
  return true;
}

bool Navigator::shouldAnimate(const Route& route) const {
  // Nobody sees a hidden navigator: its stack changes land at once.
  return isVisible() && route.isPage() &&
         (route.transitionBuilder() || route.transitionType() == TransitionType::slideFromRight) &&
         route.transitionDuration().count() > 0;
}

void Navigator::animateIn(const RoutePtr& route, const RoutePtr& covered, std::function<void()> then) {
  if (!shouldAnimate(*route) || !covered) {
    if (then) {
      then();
    }
    return;
  }
  QWidget* frame = route->_frame;
  QList<QPointer<QWidget>> keep{QPointer<QWidget>(covered->_frame)};
  QAbstractAnimation* animation = nullptr;
  if (route->transitionBuilder()) {
    animation = route->transitionBuilder()(frame, true, route->transitionDuration());
  } else {
    auto* slide = new QPropertyAnimation(frame, "pos");
    slide->setStartValue(QPoint(width(), 0));
    slide->setEndValue(QPoint(0, 0));
    slide->setDuration(int(route->transitionDuration().count()));
    slide->setEasingCurve(QEasingCurve::OutCubic);
    frame->move(width(), 0);
    animation = slide;
  }
  QPointer<QWidget> entering(frame);
  runTransition(animation, std::move(keep), [this, entering, then = std::move(then)] {
    layoutFrame(entering);
    if (then) {
      then();
    }
  });
}

void Navigator::animateOut(const RoutePtr& route) {
  QPointer<QWidget> frame = route->_frame;
  if (!frame || !shouldAnimate(*route)) {
    dropFrame(frame);
    return;
  }
  QAbstractAnimation* animation = nullptr;
  if (route->transitionBuilder()) {
    animation = route->transitionBuilder()(frame, false, route->transitionDuration());
  } else {
    auto* slide = new QPropertyAnimation(frame, "pos");
    slide->setStartValue(QPoint(0, 0));
    slide->setEndValue(QPoint(width(), 0));
    slide->setDuration(int(route->transitionDuration().count()));
    slide->setEasingCurve(QEasingCurve::InCubic);
    animation = slide;
  }
  frame->raise();
  runTransition(animation, {frame}, [this, frame] { dropFrame(frame); });
}

void Navigator::dropFrame(QWidget* frame) {
  if (frame == nullptr) {
    return;
  }
  frame->hide();
  // Later: the pop may come from an event handler of this very page.
  frame->deleteLater();
}

void Navigator::runTransition(QAbstractAnimation* animation, QList<QPointer<QWidget>> keep,
                              std::function<void()> done) {
  if (animation == nullptr) {
    // A transition builder that gave nothing: the change lands at once.
    if (done) {
      done();
    }
    return;
  }
  auto transition = std::make_shared<Transition>();
  transition->animation = animation;
  transition->keep = keep;
  transition->done = std::move(done);
  _keepVisible.append(keep);
  _transitions.push_back(transition);
  animation->setParent(this);
  std::weak_ptr<Transition> weak = transition;
  connect(animation, &QAbstractAnimation::finished, this, [this, weak] {
    if (auto t = weak.lock()) {
      finishTransition(t);
    }
  });
  animation->start(QAbstractAnimation::DeleteWhenStopped);
}

void Navigator::finishTransition(const std::shared_ptr<Transition>& transition) {
  if (transition->finished) {
    return;
  }
  transition->finished = true;
  if (QAbstractAnimation* animation = transition->animation) {
    // Its end value is where the widget must be left.
    animation->disconnect(this);
    animation->setCurrentTime(animation->totalDuration());
    animation->stop();
  }
  for (const auto& w : transition->keep) {
    _keepVisible.removeOne(w);
  }
  std::erase(_transitions, transition);
  if (transition->done) {
    transition->done();
  }
  updateVisibility();
}

void Navigator::finishTransitions() {
  const auto running = _transitions;
  for (const auto& t : running) {
    finishTransition(t);
  }
}

void Navigator::updateVisibility() {
  _keepVisible.removeAll(QPointer<QWidget>());
  // Everything from the topmost page up is seen; a dialog leaves its page visible.
  std::size_t firstShown = 0;
  for (std::size_t i = _routes.size(); i-- > 0;) {
    if (_routes[i]->isPage()) {
      firstShown = i;
      break;
    }
  }
  for (std::size_t i = 0; i < _routes.size(); ++i) {
    QWidget* frame = _routes[i]->_frame;
    if (frame == nullptr) {
      continue;
    }
    const bool shown = i >= firstShown || _keepVisible.contains(frame);
    if (frame->isVisibleTo(this) != shown) {
      frame->setVisible(shown);
    }
  }
}

void Navigator::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  finishTransitions();
  for (const auto& route : _routes) {
    layoutFrame(route->_frame);
  }
}

}  // namespace qorvi::navigator
