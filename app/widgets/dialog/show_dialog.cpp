#include "app/widgets/dialog/show_dialog.h"

#include "app_core/log/qorv_log.h"
#include "navigator/navigator.h"

#include <QHash>
#include <QWidget>

namespace qorvi::ui {

namespace {

std::function<navigator::Navigator*()>& windowNavigatorLookup() {
  static std::function<navigator::Navigator*()> lookup;
  return lookup;
}

// The dialogs showDialog waits for, with the value each was closed with while
// another route lay over it: the navigator takes such a route out without
// a value, and the caller must still hear it.
QHash<const navigator::Route*, QVariant>& awaitedDialogs() {
  static QHash<const navigator::Route*, QVariant> dialogs;
  return dialogs;
}

}  // namespace

void setWindowNavigatorLookup(std::function<navigator::Navigator*()> lookup) {
  windowNavigatorLookup() = std::move(lookup);
}

DialogContext DialogContext::of(const QWidget* widget) {
  for (const QWidget* w = widget; w != nullptr; w = w->parentWidget()) {
    navigator::Navigator* nav = navigator::Navigator::of(w);
    if (nav == nullptr) break;
    for (const auto& route : nav->routes()) {
      // Only a dialog route: a dialog shown inside a page never closes the page.
      if (route->isPage()) continue;
      const QWidget* shown = route->widget();
      if (shown != nullptr && (shown == widget || shown->isAncestorOf(widget))) return DialogContext(route);
    }
    // Inside a nested navigator that is itself in a dialog: look further out.
    w = nav;
  }
  return DialogContext();
}

bool DialogContext::isActive() const {
  const auto route = _route.lock();
  return route && route->isActive();
}

bool DialogContext::pop(QVariant result) const {
  const auto route = _route.lock();
  if (!route || !route->isActive()) return false;
  navigator::Navigator* nav = route->navigator();
  if (route->isCurrent()) return nav->pop(std::move(result));
  const auto awaited = awaitedDialogs().find(route.get());
  if (awaited != awaitedDialogs().end()) *awaited = std::move(result);
  return nav->removeRoute(route);
}

navigator::Navigator* rootNavigatorOf(const QWidget* context) {
  navigator::Navigator* outermost = nullptr;
  for (navigator::Navigator* nav = navigator::Navigator::of(context); nav != nullptr;
       nav = navigator::Navigator::of(nav)) {
    outermost = nav;
  }
  if (context != nullptr && qobject_cast<const navigator::Navigator*>(context) != nullptr && outermost == nullptr) {
    outermost = const_cast<navigator::Navigator*>(qobject_cast<const navigator::Navigator*>(context));
  }
  if (outermost == nullptr && windowNavigatorLookup()) {
    outermost = windowNavigatorLookup()();
  }
  return outermost;
}

QCoro::Task<QVariant> showDialog(const QWidget* context, DialogBuilder builder, ShowDialogOptions options) {
  navigator::Navigator* nav = options.useRootNavigator ? rootNavigatorOf(context) : navigator::Navigator::of(context);
  if (nav == nullptr && !options.useRootNavigator) nav = rootNavigatorOf(context);
  if (nav == nullptr) {
    app_core::QORVLog::warning(QStringLiteral("showDialog: no navigator to show the dialog on"));
    co_return QVariant();
  }
  // The builder learns its own route, made just before it runs.
  auto self = std::make_shared<std::weak_ptr<navigator::Route>>();
  auto route = navigator::Route::dialog(
      navigator::RouteSettings{options.name, {}},
      [self, builder = std::move(builder)](QWidget* parent, const navigator::RouteSettings&) -> QWidget* {
        return builder ? builder(parent, DialogContext(*self)) : nullptr;
      },
      navigator::DialogOptions{.barrierDismissible = options.barrierDismissible, .barrierColor = options.barrierColor});
  *self = route;
  const navigator::Route* key = route.get();
  awaitedDialogs().insert(key, QVariant());
  QVariant value = co_await nav->push(std::move(route));
  if (const auto awaited = awaitedDialogs().find(key); awaited != awaitedDialogs().end()) {
    if (!value.isValid()) value = *awaited;
    awaitedDialogs().erase(awaited);
  }
  co_return value;
}

}  // namespace qorvi::ui
