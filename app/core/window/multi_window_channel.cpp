#include "app/core/window/multi_window_channel.h"
#include "app/core/window/sub_window_hand_over.h"

#include "window_channel/payload.h"

#include <QDebug>

namespace qorvi::window {

namespace {

// The plug-in's names for routing between windows.
const QString kPluginInvokeMethod = QStringLiteral("invokeMethod");
const QString kPluginSendEvent = QStringLiteral("sendEvent");

// The events handler's view of a call or event whose payload came attached.
void receiveAttachedPayload(const host::MethodChannel::Handler& handler, const host::MethodCall& call,
                     const host::MethodResult& result) {
  const bool isCall = call.method == MultiWindowChannel::kOnCall;
  QString why;
  std::optional<Json> value = wc::Payload(call.payload).decode(&why);
  if (!value) {
    qWarning("window channel: refused %s from window %s: %s", qPrintable(call.method),
             call.arguments.is_object() ? call.arguments.value("from", Json()).dump().c_str() : "?", qPrintable(why));
    if (isCall) {
      result.error(WindowCallError::kBadPayload, QStringLiteral("the call is refused: %1").arg(why));
    } else {
      result.success();
    }
    return;
  }
  host::MethodCall decoded{call.method, call.arguments.is_object() ? call.arguments : Json::object(), {}};
  decoded.arguments[isCall ? "payload" : "event"] = std::move(*value);
  if (!isCall) {
    handler(decoded, result);
    return;
  }
  // The answer's one encode, for the caller's one decode.
  handler(decoded, host::MethodResult::forwardingTo([result](host::MethodReply reply) {
    if (reply.isSuccess() && reply.payload.isEmpty()) {
      result.successPayload(wc::Payload::encode(reply.value).bytes());
    } else {
      result.reply(reply);
    }
  }));
}

}  // namespace

WindowCallError::WindowCallError(QString code, const QString& message)
    : std::runtime_error((code + QStringLiteral(": ") + message).toStdString()), _code(std::move(code)) {}

MultiWindowChannel::MultiWindowChannel(host::BinaryMessenger& messenger)
    : _messenger(&messenger), _windows(messenger, kChannel), _events(messenger, kEventsChannel) {}

Json MultiWindowChannel::answerOf(host::MethodReply reply, const QString& method) {
  switch (reply.kind) {
    case host::MethodReply::Kind::Success:
      if (!reply.payload.isEmpty()) {
        QString why;
        std::optional<Json> value = wc::Payload(std::move(reply.payload)).decode(&why);
        if (!value) {
          throw WindowCallError(WindowCallError::kBadPayload, QStringLiteral("the answer is refused: %1").arg(why));
        }
        return std::move(*value);
      }
      return std::move(reply.value);
    case host::MethodReply::Kind::Error:
      throw WindowCallError(reply.code, reply.message);
    case host::MethodReply::Kind::NotImplemented:
      break;
  }
  throw WindowCallError(QStringLiteral("NotImplemented"),
                        QStringLiteral("the multi-window plug-in does not offer %1 here").arg(method));
}

QCoro::Task<Json> MultiWindowChannel::call(QString method, Json arguments) {
  QCoro::Task<host::MethodReply> invoked = _windows.invoke(method, std::move(arguments));
  host::MethodReply reply = co_await std::move(invoked);
  co_return answerOf(std::move(reply), method);
}

void MultiWindowChannel::post(const QString& method, Json arguments) {
  _windows.invokeMethod(method, std::move(arguments), {});
}

QCoro::Task<Json> MultiWindowChannel::invokeMethod(qint64 windowId, Json payload) {
  return invokeMethod(windowId, wc::Payload::encode(payload));
}

QCoro::Task<Json> MultiWindowChannel::invokeMethod(qint64 windowId, wc::Payload payload,
                                                   std::optional<int> timeoutMs) {
  Json arguments = Json::object();
  arguments["windowId"] = windowId;
  if (timeoutMs) {
    arguments["timeoutMs"] = *timeoutMs;
  }
  QCoro::Task<host::MethodReply> invoked =
      _windows.invoke(kPluginInvokeMethod, std::move(arguments), std::move(payload).bytes());
  host::MethodReply reply = co_await std::move(invoked);
  co_return answerOf(std::move(reply), kPluginInvokeMethod);
}

void MultiWindowChannel::sendEvent(qint64 windowId, Json event) {
  Json arguments = Json::object();
  arguments["windowId"] = windowId;
  _windows.invokeMethod(kPluginSendEvent, std::move(arguments), wc::Payload::encode(event).bytes(), {});
}
QCoro::Task<QList<qint64>> MultiWindowChannel::subWindowIds() {
  QCoro::Task<Json> listed = call(QStringLiteral("getAllSubWindowIds"));
  const Json ids = co_await std::move(listed);
  QList<qint64> out;
  if (ids.is_array()) {
    for (const Json& id : ids) {
      if (id.is_number_integer()) {
        out << id.get<qint64>();
      }
    }
  }
  co_return out;
}

QCoro::Task<qint64> MultiWindowChannel::createWindow(Json description) {
  Json arguments = Json::object();
  arguments["arguments"] = withHandOver(std::move(description));
  QCoro::Task<Json> created = call(QStringLiteral("createWindow"), std::move(arguments));
  const Json id = co_await std::move(created);
  if (!id.is_number_integer()) {
    throw WindowCallError(QStringLiteral("bad_answer"), QStringLiteral("createWindow answered no window id"));
  }
  co_return id.get<qint64>();
}

void MultiWindowChannel::setEventsHandler(host::MethodChannel::Handler handler) {
  if (!handler) {
    _events.setMethodCallHandler({});
    return;
  }
  _events.setMethodCallHandler([handler = std::move(handler)](const host::MethodCall& call,
                                                              const host::MethodResult& result) {
    if (call.payload.isEmpty()) {
      handler(call, result);
    } else {
      receiveAttachedPayload(handler, call, result);
    }
  });
}

}  // namespace qorvi::window
