// App's end of the multi-window plug-in: the "multi_window" channel to the
// host (create windows, list them, route calls and events, move frames) and
// the "multi_window_events" channel on which the host delivers calls, events
// and window departures to this engine.
//
// What one window sends another is encoded here, once, and attached to the
// plug-in call as bytes that nobody decodes until the receiving window's
// adapter does, once; answers travel back the same way (see wc::Payload).
#pragma once

#include "json/json.h"
#include "plugin_host/method_channel.h"
#include "window_channel/payload.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>
#include <optional>
#include <stdexcept>

namespace qorvi::window {

// A call across windows failed: the plug-in's code and message.
class WindowCallError final : public std::runtime_error {
public:
  // The target went away before it answered (a crash included).
  inline static const QString kPeerGone = QStringLiteral("peer_gone");
  inline static const QString kTimeout = QStringLiteral("timeout");
  inline static const QString kNoSuchWindow = QStringLiteral("no_such_window");
  // The target's handler failed, is missing, or dropped the call.
  inline static const QString kHandlerError = QStringLiteral("handler_error");
  inline static const QString kTooLarge = QStringLiteral("too_large");
  // The call or its answer is not one JSON value, or nests too deep: refused
  // by its receiver.
  inline static const QString kBadPayload = QStringLiteral("bad_payload");

  WindowCallError(QString code, const QString& message);
  [[nodiscard]] const QString& code() const { return _code; }

private:
  QString _code;
};

class MultiWindowChannel final {
public:
  inline static const QString kChannel = QStringLiteral("multi_window");
  inline static const QString kEventsChannel = QStringLiteral("multi_window_events");
  // What the plug-in sends on the events channel.
  inline static const QString kOnCall = QStringLiteral("onCall");
  inline static const QString kOnEvent = QStringLiteral("onEvent");
  inline static const QString kOnWindowGone = QStringLiteral("onWindowGone");
  inline static const QString kOnWindowReady = QStringLiteral("onWindowReady");

  explicit MultiWindowChannel(host::BinaryMessenger& messenger);

  // One operation of the plug-in; its answer, or WindowCallError.
  [[nodiscard]] QCoro::Task<Json> call(QString method, Json arguments = Json::object());
  // The same without waiting; a failure is dropped.
  void post(const QString& method, Json arguments);

  // Sends `payload` to window `windowId` and yields what its handler answered.
  [[nodiscard]] QCoro::Task<Json> invokeMethod(qint64 windowId, Json payload);
  // The same with the payload encoded already: one encode for many windows.
  // `timeoutMs` 0 waits as long as the target window lives; absent: the channel's default.
  [[nodiscard]] QCoro::Task<Json> invokeMethod(qint64 windowId, wc::Payload payload,
                                               std::optional<int> timeoutMs = std::nullopt);
  // Not awaited: events get no answer.
  void sendEvent(qint64 windowId, Json event);
  // The live sub-windows as the plug-in lists them.
  [[nodiscard]] QCoro::Task<QList<qint64>> subWindowIds();
  // A new sub-window from `description`; yields its id.
  [[nodiscard]] QCoro::Task<qint64> createWindow(Json description);

  // Installs this engine's receiver of calls, events and departures. The
  // handler sees a call's payload decoded under "payload" of onCall's
  // arguments, and an event under "event" of onEvent's; its answer to a call
  // is encoded for the caller here. A payload that does not decode is
  // refused here: the call answered "bad_payload", the event dropped.
  void setEventsHandler(host::MethodChannel::Handler handler);

  [[nodiscard]] host::BinaryMessenger& messenger() const { return *_messenger; }

private:
  // A reply's value (decoding an attached answer), or WindowCallError.
  [[nodiscard]] static Json answerOf(host::MethodReply reply, const QString& method);

  host::BinaryMessenger* _messenger;
  host::MethodChannel _windows;
  host::MethodChannel _events;
};

}  // namespace qorvi::window
