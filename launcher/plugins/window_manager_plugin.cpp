#include "launcher/plugins/window_manager_plugin.h"

#include "launcher/plugins/plugin_args.h"
#include "launcher/plugins/plugin_channel.h"

#include <QEvent>
#include <QGuiApplication>
#include <QHash>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <QWindowStateChangeEvent>
#include <algorithm>

namespace qorvi::launcher {

namespace {

using host::json;
using host::MethodResult;

// Far beyond any desktop, small enough that no sum of them overflows an int.
constexpr double kMaxOffset = 1'000'000;

json boundsJson(const QWidget* w) {
  return json{{"x", double(w->x())},
              {"y", double(w->y())},
              {"width", double(w->width())},
              {"height", double(w->height())}};
}

// A size given by App: a finite number from 0 up to the largest widget size.
std::optional<int> extent(const json& arguments, const char* key) {
  auto v = args::number(arguments, key);
  if (!v || *v < 0 || *v > QWIDGETSIZE_MAX) {
    return std::nullopt;
  }
  return qRound(*v);
}

std::optional<int> offset(const json& arguments, const char* key) {
  auto v = args::number(arguments, key);
  if (!v || *v < -kMaxOffset || *v > kMaxOffset) {
    return std::nullopt;
  }
  return qRound(*v);
}

// A maximum size: zero, a negative number or anything beyond the largest
// widget size lifts the limit.
std::optional<int> limit(const json& arguments, const char* key) {
  auto v = args::number(arguments, key);
  if (!v) {
    return std::nullopt;
  }
  if (*v <= 0 || *v >= QWIDGETSIZE_MAX) {
    return QWIDGETSIZE_MAX;
  }
  return std::max(1, qRound(*v));
}

std::optional<Qt::Edges> resizeEdges(const QString& name) {
  static const QHash<QString, Qt::Edges> edges{
      {QStringLiteral("top"), Qt::TopEdge},
      {QStringLiteral("bottom"), Qt::BottomEdge},
      {QStringLiteral("left"), Qt::LeftEdge},
      {QStringLiteral("right"), Qt::RightEdge},
      {QStringLiteral("topLeft"), Qt::TopEdge | Qt::LeftEdge},
      {QStringLiteral("topRight"), Qt::TopEdge | Qt::RightEdge},
      {QStringLiteral("bottomLeft"), Qt::BottomEdge | Qt::LeftEdge},
      {QStringLiteral("bottomRight"), Qt::BottomEdge | Qt::RightEdge},
  };
  auto it = edges.constFind(name);
  if (it == edges.constEnd()) {
    return std::nullopt;
  }
  return *it;
}

void badArgs(const MethodResult& result, const QString& message) {
  result.error(QStringLiteral("bad_args"), message);
}

}  // namespace

void WindowManagerPlugin::registerWithRegistrar(host::PluginRegistrar* registrar) {
  auto plugin = std::make_shared<WindowManagerPlugin>(registrar->view(), registrar->messenger());
  bindChannel(registrar, QStringLiteral("window_manager"), plugin);
}

WindowManagerPlugin::WindowManagerPlugin(QWidget* view, host::BinaryMessenger& messenger)
    : _view(view),
      _window(view != nullptr ? view->window() : nullptr),
      _events(messenger, QStringLiteral("window_manager_events")) {
  if (_window != nullptr) {
    _minimumSize = _window->minimumSize();
    _maximumSize = _window->maximumSize();
    _window->installEventFilter(this);
  }
}

WindowManagerPlugin::~WindowManagerPlugin() {
  if (_window != nullptr) {
    _window->removeEventFilter(this);
  }
}

QWidget* WindowManagerPlugin::window() const { return _window.data(); }

void WindowManagerPlugin::sendEvent(const char* name) {
  _events.invokeMethod(QStringLiteral("onEvent"), json{{"eventName", name}}, {});
}

bool WindowManagerPlugin::eventFilter(QObject* watched, QEvent* event) {
  if (watched != _window || _quiet) {
    return false;
  }
  switch (event->type()) {
  case QEvent::WindowActivate:
    sendEvent("focus");
    break;
  case QEvent::WindowDeactivate:
    sendEvent("blur");
    break;
  case QEvent::Resize:
    sendEvent("resize");
    break;
  case QEvent::Move:
    sendEvent("move");
    break;
  case QEvent::Close:
    sendEvent("close");
    break;
  // Spontaneous show and hide come with minimising and restoring, which are
  // reported as such.
  case QEvent::Show:
    if (!event->spontaneous()) {
      sendEvent("show");
    }
    break;
  case QEvent::Hide:
    if (!event->spontaneous()) {
      sendEvent("hide");
    }
    break;
  case QEvent::WindowStateChange: {
    const Qt::WindowStates before = static_cast<QWindowStateChangeEvent*>(event)->oldState();
    const Qt::WindowStates now = _window->windowState();
    auto changed = [&](Qt::WindowState s) { return before.testFlag(s) != now.testFlag(s); };
    if (changed(Qt::WindowMinimized)) {
      sendEvent(now.testFlag(Qt::WindowMinimized) ? "minimize" : "restore");
    }
    if (changed(Qt::WindowMaximized)) {
      sendEvent(now.testFlag(Qt::WindowMaximized) ? "maximize" : "unmaximize");
    }
    if (changed(Qt::WindowFullScreen)) {
      sendEvent(now.testFlag(Qt::WindowFullScreen) ? "enter-full-screen" : "leave-full-screen");
    }
    break;
  }
  default:
    break;
  }
  return false;
}

void WindowManagerPlugin::applySizeLimits() {
  QWidget* w = window();
  if (_resizable) {
    w->setMinimumSize(_minimumSize);
    w->setMaximumSize(_maximumSize);
  } else {
    w->setFixedSize(w->size());
  }
}

void WindowManagerPlugin::setWindowFlag(Qt::WindowType flag, bool on) {
  QWidget* w = window();
  if (w->windowFlags().testFlag(flag) == on) {
    return;
  }
  // Changing a flag hides the window; show it again as it was.
  const bool wasVisible = w->isVisible();
  _quiet = true;
  w->setWindowFlag(flag, on);
  if (wasVisible) {
    w->show();
  }
  _quiet = false;
}

void WindowManagerPlugin::setWindowStateFlag(Qt::WindowState state, bool on) {
  QWidget* w = window();
  Qt::WindowStates states = w->windowState();
  states.setFlag(state, on);
  if (on && state != Qt::WindowMinimized) {
    states.setFlag(Qt::WindowMinimized, false);
  }
  w->setWindowState(states);
}

void WindowManagerPlugin::handleMethodCall(const host::MethodCall& call, const host::MethodResult& result) {
  QWidget* w = window();
  if (w == nullptr) {
    result.error(QStringLiteral("no_window"), QStringLiteral("The engine has no window"));
    return;
  }
  const QString& m = call.method;
  const json& a = call.arguments;

  if (m == u"ensureInitialized" || m == u"waitUntilReadyToShow") {
    result.success();
  } else if (m == u"show" || m == u"focus" || m == u"restore") {
    if (w->isMinimized()) {
      setWindowStateFlag(Qt::WindowMinimized, false);
    }
    w->show();
    w->raise();
    w->activateWindow();
    result.success();
  } else if (m == u"hide") {
    w->hide();
    result.success();
  } else if (m == u"close") {
    // The main window turns its close into a hide; App hears "close" first.
    w->close();
    result.success();
  } else if (m == u"isVisible") {
    result.success(w->isVisible());
  } else if (m == u"isFocused") {
    result.success(w->isActiveWindow());
  } else if (m == u"isMinimized") {
    result.success(w->isMinimized());
  } else if (m == u"minimize") {
    setWindowStateFlag(Qt::WindowMinimized, true);
    result.success();
  } else if (m == u"isMaximized") {
    result.success(w->isMaximized());
  } else if (m == u"maximize") {
    setWindowStateFlag(Qt::WindowMaximized, true);
    result.success();
  } else if (m == u"unmaximize") {
    setWindowStateFlag(Qt::WindowMaximized, false);
    result.success();
  } else if (m == u"isFullScreen") {
    result.success(w->isFullScreen());
  } else if (m == u"setFullScreen") {
    auto on = args::boolean(a, "isFullScreen");
    if (!on) {
      return badArgs(result, QStringLiteral("isFullScreen must be a boolean"));
    }
    setWindowStateFlag(Qt::WindowFullScreen, *on);
    result.success();
  } else if (m == u"setTitle") {
    auto title = args::string(a, "title");
    if (!title) {
      return badArgs(result, QStringLiteral("title must be a text"));
    }
    w->setWindowTitle(*title);
    result.success();
  } else if (m == u"getTitle") {
    result.success(args::text(w->windowTitle()));
  } else if (m == u"getSize") {
    result.success(args::sizeJson(w->size()));
  } else if (m == u"setSize") {
    auto width = extent(a, "width");
    auto height = extent(a, "height");
    if (!width || !height || *width == 0 || *height == 0) {
      return badArgs(result, QStringLiteral("width and height must be positive numbers"));
    }
    if (_resizable) {
      w->resize(*width, *height);
    } else {
      w->setFixedSize(*width, *height);
    }
    result.success();
  } else if (m == u"setMinimumSize") {
    auto width = extent(a, "width");
    auto height = extent(a, "height");
    if (!width || !height) {
      return badArgs(result, QStringLiteral("width and height must be numbers from 0"));
    }
    _minimumSize = QSize(*width, *height);
    applySizeLimits();
    result.success();
  } else if (m == u"setMaximumSize") {
    auto width = limit(a, "width");
    auto height = limit(a, "height");
    if (!width || !height) {
      return badArgs(result, QStringLiteral("width and height must be numbers"));
    }
    _maximumSize = QSize(*width, *height);
    applySizeLimits();
    result.success();
  } else if (m == u"isResizable") {
    result.success(_resizable);
  } else if (m == u"setResizable") {
    auto on = args::boolean(a, "isResizable");
    if (!on) {
      return badArgs(result, QStringLiteral("isResizable must be a boolean"));
    }
    _resizable = *on;
    applySizeLimits();
    result.success();
  } else if (m == u"center") {
    QScreen* screen = w->screen() != nullptr ? w->screen() : QGuiApplication::primaryScreen();
    if (screen != nullptr) {
      QRect frame = w->frameGeometry();
      frame.moveCenter(screen->availableGeometry().center());
      w->move(frame.topLeft());
    }
    result.success();
  } else if (m == u"getBounds") {
    result.success(boundsJson(w));
  } else if (m == u"getPosition") {
    result.success(json{{"x", double(w->x())}, {"y", double(w->y())}});
  } else if (m == u"setBounds" || m == u"setPosition") {
    // Each part is optional (setPosition gives only x and y), but what is given
    // must be valid, and nothing changes unless all of it is.
    const bool bounds = m == u"setBounds";
    QPoint pos = w->pos();
    QSize size = w->size();
    bool any = false;
    for (const char* key : {"x", "y", "width", "height"}) {
      const bool isSize = key[0] == 'w' || key[0] == 'h';
      if (args::find(a, key) == nullptr || (isSize && !bounds)) {
        continue;
      }
      auto v = isSize ? extent(a, key) : offset(a, key);
      if (!v || (isSize && *v == 0)) {
        return badArgs(result, QStringLiteral("%1 is out of range").arg(QLatin1String(key)));
      }
      any = true;
      switch (key[0]) {
      case 'x': pos.setX(*v); break;
      case 'y': pos.setY(*v); break;
      case 'w': size.setWidth(*v); break;
      default: size.setHeight(*v); break;
      }
    }
    if (!any) {
      return badArgs(result, QStringLiteral("no position or size given"));
    }
    w->move(pos);
    if (size != w->size()) {
      if (_resizable) {
        w->resize(size);
      } else {
        w->setFixedSize(size);
      }
    }
    result.success();
  } else if (m == u"startDragging") {
    if (QWindow* handle = w->windowHandle()) {
      handle->startSystemMove();
    }
    result.success();
  } else if (m == u"startResizing") {
    auto edges = resizeEdges(args::stringOr(a, "resizeEdge"));
    if (!edges) {
      return badArgs(result, QStringLiteral("unknown resizeEdge"));
    }
    if (QWindow* handle = w->windowHandle()) {
      handle->startSystemResize(*edges);
    }
    result.success();
  } else if (m == u"isAlwaysOnTop") {
    result.success(w->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
  } else if (m == u"setAlwaysOnTop") {
    auto on = args::boolean(a, "isAlwaysOnTop");
    if (!on) {
      return badArgs(result, QStringLiteral("isAlwaysOnTop must be a boolean"));
    }
    setWindowFlag(Qt::WindowStaysOnTopHint, *on);
    result.success();
  } else if (m == u"setAsFrameless") {
    setWindowFlag(Qt::FramelessWindowHint, true);
    result.success();
  } else if (m == u"setTitleBarStyle") {
    const QString style = args::stringOr(a, "titleBarStyle");
    if (style != u"hidden" && style != u"normal") {
      return badArgs(result, QStringLiteral("titleBarStyle must be hidden or normal"));
    }
    setWindowFlag(Qt::FramelessWindowHint, style == u"hidden");
    result.success();
  } else if (m == u"getOpacity") {
    result.success(w->windowOpacity());
  } else if (m == u"setOpacity") {
    auto opacity = args::number(a, "opacity");
    if (!opacity || *opacity < 0 || *opacity > 1) {
      return badArgs(result, QStringLiteral("opacity must be a number from 0 to 1"));
    }
    w->setWindowOpacity(*opacity);
    result.success();
  } else {
    result.notImplemented();
  }
}

}  // namespace qorvi::launcher
