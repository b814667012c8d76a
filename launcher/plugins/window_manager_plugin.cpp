#include "launcher/plugins/window_manager_plugin.h"

#include "launcher/plugins/plugin_args.h"
#include "launcher/plugins/plugin_channel.h"
#include "plugin_host/method_table.h"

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
      _events(messenger, QStringLiteral("window_manager_events")),
      _geometry(_window) {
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
  if (window() == nullptr) {
    result.error(QStringLiteral("no_window"), QStringLiteral("The engine has no window"));
    return;
  }
  methods().dispatch(*this, call, result);
}

void WindowManagerPlugin::showWindow(const MethodResult& result) {
  QWidget* w = window();
  // Answered once the window is on screen with the geometry it was given.
  _geometry.apply(
      result,
      [this, w] {
        if (w->isMinimized()) {
          setWindowStateFlag(Qt::WindowMinimized, false);
        }
        w->show();
        w->raise();
        w->activateWindow();
      },
      GeometryWait::Until::GeometryAndExposed);
}

void WindowManagerPlugin::resizeWindow(QSize size, const MethodResult& result) {
  QWidget* w = window();
  _geometry.apply(result, [this, w, size] {
    if (_resizable) {
      w->resize(size);
    } else {
      w->setFixedSize(size);
    }
  });
}

void WindowManagerPlugin::centreWindow(const MethodResult& result) {
  QWidget* w = window();
  _geometry.apply(result, [w] {
    QScreen* screen = w->screen() != nullptr ? w->screen() : QGuiApplication::primaryScreen();
    if (screen != nullptr) {
      QRect frame = w->frameGeometry();
      frame.moveCenter(screen->availableGeometry().center());
      w->move(frame.topLeft());
    }
  });
}

// Each part is optional (setPosition gives only x and y), but what is given
// must be valid, and nothing changes unless all of it is.
void WindowManagerPlugin::setBounds(const json& a, const MethodResult& result, bool withSize) {
  QWidget* w = window();
  QPoint pos = w->pos();
  QSize size = w->size();
  bool any = false;
  for (const char* key : {"x", "y", "width", "height"}) {
    const bool isSize = key[0] == 'w' || key[0] == 'h';
    if (args::find(a, key) == nullptr || (isSize && !withSize)) {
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
  _geometry.apply(result, [this, w, pos, size] {
    w->move(pos);
    if (size != w->size()) {
      if (_resizable) {
        w->resize(size);
      } else {
        w->setFixedSize(size);
      }
    }
  });
}

const host::MethodTable<WindowManagerPlugin>& WindowManagerPlugin::methods() {
  using Self = WindowManagerPlugin;
  static const host::MethodTable<Self> table{
      {"ensureInitialized", [](Self&, const json&, const MethodResult& r) { r.success(); }},
      {"waitUntilReadyToShow", [](Self&, const json&, const MethodResult& r) { r.success(); }},
      {"show", [](Self& p, const json&, const MethodResult& r) { p.showWindow(r); }},
      {"focus", [](Self& p, const json&, const MethodResult& r) { p.showWindow(r); }},
      {"restore", [](Self& p, const json&, const MethodResult& r) { p.showWindow(r); }},
      {"hide",
       [](Self& p, const json&, const MethodResult& r) {
         p.window()->hide();
         r.success();
       }},
      {"close",
       [](Self& p, const json&, const MethodResult& r) {
         // The main window turns its close into a hide; App hears "close" first.
         p.window()->close();
         r.success();
       }},
      {"isVisible", [](Self& p, const json&, const MethodResult& r) { r.success(p.window()->isVisible()); }},
      {"isFocused", [](Self& p, const json&, const MethodResult& r) { r.success(p.window()->isActiveWindow()); }},
      {"isMinimized", [](Self& p, const json&, const MethodResult& r) { r.success(p.window()->isMinimized()); }},
      {"minimize",
       [](Self& p, const json&, const MethodResult& r) {
         p.setWindowStateFlag(Qt::WindowMinimized, true);
         r.success();
       }},
      {"isMaximized", [](Self& p, const json&, const MethodResult& r) { r.success(p.window()->isMaximized()); }},
      {"maximize",
       [](Self& p, const json&, const MethodResult& r) {
         p.setWindowStateFlag(Qt::WindowMaximized, true);
         r.success();
       }},
      {"unmaximize",
       [](Self& p, const json&, const MethodResult& r) {
         p.setWindowStateFlag(Qt::WindowMaximized, false);
         r.success();
       }},
      {"isFullScreen", [](Self& p, const json&, const MethodResult& r) { r.success(p.window()->isFullScreen()); }},
      {"setFullScreen",
       [](Self& p, const json& a, const MethodResult& r) {
         auto on = args::boolean(a, "isFullScreen");
         if (!on) {
           return badArgs(r, QStringLiteral("isFullScreen must be a boolean"));
         }
         p.setWindowStateFlag(Qt::WindowFullScreen, *on);
         r.success();
       }},
      {"setTitle",
       [](Self& p, const json& a, const MethodResult& r) {
         auto title = args::string(a, "title");
         if (!title) {
           return badArgs(r, QStringLiteral("title must be a text"));
         }
         p.window()->setWindowTitle(*title);
         r.success();
       }},
      {"getTitle", [](Self& p, const json&, const MethodResult& r) { r.success(args::text(p.window()->windowTitle())); }},
      {"getSize", [](Self& p, const json&, const MethodResult& r) { r.success(args::sizeJson(p.window()->size())); }},
      {"setSize",
       [](Self& p, const json& a, const MethodResult& r) {
         auto width = extent(a, "width");
         auto height = extent(a, "height");
         if (!width || !height || *width == 0 || *height == 0) {
           return badArgs(r, QStringLiteral("width and height must be positive numbers"));
         }
         p.resizeWindow(QSize(*width, *height), r);
       }},
      {"setMinimumSize",
       [](Self& p, const json& a, const MethodResult& r) {
         auto width = extent(a, "width");
         auto height = extent(a, "height");
         if (!width || !height) {
           return badArgs(r, QStringLiteral("width and height must be numbers from 0"));
         }
         p._minimumSize = QSize(*width, *height);
         p._geometry.apply(r, [&p] { p.applySizeLimits(); });
       }},
      {"setMaximumSize",
       [](Self& p, const json& a, const MethodResult& r) {
         auto width = limit(a, "width");
         auto height = limit(a, "height");
         if (!width || !height) {
           return badArgs(r, QStringLiteral("width and height must be numbers"));
         }
         p._maximumSize = QSize(*width, *height);
         p._geometry.apply(r, [&p] { p.applySizeLimits(); });
       }},
      {"isResizable", [](Self& p, const json&, const MethodResult& r) { r.success(p._resizable); }},
      {"setResizable",
       [](Self& p, const json& a, const MethodResult& r) {
         auto on = args::boolean(a, "isResizable");
         if (!on) {
           return badArgs(r, QStringLiteral("isResizable must be a boolean"));
         }
         p._resizable = *on;
         p._geometry.apply(r, [&p] { p.applySizeLimits(); });
       }},
      {"center", [](Self& p, const json&, const MethodResult& r) { p.centreWindow(r); }},
      {"getBounds", [](Self& p, const json&, const MethodResult& r) { r.success(boundsJson(p.window())); }},
      {"getPosition",
       [](Self& p, const json&, const MethodResult& r) {
         const QWidget* w = p.window();
         r.success(json{{"x", double(w->x())}, {"y", double(w->y())}});
       }},
      {"setBounds", [](Self& p, const json& a, const MethodResult& r) { p.setBounds(a, r, true); }},
      {"setPosition", [](Self& p, const json& a, const MethodResult& r) { p.setBounds(a, r, false); }},
      {"startDragging",
       [](Self& p, const json&, const MethodResult& r) {
         if (QWindow* handle = p.window()->windowHandle()) {
           handle->startSystemMove();
         }
         r.success();
       }},
      {"startResizing",
       [](Self& p, const json& a, const MethodResult& r) {
         auto edges = resizeEdges(args::stringOr(a, "resizeEdge"));
         if (!edges) {
           return badArgs(r, QStringLiteral("unknown resizeEdge"));
         }
         if (QWindow* handle = p.window()->windowHandle()) {
           handle->startSystemResize(*edges);
         }
         r.success();
       }},
      {"isAlwaysOnTop",
       [](Self& p, const json&, const MethodResult& r) {
         r.success(p.window()->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
       }},
      {"setAlwaysOnTop",
       [](Self& p, const json& a, const MethodResult& r) {
         auto on = args::boolean(a, "isAlwaysOnTop");
         if (!on) {
           return badArgs(r, QStringLiteral("isAlwaysOnTop must be a boolean"));
         }
         p.setWindowFlag(Qt::WindowStaysOnTopHint, *on);
         r.success();
       }},
      {"setAsFrameless",
       [](Self& p, const json&, const MethodResult& r) {
         p.setWindowFlag(Qt::FramelessWindowHint, true);
         r.success();
       }},
      {"setTitleBarStyle",
       [](Self& p, const json& a, const MethodResult& r) {
         const QString style = args::stringOr(a, "titleBarStyle");
         if (style != u"hidden" && style != u"normal") {
           return badArgs(r, QStringLiteral("titleBarStyle must be hidden or normal"));
         }
         p.setWindowFlag(Qt::FramelessWindowHint, style == u"hidden");
         r.success();
       }},
      {"getOpacity", [](Self& p, const json&, const MethodResult& r) { r.success(p.window()->windowOpacity()); }},
      {"setOpacity",
       [](Self& p, const json& a, const MethodResult& r) {
         auto opacity = args::number(a, "opacity");
         if (!opacity || *opacity < 0 || *opacity > 1) {
           return badArgs(r, QStringLiteral("opacity must be a number from 0 to 1"));
         }
         p.window()->setWindowOpacity(*opacity);
         r.success();
       }},
  };
  return table;
}

}  // namespace qorvi::launcher
