// One entry of a navigator's stack: a page (fills the navigator, covers what
// lies below) or a dialog (a barrier over the pages with the dialog widget in
// the middle). A route is built when it is placed on a navigator and yields
// the value it is popped with.
#pragma once

#include "async/completer.h"
#include "navigator/page_state_store.h"
#include "navigator/route_arguments.h"

#include <QColor>
#include <QCoro/QCoroTask>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <QWidget>
#include <chrono>
#include <functional>
#include <optional>
#include <memory>

class QAbstractAnimation;

namespace qorvi::navigator {

class Navigator;
class Route;
using RoutePtr = std::shared_ptr<Route>;

enum class TransitionType {
  // The page slides in from the right edge (and out to it when popped).
  slideFromRight,
  // The page is shown at once.
  none,
};

inline constexpr std::chrono::milliseconds kDefaultTransitionDuration{250};

// A custom transition: the animation that brings `page` in (entering) or takes
// it out. The navigator takes ownership, runs it and, when it ends, leaves the
// page at its place (entering) or drops it (leaving).
using TransitionBuilder =
    std::function<QAbstractAnimation*(QWidget* page, bool entering, std::chrono::milliseconds duration)>;

struct RouteSettings {
  QString name;
  RouteArguments arguments;
};

// Makes the route's widget as a child of `parent`. What it throws is reported
// to the error guard and logged, and the navigator's error page stands in for
// the widget.
using RouteBuilder = std::function<QWidget*(QWidget* parent, const RouteSettings& settings)>;

// Makes a route for a name, as a navigator's pushNamed asks for one.
using RouteFactory = std::function<RoutePtr(const RouteSettings& settings)>;

// The text the error page shows. The window's catalogue supplies it (bound at
// start-up); the failure's own words never reach the user, only the log and
// the error report.
void setFailedPageText(std::function<QString()> text);
[[nodiscard]] QString failedPageText();

enum class RouteKind { page, dialog };

struct DialogOptions {
  // A click on the barrier outside the dialog pops it with no value.
  bool barrierDismissible = false;
  // The shade over the pages; unset: the palette's shadow, partly transparent.
  std::optional<QColor> barrierColor;
};

class Route final : public std::enable_shared_from_this<Route> {
public:
  [[nodiscard]] static RoutePtr page(RouteSettings settings, RouteBuilder builder,
                                     TransitionType transition = TransitionType::slideFromRight,
                                     TransitionBuilder transitionBuilder = {},
                                     std::chrono::milliseconds duration = kDefaultTransitionDuration);
  [[nodiscard]] static RoutePtr dialog(RouteSettings settings, RouteBuilder builder, DialogOptions options = {});

  ~Route();
  Route(const Route&) = delete;
  Route& operator=(const Route&) = delete;

  [[nodiscard]] const RouteSettings& settings() const { return _settings; }
  [[nodiscard]] const QString& name() const { return _settings.name; }
  [[nodiscard]] RouteKind kind() const { return _kind; }
  [[nodiscard]] bool isPage() const { return _kind == RouteKind::page; }
  [[nodiscard]] TransitionType transitionType() const { return _transition; }
  [[nodiscard]] const TransitionBuilder& transitionBuilder() const { return _transitionBuilder; }
  [[nodiscard]] std::chrono::milliseconds transitionDuration() const { return _duration; }
  [[nodiscard]] const DialogOptions& dialogOptions() const { return _dialog; }

  // On a navigator's stack (a page's work after an await checks this).
  [[nodiscard]] bool isActive() const { return _navigator != nullptr; }
  // The top route of its navigator.
  [[nodiscard]] bool isCurrent() const;
  [[nodiscard]] Navigator* navigator() const { return _navigator; }
  // The built page or dialog widget; null before the route is placed and once it has left.
  [[nodiscard]] QWidget* widget() const { return _content.data(); }
  // Whether building failed and the error page stands in.
  [[nodiscard]] bool failedToBuild() const { return _failed; }

  // What the page's parts keep across their rebuilds.
  [[nodiscard]] PageStateStore& pageState() { return _pageState; }
  // The route whose page or dialog holds `widget` (in the nearest navigator
  // above it), or null.
  [[nodiscard]] static Route* of(const QWidget* widget);

  // The value the route is popped with; nothing when it is removed or replaced
  // without one.
  [[nodiscard]] async::SharedFuture<QVariant> popped() const { return _result.future(); }
  [[nodiscard]] QCoro::Task<QVariant> result() const { return _result.future().task(); }

private:
  friend class Navigator;
  Route(RouteKind kind, RouteSettings settings, RouteBuilder builder);

  // Builds the widget into `host`; the frame is what the navigator places.
  void install(Navigator* navigator, QWidget* host);
  void complete(const QVariant& value);
  void logFailure(const QString& detail) const;

  RouteKind _kind;
  RouteSettings _settings;
  RouteBuilder _builder;
  TransitionType _transition = TransitionType::none;
  TransitionBuilder _transitionBuilder;
  std::chrono::milliseconds _duration = kDefaultTransitionDuration;
  DialogOptions _dialog;

  Navigator* _navigator = nullptr;
  QPointer<QWidget> _frame;    // the page itself, or the dialog's barrier
  QPointer<QWidget> _content;  // the page, or the dialog widget
  bool _failed = false;
  async::Completer<QVariant> _result;
  PageStateStore _pageState;
};

}  // namespace qorvi::navigator
