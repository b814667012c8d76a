#include "launcher/plugins/multi_window_plugin.h"

#include "launcher/plugins/plugin_args.h"
#include "plugin_host/method_channel.h"
#include "plugin_host/plugin_registry.h"
#include "window_channel/window_endpoint.h"
#include "window_channel/window_hub.h"

#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QWidget>
#include <algorithm>

namespace qorvi::launcher {

namespace {

using host::json;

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

void replyWith(const host::MethodResult& result, const wc::CallResult& answer) {
  if (answer.ok()) {
    result.success(answer.value);
  } else {
    result.error(wc::callErrorName(answer.error), answer.message);
  }
}

json windowOp(const QString& name, const json& arguments) {
  json op = arguments.is_object() ? arguments : json::object();
  op.erase("windowId");
  op["op"] = name.toStdString();
  return op;
}

// Calls and events arriving for this engine go to App on "multi_window_events".
struct EventSink {
  std::shared_ptr<host::MethodChannel> events;

  void onCall(qint64 from, const json& payload, const wc::Responder& responder) const {
    json args = json::object();
    args["from"] = from;
    args["payload"] = payload;
    events->invokeMethod(QStringLiteral("onCall"), args, [responder](const host::MethodReply& reply) {
      if (reply.isSuccess()) {
        responder.reply(reply.value);
      } else if (reply.kind == host::MethodReply::Kind::Error) {
        responder.fail(reply.message.isEmpty() ? reply.code : reply.message);
      } else {
        responder.fail(QStringLiteral("no handler for window calls in this window"));
      }
    });
  }

  void notify(const QString& method, json args) const { events->invokeMethod(method, std::move(args), {}); }
};

// The operations both kinds of engine share; `self` is this engine's own id.
bool handleCommon(const host::MethodCall& call, const host::MethodResult& result,
                  const std::function<void(qint64, json, std::function<void(wc::CallResult)>)>& invoke,
                  const std::function<bool(qint64, const json&)>& sendEvent,
                  const std::function<bool(const json&)>& broadcast) {
  const QString& m = call.method;
  const json& a = call.arguments;
  if (m == QLatin1String("invokeMethod")) {
    const auto target = args::integer(a, "windowId");
    if (!target) {
      result.error(QStringLiteral("bad_args"), QStringLiteral("windowId is required"));
      return true;
    }
    const json* payload = args::find(a, "payload");
    invoke(*target, payload != nullptr ? *payload : json(),
           [result](const wc::CallResult& answer) { replyWith(result, answer); });
    return true;
  }
  if (m == QLatin1String("sendEvent")) {
    const auto target = args::integer(a, "windowId");
    const json* event = args::find(a, "event");
    result.success(target.has_value() && sendEvent(*target, event != nullptr ? *event : json()));
    return true;
  }
  if (m == QLatin1String("broadcast")) {
    const json* event = args::find(a, "event");
    result.success(broadcast(event != nullptr ? *event : json()));
    return true;
  }
  return false;
}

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
    // Every window can be made full screen here; nothing to switch.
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
  }
  auto channel = std::make_shared<host::MethodChannel>(registrar->messenger(), QStringLiteral("multi_window"));
  auto sink = std::make_shared<EventSink>();
  sink->events = std::make_shared<host::MethodChannel>(registrar->messenger(), QStringLiteral("multi_window_events"));

  // The hub outlives engines in tests; a gone engine's sink answers nothing.
  std::weak_ptr<EventSink> weak = sink;
  hub->setCallHandler([weak](qint64 from, const json& payload, wc::Responder responder) {
    if (auto s = weak.lock()) {
      s->onCall(from, payload, responder);
    } else {
      responder.fail(QStringLiteral("the main window's engine is gone"));
    }
  });
  hub->setEventHandler([weak](qint64 from, const json& event) {
    if (auto s = weak.lock()) {
      json args = json::object();
      args["from"] = from;
      args["event"] = event;
      s->notify(QStringLiteral("onEvent"), args);
    }
  });
  QObject::connect(hub, &wc::WindowHub::windowReady, hub, [weak](qint64 id) {
    if (auto s = weak.lock()) {
      json args = json::object();
      args["windowId"] = id;
      s->notify(QStringLiteral("onWindowReady"), args);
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
    json args = json::object();
    args["windowId"] = id;
    args["reason"] = reason.toStdString();
    s->notify(QStringLiteral("onWindowGone"), args);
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
  }

  QPointer<wc::WindowHub> guard(hub);
  channel->setMethodCallHandler([guard](const host::MethodCall& call, const host::MethodResult& result) {
    wc::WindowHub* h = guard.data();
    if (h == nullptr) {
      result.error(QStringLiteral("peer_gone"), QStringLiteral("the window hub is gone"));
      return;
    }
    const QString& m = call.method;
    const json& a = call.arguments;
    if (handleCommon(
            call, result,
            [h](qint64 target, json payload, std::function<void(wc::CallResult)> done) {
              h->call(target, payload, std::move(done));
            },
            [h](qint64 target, const json& event) { return h->sendEvent(target, event); },
            [h](const json& event) {
              h->broadcast(event);
              return true;
            })) {
      return;
    }
    if (m == QLatin1String("createWindow")) {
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
      result.success(h->createWindow(description));
    } else if (m == QLatin1String("getAllSubWindowIds")) {
      json ids = json::array();
      for (qint64 id : h->windowIds()) {
        ids.push_back(id);
      }
      result.success(ids);
    } else if (m == QLatin1String("windowId")) {
      result.success(wc::kMainWindowId);
    } else if (m == QLatin1String("description")) {
      result.success(json::object());
    } else if (m == QLatin1String("anyVisible")) {
      result.success(h->anyVisible());
    } else if (m == QLatin1String("hideAll")) {
      h->hideAll();
      result.success();
    } else if (m == QLatin1String("showAll")) {
      h->showAll();
      result.success();
    } else if (m == QLatin1String("close")) {
      result.success(h->close(args::intOr(a, "windowId", -1)));
    } else if (m == QLatin1String("show") || m == QLatin1String("hide") || m == QLatin1String("focus") ||
               m == QLatin1String("center") || m == QLatin1String("setFrame") || m == QLatin1String("setSize") ||
               m == QLatin1String("setTitle") || m == QLatin1String("control")) {
      const auto id = args::integer(a, "windowId");
      if (!id) {
        result.error(QStringLiteral("bad_args"), QStringLiteral("windowId is required"));
        return;
      }
      json op = m == QLatin1String("control") ? (args::find(a, "op") ? *args::find(a, "op") : json::object())
                                               : windowOp(m, a);
      result.success(h->control(*id, op));
    } else {
      result.notImplemented();
    }
  });
  registrar->keepAlive(channel);
  registrar->keepAlive(sink);
}

std::shared_ptr<void> MultiWindowPlugin::registerForSubWindow(host::BinaryMessenger& messenger,
                                                             wc::WindowEndpoint& endpoint, QWidget* window) {
  auto channel = std::make_shared<host::MethodChannel>(messenger, QStringLiteral("multi_window"));
  auto sink = std::make_shared<EventSink>();
  sink->events = std::make_shared<host::MethodChannel>(messenger, QStringLiteral("multi_window_events"));
  std::weak_ptr<EventSink> weak = sink;
  endpoint.setCallHandler([weak](qint64 from, const json& payload, wc::Responder responder) {
    if (auto s = weak.lock()) {
      s->onCall(from, payload, responder);
    } else {
      responder.fail(QStringLiteral("the window's engine is gone"));
    }
  });
  endpoint.setEventHandler([weak](qint64 from, const json& event) {
    if (auto s = weak.lock()) {
      json args = json::object();
      args["from"] = from;
      args["event"] = event;
      s->notify(QStringLiteral("onEvent"), args);
    }
  });
  QObject::connect(&endpoint, &wc::WindowEndpoint::windowGone, &endpoint, [weak](qint64 id, const QString& reason) {
    if (auto s = weak.lock()) {
      json args = json::object();
      args["windowId"] = id;
      args["reason"] = reason.toStdString();
      s->notify(QStringLiteral("onWindowGone"), args);
    }
  });

  QPointer<wc::WindowEndpoint> guard(&endpoint);
  QPointer<QWidget> self(window);
  channel->setMethodCallHandler([guard, self](const host::MethodCall& call, const host::MethodResult& result) {
    wc::WindowEndpoint* e = guard.data();
    if (e == nullptr) {
      result.error(QStringLiteral("peer_gone"), QStringLiteral("the window channel is gone"));
      return;
    }
    if (handleCommon(
            call, result,
            [e](qint64 target, json payload, std::function<void(wc::CallResult)> done) {
              e->call(target, payload, std::move(done));
            },
            [e](qint64 target, const json& event) { return e->sendEvent(target, event); },
            [e](const json& event) { return e->broadcast(event); })) {
      return;
    }
    const QString& m = call.method;
    if (m == QLatin1String("windowId")) {
      result.success(e->windowId());
    } else if (m == QLatin1String("description")) {
      result.success(e->description());
    } else if (m == QLatin1String("getAllSubWindowIds")) {
      json ids = json::array();
      for (qint64 id : e->windowIds()) {
        ids.push_back(id);
      }
      result.success(ids);
    } else if (m == QLatin1String("show") || m == QLatin1String("hide") || m == QLatin1String("close") ||
               m == QLatin1String("focus") || m == QLatin1String("center") || m == QLatin1String("setFrame") ||
               m == QLatin1String("setSize") || m == QLatin1String("setTitle")) {
      // A sub-window moves only itself; other windows go through the main window.
      const qint64 id = args::intOr(call.arguments, "windowId", static_cast<int>(e->windowId()));
      if (id != e->windowId()) {
        result.error(QStringLiteral("not_supported"),
                     QStringLiteral("a sub-window can only operate on itself; ask the main window"));
        return;
      }
      result.success(applyWindowOperation(self.data(), windowOp(m, call.arguments)));
    } else if (m == QLatin1String("control")) {
      const qint64 id = args::intOr(call.arguments, "windowId", static_cast<int>(e->windowId()));
      const json* op = args::find(call.arguments, "op");
      if (id != e->windowId() || op == nullptr) {
        result.error(QStringLiteral("not_supported"),
                     QStringLiteral("a sub-window can only operate on itself; ask the main window"));
        return;
      }
      result.success(applyWindowOperation(self.data(), *op));
    } else {
      result.notImplemented();
    }
  });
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
