// A sub-window process's end of the window channel, on the descriptor its
// hub handed down. Calls and events from other windows are held until the
// window says it is ready (markReady), then delivered in the order sent; at
// most kMaxHeldOperations wait, beyond that a call is answered HandlerError
// and an event dropped, both logged.
#pragma once

#include "window_channel/call_result.h"
#include "window_channel/frame.h"
#include "window_channel/responder.h"
#include "window_channel/window_hub.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QObject>
#include <deque>
#include <memory>

namespace qorvi::wc {

class FrameSocket;
class PendingCalls;

class WindowEndpoint final : public QObject {
  Q_OBJECT

public:
  // The endpoint of this process when it was started as a sub-window (its
  // environment names a connected socket), else nullptr. The variable is
  // removed and the descriptor made close-on-exec, so processes this one
  // starts are not mistaken for windows.
  [[nodiscard]] static std::unique_ptr<WindowEndpoint> fromEnvironment(QObject* parent = nullptr);

  // Takes ownership of a connected stream socket.
  explicit WindowEndpoint(int fd, QObject* parent = nullptr);
  // Answers every pending call with PeerGone.
  ~WindowEndpoint() override;

  // Blocks up to `timeoutMs` for the hub's first frame (start-up only); a
  // spare waits until it is given its window or the hub goes. The
  // description also arrives from the event loop on its own
  // (descriptionReceived).
  bool waitForDescription(int timeoutMs);
  // Started ahead of need, before any window was asked for.
  [[nodiscard]] bool isSpare() const { return _spare; }
  [[nodiscard]] bool hasDescription() const { return _windowId >= 0; }
  // -1 until the description arrived.
  [[nodiscard]] qint64 windowId() const { return _windowId; }
  [[nodiscard]] const Json& description() const { return _description; }
  // Live sub-windows as the hub last listed them, this one included.
  [[nodiscard]] QList<qint64> windowIds() const { return _windowIds; }
  [[nodiscard]] bool isConnected() const;

  // Tells the hub this window applied its description; held calls and events
  // are then delivered, and the hub sends the window operations it queued.
  void markReady();
  [[nodiscard]] bool isReady() const { return _ready; }

  // Calls window `target` (0: the main window) through the hub. `onReply`
  // runs exactly once, from the event loop.
  void call(qint64 target, const Json& payload, ReplyHandler onReply, int timeoutMs = kDefaultCallTimeoutMs);
  void call(qint64 target, Payload payload, PayloadReplyHandler onReply, int timeoutMs = kDefaultCallTimeoutMs);
  [[nodiscard]] QCoro::Task<CallResult> callAsync(qint64 target, Json payload,
                                                  int timeoutMs = kDefaultCallTimeoutMs);
  bool sendEvent(qint64 target, const Json& event);
  bool sendEvent(qint64 target, Payload event);
  // To every other window, the main window included.
  bool broadcast(const Json& event);
  bool broadcast(Payload event);
  // Calls and events from other windows; the Payload forms get them undecoded.
  void setCallHandler(CallHandler handler);
  void setEventHandler(EventHandler handler);
  void setPayloadCallHandler(PayloadCallHandler handler);
  void setPayloadEventHandler(PayloadEventHandler handler);
  // Reports this window's visibility to the hub (only changes are sent).
  void reportVisibility(bool visible);
  // Blocks up to `timeoutMs` until everything queued is written (before exit).
  bool flush(int timeoutMs);

Q_SIGNALS:
  void descriptionReceived();
  // A window operation from the hub: an object whose "op" is "show", "hide",
  // "close", "focus", "center", "setFrame" (x, y, width, height), "setSize"
  // (width, height), "setTitle" (title) or a custom name.
  void controlRequested(const Json& op);
  void windowGone(qint64 id, const QString& reason);
  void windowIdsChanged();
  // The main process went away (or broke the protocol); the window should quit.
  void hubGone(const QString& reason);

private:
  void onFrame(Frame frame);
  void onHello(const Frame& frame);
  void onClosed(const QString& reason);
  void hold(Frame frame);
  void deliver(Frame frame);
  void releaseHeld();
  void sendReply(qint64 seq, const PayloadResult& result);
  // A frame from the hub that it would never send: the channel is not to be trusted.
  void breakChannel(const QString& reason);

  FrameSocket* _socket = nullptr;
  PendingCalls* _pending = nullptr;
  qint64 _windowId = -1;
  Json _description;
  QList<qint64> _windowIds;
  PayloadCallHandler _callHandler;
  PayloadEventHandler _eventHandler;
  std::deque<Frame> _held;
  bool _ready = false;
  bool _releaseScheduled = false;
  bool _hubGone = false;
  bool _spare = false;
  int _reportedVisibility = -1;
};

}  // namespace qorvi::wc
