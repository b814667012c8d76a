// Dialogs are routes in the modal layer of a window's navigator: showing one
// pushes a dialog route and gives a task that yields the value the dialog is
// popped with (nothing when it is closed without one). No nested event loop.
#pragma once

#include "navigator/route.h"

#include <QColor>
#include <QCoro/QCoroTask>
#include <QString>
#include <QVariant>
#include <functional>
#include <memory>
#include <optional>

class QWidget;

namespace qorvi::navigator {
class Navigator;
}

namespace qorvi::ui {

// A dialog's handle on its own route: closes it with a result.
class DialogContext final {
public:
  DialogContext() = default;
  explicit DialogContext(std::weak_ptr<navigator::Route> route) : _route(std::move(route)) {}

  // The dialog route `widget` sits in (the dialog route whose widget is it or
  // holds it); none for a widget on a page.
  [[nodiscard]] static DialogContext of(const QWidget* widget);

  // Still on its navigator's stack.
  [[nodiscard]] bool isActive() const;
  [[nodiscard]] std::shared_ptr<navigator::Route> route() const { return _route.lock(); }
  // Takes the dialog off with `result`; a route that is not on top (another
  // dialog opened above it) is taken out and yields nothing. False when it was
  // no longer there.
  bool pop(QVariant result = {}) const;

private:
  std::weak_ptr<navigator::Route> _route;
};

struct ShowDialogOptions {
  // A click on the barrier outside the dialog closes it with no value.
  bool barrierDismissible = false;
  // Unset: the navigator's default shade.
  std::optional<QColor> barrierColor;
  // The window's root navigator (what dialogs use unless told otherwise), or
  // the nearest one above the context.
  bool useRootNavigator = true;
  QString name;
};

// Makes the dialog widget as a child of `parent`.
using DialogBuilder = std::function<QWidget*(QWidget* parent, DialogContext dialog)>;

// The outermost navigator above `context`; with no context (or one outside
// any navigator) the window's root navigator.
[[nodiscard]] navigator::Navigator* rootNavigatorOf(const QWidget* context);

// How to find the window's root navigator when a context has none above it.
// The navigator belongs to the application's root, which installs the lookup
// at start-up; until then such a context has no navigator.
void setWindowNavigatorLookup(std::function<navigator::Navigator*()> lookup);

// Shows the dialog over the navigator of `context` and yields what it is
// popped with. With no navigator to show it on, it yields nothing at once.
QCoro::Task<QVariant> showDialog(const QWidget* context, DialogBuilder builder, ShowDialogOptions options = {});

}  // namespace qorvi::ui
