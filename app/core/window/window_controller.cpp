#include "app/core/window/window_controller.h"

#include "app/core/engine_host.h"
#include "app/core/utils/safe_convert.h"
#include "app/core/window/main_window_methods.h"
#include "app/core/window/window_manager.h"
#include "app/core/window_frame.h"

namespace qorvi::window {

namespace {

// The operations the plug-in offers by name; others go through "control".
bool isNamedOperation(const QString& op) {
  static const QStringList named{QStringLiteral("show"),   QStringLiteral("hide"),     QStringLiteral("close"),
                                 QStringLiteral("focus"),  QStringLiteral("center"),   QStringLiteral("setFrame"),
                                 QStringLiteral("setSize"), QStringLiteral("setTitle")};
  return named.contains(op);
}

Json operation(const char* name) {
  Json op = Json::object();
  op["op"] = name;
  return op;
}

Json sizeOperation(const char* name, const QSize& size) {
  Json op = operation(name);
  op["width"] = size.width();
  op["height"] = size.height();
  return op;
}

bool isTrue(const Json& answer) { return answer.is_boolean() && answer.get<bool>(); }

QSize sizeOf(const Json& op) {
  return QSize(static_cast<int>(core::asInt(op, "width")), static_cast<int>(core::asInt(op, "height")));
}

// The main window's own frame is the window-frame plug-in's, not the hub's.
bool applyToMainFrame(const Json& op) {
  core::WindowFrame frame(WindowManager::instance().channel().messenger());
  const QString name = core::asString(op, "op");
  if (name == QLatin1String("show") || name == QLatin1String("focus")) {
    frame.show();
  } else if (name == QLatin1String("hide") || name == QLatin1String("close")) {
    // Closing the main window hides it; the application lives on.
    frame.hide();
  } else if (name == QLatin1String("center")) {
    frame.center();
  } else if (name == QLatin1String("setSize") || name == QLatin1String("setFrame")) {
    frame.setSize(sizeOf(op));
  } else if (name == QLatin1String("setTitle")) {
    frame.setTitle(core::asString(op, "title"));
  } else if (name == QLatin1String("setMinimumSize")) {
    frame.setMinimumSize(sizeOf(op));
  } else if (name == QLatin1String("setMaximumSize")) {
    frame.setMaximumSize(sizeOf(op));
  } else if (name == QLatin1String("setResizable")) {
    frame.setResizable(core::asBool(op, "resizable"));
  } else {
    return false;
  }
  return true;
}

// An operation through this engine's plug-in, on a window it may act on.
QCoro::Task<bool> applyThroughChannel(qint64 windowId, Json op) {
  MultiWindowChannel& channel = WindowManager::instance().channel();
  const QString name = core::asString(op, "op");
  try {
    if (isNamedOperation(name)) {
      Json arguments = std::move(op);
      arguments.erase("op");
      arguments["windowId"] = windowId;
      QCoro::Task<Json> answer = channel.call(name, std::move(arguments));
      co_return isTrue(co_await std::move(answer));
    }
    Json arguments = Json::object();
    arguments["windowId"] = windowId;
    arguments["op"] = std::move(op);
    QCoro::Task<Json> answer = channel.call(QStringLiteral("control"), std::move(arguments));
    co_return isTrue(co_await std::move(answer));
  } catch (const WindowCallError&) {
    // A window that is gone, or an operation this window does not offer.
    co_return false;
  }
}

}  // namespace

QCoro::Task<bool> WindowController::show() { return apply(operation("show")); }
QCoro::Task<bool> WindowController::hide() { return apply(operation("hide")); }
QCoro::Task<bool> WindowController::focus() { return apply(operation("focus")); }
QCoro::Task<bool> WindowController::close() { return apply(operation("close")); }
QCoro::Task<bool> WindowController::center() { return apply(operation("center")); }

QCoro::Task<bool> WindowController::setFrame(QRect frame) {
  Json op = operation("setFrame");
  op["left"] = frame.x();
  op["top"] = frame.y();
  op["width"] = frame.width();
  op["height"] = frame.height();
  return apply(std::move(op));
}

QCoro::Task<bool> WindowController::setSize(QSize size) { return apply(sizeOperation("setSize", size)); }

QCoro::Task<bool> WindowController::setTitle(QString title) {
  Json op = operation("setTitle");
  op["title"] = json::str(title);
  return apply(std::move(op));
}

QCoro::Task<bool> WindowController::setMinimumSize(QSize size) { return apply(sizeOperation("setMinimumSize", size)); }

QCoro::Task<bool> WindowController::setMaximumSize(QSize size) { return apply(sizeOperation("setMaximumSize", size)); }

QCoro::Task<bool> WindowController::setResizable(bool resizable) {
  Json op = operation("setResizable");
  op["resizable"] = resizable;
  return apply(std::move(op));
}

QCoro::Task<bool> WindowController::setFullScreenable(bool fullScreenable) {
  Json op = operation("setFullScreenable");
  op["fullScreenable"] = fullScreenable;
  return apply(std::move(op));
}

QCoro::Task<bool> WindowController::setAspectRatio(double ratio) {
  Json op = operation("setAspectRatio");
  op["aspectRatio"] = ratio;
  return apply(std::move(op));
}

QCoro::Task<bool> WindowController::apply(Json op) {
  WindowManager& manager = WindowManager::instance();
  if (!manager.isSubWindow()) {
    QCoro::Task<bool> applied = applyInMain(_windowId, std::move(op));
    co_return co_await std::move(applied);
  }
  if (_windowId == manager.currentWindowId()) {
    QCoro::Task<bool> applied = applyThroughChannel(_windowId, std::move(op));
    co_return co_await std::move(applied);
  }
  Json arguments = Json::object();
  arguments["windowId"] = _windowId;
  arguments["op"] = std::move(op);
  try {
    QCoro::Task<Json> answer = MainWindowMethods::call(QStringLiteral("window_op"), std::move(arguments));
    co_return isTrue(co_await std::move(answer));
  } catch (const WindowCallError&) {
    co_return false;
  }
}

QCoro::Task<bool> WindowController::applyInMain(qint64 windowId, Json op) {
  if (windowId == kMainWindowId) {
    co_return applyToMainFrame(op);
  }
  QCoro::Task<bool> applied = applyThroughChannel(windowId, std::move(op));
  co_return co_await std::move(applied);
}

}  // namespace qorvi::window
