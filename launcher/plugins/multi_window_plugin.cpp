#include "launcher/plugins/multi_window_plugin.h"

#include "launcher/plugins/plugin_args.h"
#include "launcher/plugins/x11_size_hints.h"
#include "plugin_host/method_channel.h"
#include "plugin_host/method_table.h"
#include "plugin_host/plugin_registry.h"
#include "window_channel/window_endpoint.h"
#include "window_channel/window_hub.h"

#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <limits>

namespace qorvi::launcher {

namespace {

using host::json;
using host::MethodCall;
using host::MethodReply;
using host::MethodResult;

// The channels' names and the names of what this side sends on them; the
// methods App calls are the names of the tables below.
const QString kMultiWindow = QStringLiteral("multi_window");
const QString kMultiWindowEvents = QStringLiteral("multi_window_events");
const QString kOnCall = QStringLiteral("onCall");
const QString kOnEvent = QStringLiteral("onEvent");
const QString kOnWindowReady = QStringLiteral("onWindowReady");
const QString kOnWindowGone = QStringLiteral("onWindowGone");
// The first spare sub-window process starts this long after the main
// window's engine, once a signed-in start-up has had the machine to itself.
constexpr int kFirstSpareDelayMs = 5000;

struct Hooks {
  MultiWindowPlugin::WindowCreatedHook created = nullptr;
  MultiWindowPlugin::WindowDestroyedHook destroyed = nullptr;
};

Hooks& hooks() {
  static Hooks h;
  return h;
}

QString& programSlot() {
  static QString program;
  return program;
}

QPointer<wc::WindowHub>& hubSlot() {
  static QPointer<wc::WindowHub> hub;
  return hub;
}

// A window id: any integer, or a real with an integral value, within 64 bits.
std::optional<qint64> windowIdArgument(const json& arguments) {
  const json* v = args::find(arguments, "windowId");
  if (v == nullptr) {
    return std::nullopt;
  }
  if (v->is_number_unsigned()) {
    const auto u = v->get<std::uint64_t>();
    return u <= static_cast<std::uint64_t>(std::numeric_limits<qint64>::max()) ? std::optional<qint64>(qint64(u))
                                                                               : std::nullopt;
  }
  if (v->is_number_integer()) {
    return v->get<qint64>();
  }
  if (v->is_number_float()) {
    const double d = v->get<double>();
    // 2^63 is the first real past the range; it and the rest do not fit.
    if (std::isfinite(d) && std::trunc(d) == d && d >= -9223372036854775808.0 && d < 9223372036854775808.0) {
      return static_cast<qint64>(d);
    }
  }
  return std::nullopt;
}

json windowIdList(const QList<qint64>& ids) {
  json list = json::array();
  for (qint64 id : ids) {
    list.push_back(id);
  }
  return list;
}

json windowOp(const QString& name, const json& arguments) {
  json op = arguments.is_object() ? arguments : json::object();
  op.erase("windowId");
  op["op"] = name.toStdString();
  return op;
}

// What a window call or event carries: the bytes App attached, passed on as
// they are; a caller that sent plain JSON under `key` has it encoded here.
wc::Payload windowPayloadOf(const MethodCall& call, const char* key) {
  if (!call.payload.isEmpty()) {
    return wc::Payload(call.payload);
  }
  const json* given = args::find(call.arguments, key);
  return wc::Payload::encode(given != nullptr ? *given : json());
}

// The answer of a window call, in the form its caller asked in.
void answerWindowCall(const MethodResult& result, const wc::PayloadResult& answer, bool attached) {
  if (!answer.ok()) {
    result.error(wc::callErrorName(answer.error), answer.message);
  } else if (attached) {
    result.successPayload(answer.value.bytes());
  } else if (wc::CallResult decoded = answer.decode(); decoded.ok()) {
    result.success(std::move(decoded.value));
  } else {
    result.error(wc::callErrorName(decoded.error), decoded.message);
  }
}

// Calls and events arriving for this engine go to App on the events channel,
// their payloads attached undecoded.
struct EventSink {
  std::shared_ptr<host::MethodChannel> events;

  void onCall(qint64 from, wc::Payload payload, const wc::Responder& responder) const {
    json args = json::object();
    args["from"] = from;
    QByteArray bytes = std::move(payload).bytes();
    events->invokeMethod(kOnCall, std::move(args), std::move(bytes), [responder](const MethodReply& reply) {
      if (reply.isSuccess() && !reply.payload.isEmpty()) {
        responder.replyPayload(wc::Payload(reply.payload));
      } else if (reply.isSuccess()) {
        responder.reply(reply.value);
      } else if (reply.kind == MethodReply::Kind::Error) {
        const wc::CallError error = wc::callErrorFromName(reply.code).value_or(wc::CallError::HandlerError);
        responder.answer(wc::PayloadResult::failure(error, reply.message.isEmpty() ? reply.code : reply.message));
      } else {
        responder.fail(QStringLiteral("no handler for window calls in this window"));
      }
    });
  }

  void onEvent(qint64 from, wc::Payload event) const {
    json args = json::object();
    args["from"] = from;
    events->invokeMethod(kOnEvent, std::move(args), std::move(event).bytes(), {});
  }

  void notify(const QString& method, json args) const { events->invokeMethod(method, std::move(args), {}); }

  void notifyGone(qint64 id, const QString& reason) const {
    json args = json::object();
    args["windowId"] = id;
    args["reason"] = reason.toStdString();
    notify(kOnWindowGone, std::move(args));
  }
};

// Routing both kinds of engine share: `Side::router()` is the hub or the endpoint.
template <typename Side>
void routeCall(Side& side, const MethodCall& call, const MethodResult& result) {
  const std::optional<qint64> target = windowIdArgument(call.arguments);
  if (!target) {
    result.error(QStringLiteral("bad_args"), QStringLiteral("windowId is required"));
    return;
  }
  const bool attached = !call.payload.isEmpty();
  // Optional "timeoutMs": 0 waits as long as the target lives.
  int timeoutMs = wc::kDefaultCallTimeoutMs;
  if (const json* t = args::find(call.arguments, "timeoutMs"); t != nullptr && t->is_number_integer()) {
    timeoutMs = static_cast<int>(std::clamp<qint64>(t->get<qint64>(), 0, std::numeric_limits<int>::max()));
  }
  side.router()->call(
      *target, windowPayloadOf(call, "payload"),
      [result, attached](wc::PayloadResult answer) { answerWindowCall(result, answer, attached); }, timeoutMs);
}

template <typename Side>
void routeEvent(Side& side, const MethodCall& call, const MethodResult& result) {
  const std::optional<qint64> target = windowIdArgument(call.arguments);
  result.success(target.has_value() && side.router()->sendEvent(*target, windowPayloadOf(call, "event")));
}

template <typename Side>
void routeBroadcast(Side& side, const MethodCall& call, const MethodResult& result) {
  result.success(side.router()->broadcast(windowPayloadOf(call, "event")));
}

// The main window's engine: windows created, listed and moved through the hub.
struct MainWindowSide {
  QPointer<wc::WindowHub> hub;

  [[nodiscard]] wc::WindowHub* router() const { return hub.data(); }

  void createWindow(const json& a, const MethodResult& result) {
    json description = json::object();
    if (const json* given = args::find(a, "arguments")) {
      if (given->is_object()) {
        description = *given;
      } else if (given->is_string()) {
        description = json::parse(given->get<std::string>(), nullptr, false);
        if (description.is_discarded()) {
          result.error(QStringLiteral("bad_args"), QStringLiteral("arguments is not a JSON object"));
          return;
        }
      }
    }
    result.success(hub->createWindow(description));
  }

  void close(const json& a, const MethodResult& result) {
    result.success(hub->close(windowIdArgument(a).value_or(-1)));
  }

  // "show", "hide", "focus", "center", "setFrame", "setSize", "setTitle" and "control".
  void operate(const MethodCall& call, const MethodResult& result) {
    const std::optional<qint64> id = windowIdArgument(call.arguments);
    if (!id) {
      result.error(QStringLiteral("bad_args"), QStringLiteral("windowId is required"));
      return;
    }
    if (call.method == QLatin1String("control")) {
      const json* op = args::find(call.arguments, "op");
      result.success(hub->control(*id, op != nullptr ? *op : json::object()));
      return;
    }
    result.success(hub->control(*id, windowOp(call.method, call.arguments)));
  }

  static const host::MethodTable<MainWindowSide>& table() {
    static const host::MethodTable<MainWindowSide> methods{
        {"invokeMethod", &routeCall<MainWindowSide>},
        {"sendEvent", &routeEvent<MainWindowSide>},
        {"broadcast", &routeBroadcast<MainWindowSide>},
        {"createWindow", &MainWindowSide::createWindow},
        {"getAllSubWindowIds",
         [](MainWindowSide& s, const json&, const MethodResult& r) { r.success(windowIdList(s.hub->windowIds())); }},
        {"windowId", [](MainWindowSide&, const json&, const MethodResult& r) { r.success(wc::kMainWindowId); }},
        {"description", [](MainWindowSide&, const json&, const MethodResult& r) { r.success(json::object()); }},
        {"anyVisible", [](MainWindowSide& s, const json&, const MethodResult& r) { r.success(s.hub->anyVisible()); }},
        {"hideAll",
         [](MainWindowSide& s, const json&, const MethodResult& r) {
           s.hub->hideAll();
           r.success();
         }},
        {"showAll",
         [](MainWindowSide& s, const json&, const MethodResult& r) {
           s.hub->showAll();
           r.success();
         }},
        {"close", &MainWindowSide::close},
        {"show", &MainWindowSide::operate},
        {"hide", &MainWindowSide::operate},
        {"focus", &MainWindowSide::operate},
        {"center", &MainWindowSide::operate},
        {"setFrame", &MainWindowSide::operate},
        {"setSize", &MainWindowSide::operate},
        {"setTitle", &MainWindowSide::operate},
        {"control", &MainWindowSide::operate},
    };
    return methods;
  }
};

// A sub-window's engine: routing through its endpoint; it moves only itself.
struct SubWindowSide {
  QPointer<wc::WindowEndpoint> endpoint;
  QPointer<QWidget> window;

  [[nodiscard]] wc::WindowEndpoint* router() const { return endpoint.data(); }

  // The named operations and "control", on this window only; other windows
  // go through the main window.
  void operate(const MethodCall& call, const MethodResult& result) {
    const qint64 self = endpoint->windowId();
    const qint64 id = windowIdArgument(call.arguments).value_or(self);
    const bool control = call.method == QLatin1String("control");
    const json* op = control ? args::find(call.arguments, "op") : nullptr;
    if (id != self || (control && op == nullptr)) {
      result.error(QStringLiteral("not_supported"),
                   QStringLiteral("a sub-window can only operate on itself; ask the main window"));
      return;
    }
    result.success(
        MultiWindowPlugin::applyWindowOperation(window.data(), control ? *op : windowOp(call.method, call.arguments)));
  }

  static const host::MethodTable<SubWindowSide>& table() {
    static const host::MethodTable<SubWindowSide> methods{
        {"invokeMethod", &routeCall<SubWindowSide>},
        {"sendEvent", &routeEvent<SubWindowSide>},
        {"broadcast", &routeBroadcast<SubWindowSide>},
        {"windowId", [](SubWindowSide& s, const json&, const MethodResult& r) { r.success(s.endpoint->windowId()); }},
        {"description",
         [](SubWindowSide& s, const json&, const MethodResult& r) { r.success(s.endpoint->description()); }},
        {"getAllSubWindowIds",
         [](SubWindowSide& s, const json&, const MethodResult& r) {
           r.success(windowIdList(s.endpoint->windowIds()));
         }},
        {"show", &SubWindowSide::operate},
        {"hide", &SubWindowSide::operate},
        {"close", &SubWindowSide::operate},
        {"focus", &SubWindowSide::operate},
        {"center", &SubWindowSide::operate},
        {"setFrame", &SubWindowSide::operate},
        {"setSize", &SubWindowSide::operate},
        {"setTitle", &SubWindowSide::operate},
        {"control", &SubWindowSide::operate},
    };
    return methods;
  }
};

// Serves `side` on `channel` while its router lives.
template <typename Side>
void serveWindowChannel(host::MethodChannel& channel, std::shared_ptr<Side> side) {
  channel.setMethodCallHandler([side = std::move(side)](const MethodCall& call, const MethodResult& result) {
    if (side->router() == nullptr) {
      result.error(QStringLiteral("peer_gone"), QStringLiteral("the window channel is gone"));
      return;
    }
    Side::table().dispatch(*side, call, result);
  });
}

// Calls and events for this engine, from whichever router, to App.
template <typename Router>
void routeWindowsToApp(Router& router, const std::shared_ptr<EventSink>& sink, const QString& goneEngine) {
  // The router outlives engines in tests; a gone engine's sink answers nothing.
  std::weak_ptr<EventSink> weak = sink;
  router.setPayloadCallHandler([weak, goneEngine](qint64 from, wc::Payload payload, wc::Responder responder) {
    if (auto s = weak.lock()) {
      s->onCall(from, std::move(payload), responder);
    } else {
      responder.fail(goneEngine);
    }
  });
  router.setPayloadEventHandler([weak](qint64 from, wc::Payload event) {
    if (auto s = weak.lock()) {
      s->onEvent(from, std::move(event));
    }
  });
}

// Holds a window to a width : height ratio while the user resizes it, and
// out of full screen when it may not go there. The dimension the user moved
// more leads; the other follows within the window's limits.
class FrameKeeper final : public QObject {
public:
  // One keeper per window, found again through a property of the window.
  static FrameKeeper& of(QWidget* window) {
    if (auto* keeper = static_cast<FrameKeeper*>(window->property(kProperty).value<QObject*>())) return *keeper;
    auto* keeper = new FrameKeeper(window);
    window->setProperty(kProperty, QVariant::fromValue<QObject*>(keeper));
    return *keeper;
  }
  void setAspectRatio(double ratio) {
    _ratio = ratio > 0 && std::isfinite(ratio) ? ratio : 0;
    hintAspect();
    if (_ratio > 0) keep(_window->size());
  }
  void setFullScreenable(bool allowed) {
    _fullScreenable = allowed;
    if (!allowed && _window->isFullScreen()) leaveFullScreen();
  }

protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == _window) {
      // Qt writes the size hints anew on show and on every frame change.
      if ((event->type() == QEvent::Show || event->type() == QEvent::Resize) && _ratio > 0) {
        QMetaObject::invokeMethod(this, [this] { hintAspect(); }, Qt::QueuedConnection);
      }
      if (event->type() == QEvent::Resize) {
        // The event's own sizes can be stale: Qt delivers a queued frame
        // change after the window has already taken a newer one, and that
        // newer change then brings no event of its own. The window's size
        // now is what is kept.
        if (_ratio > 0) keep(_seen);
        _seen = _window->size();
      } else if (event->type() == QEvent::WindowStateChange && !_fullScreenable && _window->isFullScreen()) {
        leaveFullScreen();
      }
    }
    return QObject::eventFilter(watched, event);
  }

private:
  static constexpr const char* kProperty = "qorviFrameKeeper";

  explicit FrameKeeper(QWidget* window) : QObject(window), _window(window) { window->installEventFilter(this); }

  void keep(QSize before) {
    const QSize now = _window->size();
    if (!mayKeep(now)) return;
    const bool byWidth = !before.isValid() || std::abs(now.width() - before.width()) * 1.0 >=
                                                  std::abs(now.height() - before.height()) * _ratio;
    if (fitted(now, byWidth) == now) return;
    // Not inside the resize being delivered: the next turn of the loop, fitting
    // the size the window has then.
    QMetaObject::invokeMethod(
        this,
        [this, byWidth] {
          const QSize current = _window->size();
          if (!mayKeep(current)) return;
          if (const QSize wanted = fitted(current, byWidth); wanted != current) _window->resize(wanted);
        },
        Qt::QueuedConnection);
  }
  bool mayKeep(QSize size) const {
    return _ratio > 0 && !size.isEmpty() && !_window->isFullScreen() && !_window->isMaximized();
  }
  // The size at the ratio nearest `size` within the window's limits; the side
  // `byWidth` names leads.
  QSize fitted(QSize size, bool byWidth) const {
    const QSize low = _window->minimumSize();
    const QSize high = _window->maximumSize();
    int width = size.width();
    int height = size.height();
    if (byWidth) {
      height = std::clamp(int(std::lround(width / _ratio)), low.height(), high.height());
      width = std::clamp(int(std::lround(height * _ratio)), low.width(), high.width());
    } else {
      width = std::clamp(int(std::lround(height * _ratio)), low.width(), high.width());
      height = std::clamp(int(std::lround(width / _ratio)), low.height(), high.height());
    }
    return QSize(width, height);
  }
  void hintAspect() { launcher::applyX11AspectHint(_window, _ratio); }
  void leaveFullScreen() {
    QMetaObject::invokeMethod(
        this, [this] { _window->setWindowState(_window->windowState() & ~Qt::WindowFullScreen); },
        Qt::QueuedConnection);
  }

  QWidget* _window;
  double _ratio = 0;
  bool _fullScreenable = true;
  // The size the last resize left the window at: which side the user moved.
  QSize _seen;
};

}  // namespace

bool MultiWindowPlugin::applyWindowOperation(QWidget* window, const json& op) {
  if (window == nullptr) {
    return false;
  }
  const QString name = args::stringOr(op, "op");
  if (name == QLatin1String("show")) {
    window->show();
    window->raise();
  } else if (name == QLatin1String("hide")) {
    window->hide();
  } else if (name == QLatin1String("close")) {
    window->close();
  } else if (name == QLatin1String("focus")) {
    window->show();
    window->raise();
    window->activateWindow();
  } else if (name == QLatin1String("center")) {
    QScreen* screen = window->screen() != nullptr ? window->screen() : QGuiApplication::primaryScreen();
    if (screen != nullptr) {
      QRect frame = window->frameGeometry();
      frame.moveCenter(screen->availableGeometry().center());
      window->move(frame.topLeft());
    }
  } else if (name == QLatin1String("setFrame")) {
    const int width = args::intOr(op, "width", window->width());
    const int height = args::intOr(op, "height", window->height());
    window->setGeometry(args::intOr(op, "left", args::intOr(op, "x", window->x())),
                        args::intOr(op, "top", args::intOr(op, "y", window->y())), width, height);
  } else if (name == QLatin1String("setSize")) {
    window->resize(args::intOr(op, "width", window->width()), args::intOr(op, "height", window->height()));
  } else if (name == QLatin1String("setTitle")) {
    window->setWindowTitle(args::stringOr(op, "title"));
  } else if (name == QLatin1String("setMinimumSize") || name == QLatin1String("setMaximumSize")) {
    // App's limits are kept so that making the window resizable again restores them.
    const bool minimum = name == QLatin1String("setMinimumSize");
    int width = args::intOr(op, "width", 0);
    int height = args::intOr(op, "height", 0);
    if (!minimum) {
      width = width > 0 ? width : QWIDGETSIZE_MAX;
      height = height > 0 ? height : QWIDGETSIZE_MAX;
    }
    const QSize limit(std::max(width, 0), std::max(height, 0));
    window->setProperty(minimum ? "qorviMinimumSize" : "qorviMaximumSize", limit);
    if (window->property("qorviResizable").toBool() || !window->property("qorviResizable").isValid()) {
      minimum ? window->setMinimumSize(limit) : window->setMaximumSize(limit);
    }
  } else if (name == QLatin1String("setResizable")) {
    const bool resizable = args::boolOr(op, "resizable", args::boolOr(op, "isResizable", true));
    window->setProperty("qorviResizable", resizable);
    if (resizable) {
      const QVariant min = window->property("qorviMinimumSize");
      const QVariant max = window->property("qorviMaximumSize");
      window->setMinimumSize(min.isValid() ? min.toSize() : QSize(0, 0));
      window->setMaximumSize(max.isValid() ? max.toSize() : QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
    } else {
      window->setFixedSize(window->size());
    }
  } else if (name == QLatin1String("setFullScreenable")) {
    FrameKeeper::of(window).setFullScreenable(args::boolOr(op, "fullScreenable", true));
  } else if (name == QLatin1String("setAspectRatio")) {
    // width : height; 0 lets the window take any shape again.
    FrameKeeper::of(window).setAspectRatio(args::doubleOr(op, "aspectRatio", 0));
  } else {
    return false;
  }
  return true;
}

void MultiWindowPlugin::registerWithRegistrar(host::PluginRegistrar* registrar) {
  auto* hub = hubSlot().data();
  if (hub == nullptr) {
    // One hub per process; it lives as long as the application object.
    hub = programSlot().isEmpty()
              ? new wc::WindowHub(QCoreApplication::instance())
              : new wc::WindowHub(programSlot(), {QStringLiteral("multi_window")}, QCoreApplication::instance());
    hubSlot() = hub;
    // A sub-window then opens in the time its own start-up takes, not its
    // process's too. Not before the main window's own start has settled.
    if (!qEnvironmentVariableIsSet("QORVI_NO_SPARE_WINDOW")) {
      hub->keepSpare(true, kFirstSpareDelayMs);
    }
  }
  auto channel = std::make_shared<host::MethodChannel>(registrar->messenger(), kMultiWindow);
  auto sink = std::make_shared<EventSink>();
  sink->events = std::make_shared<host::MethodChannel>(registrar->messenger(), kMultiWindowEvents);
  routeWindowsToApp(*hub, sink, QStringLiteral("the main window's engine is gone"));

  std::weak_ptr<EventSink> weak = sink;
  QObject::connect(hub, &wc::WindowHub::windowReady, hub, [weak](qint64 id) {
    if (auto s = weak.lock()) {
      json args = json::object();
      args["windowId"] = id;
      s->notify(kOnWindowReady, std::move(args));
    }
  });
  QObject::connect(hub, &wc::WindowHub::windowGone, hub, [weak](qint64 id, const QString& reason) {
    auto s = weak.lock();
    if (!s) {
      return;
    }
    if (WindowDestroyedHook destroyed = hooks().destroyed) {
      destroyed(id);
    }
    s->notifyGone(id, reason);
  });
  // The main window's own visibility counts for "any visible".
  if (QWidget* top = registrar->view() != nullptr ? registrar->view()->window() : nullptr) {
    hub->setMainVisible(top->isVisible());
    struct VisibilityFilter final : QObject {
      QPointer<wc::WindowHub> hub;
      bool eventFilter(QObject* watched, QEvent* event) override {
        if ((event->type() == QEvent::Show || event->type() == QEvent::Hide) && hub) {
          hub->setMainVisible(static_cast<QWidget*>(watched)->isVisible());
        }
        return false;
      }
    };
    auto* filter = new VisibilityFilter;
    filter->setParent(top);
    filter->hub = hub;
    top->installEventFilter(filter);
    // "Show or hide all" covers the main window too: shown as from the task
    // bar (out of the minimised state, raised), hidden as the close dot does.
    hub->setMainWindowControl([window = QPointer<QWidget>(top)](bool visible) {
      if (!window) {
        return;
      }
      if (!visible) {
        window->hide();
        return;
      }
      if (window->isMinimized()) {
        window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
      }
      window->show();
      window->raise();
      window->activateWindow();
    });
  }

  auto side = std::make_shared<MainWindowSide>();
  side->hub = hub;
  serveWindowChannel(*channel, std::move(side));
  registrar->keepAlive(channel);
  registrar->keepAlive(sink);
}

std::shared_ptr<void> MultiWindowPlugin::registerForSubWindow(host::BinaryMessenger& messenger,
                                                             wc::WindowEndpoint& endpoint, QWidget* window) {
  auto channel = std::make_shared<host::MethodChannel>(messenger, kMultiWindow);
  auto sink = std::make_shared<EventSink>();
  sink->events = std::make_shared<host::MethodChannel>(messenger, kMultiWindowEvents);
  routeWindowsToApp(endpoint, sink, QStringLiteral("the window's engine is gone"));
  std::weak_ptr<EventSink> weak = sink;
  QObject::connect(&endpoint, &wc::WindowEndpoint::windowGone, &endpoint, [weak](qint64 id, const QString& reason) {
    if (auto s = weak.lock()) {
      s->notifyGone(id, reason);
    }
  });

  auto side = std::make_shared<SubWindowSide>();
  side->endpoint = &endpoint;
  side->window = window;
  serveWindowChannel(*channel, std::move(side));
  return std::make_shared<std::pair<std::shared_ptr<host::MethodChannel>, std::shared_ptr<EventSink>>>(channel,
                                                                                                     sink);
}

void MultiWindowPlugin::setWindowCreatedHook(WindowCreatedHook hook) { hooks().created = hook; }
void MultiWindowPlugin::setWindowDestroyedHook(WindowDestroyedHook hook) { hooks().destroyed = hook; }
MultiWindowPlugin::WindowCreatedHook MultiWindowPlugin::windowCreatedHook() { return hooks().created; }
MultiWindowPlugin::WindowDestroyedHook MultiWindowPlugin::windowDestroyedHook() { return hooks().destroyed; }
wc::WindowHub* MultiWindowPlugin::hub() { return hubSlot().data(); }
void MultiWindowPlugin::setSubWindowProgram(const QString& program) { programSlot() = program; }

}  // namespace qorvi::launcher
