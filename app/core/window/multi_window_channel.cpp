#include "app/core/window/multi_window_channel.h"

namespace qorvi::window {

WindowCallError::WindowCallError(QString code, const QString& message)
    : std::runtime_error((code + QStringLiteral(": ") + message).toStdString()), _code(std::move(code)) {}

MultiWindowChannel::MultiWindowChannel(host::BinaryMessenger& messenger)
    : _messenger(&messenger), _windows(messenger, kChannel), _events(messenger, kEventsChannel) {}

QCoro::Task<Json> MultiWindowChannel::call(QString method, Json arguments) {
  QCoro::Task<host::MethodReply> invoked = _windows.invoke(method, std::move(arguments));
  host::MethodReply reply = co_await std::move(invoked);
  switch (reply.kind) {
    case host::MethodReply::Kind::Success:
      co_return std::move(reply.value);
    case host::MethodReply::Kind::Error:
      throw WindowCallError(reply.code, reply.message);
    case host::MethodReply::Kind::NotImplemented:
      break;
  }
  throw WindowCallError(QStringLiteral("NotImplemented"),
                        QStringLiteral("the multi-window plug-in does not offer %1 here").arg(method));
}

void MultiWindowChannel::post(const QString& method, Json arguments) {
  _windows.invokeMethod(method, std::move(arguments), {});
}

QCoro::Task<Json> MultiWindowChannel::invokeMethod(qint64 windowId, Json payload) {
  Json arguments = Json::object();
  arguments["windowId"] = windowId;
  arguments["payload"] = std::move(payload);
  QCoro::Task<Json> answer = call(QStringLiteral("invokeMethod"), std::move(arguments));
  co_return co_await std::move(answer);
}

void MultiWindowChannel::sendEvent(qint64 windowId, Json event) {
  post(QStringLiteral("sendEvent"), Json{{"windowId", windowId}, {"event", std::move(event)}});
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
  arguments["arguments"] = std::move(description);
  QCoro::Task<Json> created = call(QStringLiteral("createWindow"), std::move(arguments));
  const Json id = co_await std::move(created);
  if (!id.is_number_integer()) {
    throw WindowCallError(QStringLiteral("bad_answer"), QStringLiteral("createWindow answered no window id"));
  }
  co_return id.get<qint64>();
}

void MultiWindowChannel::setEventsHandler(host::MethodChannel::Handler handler) {
  _events.setMethodCallHandler(std::move(handler));
}

}  // namespace qorvi::window
