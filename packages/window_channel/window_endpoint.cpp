#include "window_channel/window_endpoint.h"

#include "window_channel/call_awaiter_p.h"
#include "window_channel/frame_socket_p.h"
#include "window_channel/pending_calls_p.h"
#include "window_channel/protocol_p.h"

#include <QDebug>
#include <QPointer>
#include <QTimer>
#include <algorithm>
#include <fcntl.h>
#include <limits>
#include <sys/stat.h>

namespace qorvi::wc {

std::unique_ptr<WindowEndpoint> WindowEndpoint::fromEnvironment(QObject* parent) {
  if (!qEnvironmentVariableIsSet(kWindowFdVariable)) {
    return nullptr;
  }
  bool ok = false;
  const int fd = qEnvironmentVariable(kWindowFdVariable).toInt(&ok);
  qunsetenv(kWindowFdVariable);
  const bool spare = qEnvironmentVariableIsSet(kWindowSpareVariable);
  qunsetenv(kWindowSpareVariable);
  struct stat info {};
  if (!ok || fd < 0 || ::fstat(fd, &info) != 0 || !S_ISSOCK(info.st_mode)) {
    qWarning("window channel: %s does not name a socket", kWindowFdVariable);
    return nullptr;
  }
  const int flags = ::fcntl(fd, F_GETFD);
  if (flags >= 0) {
    ::fcntl(fd, F_SETFD, flags | FD_CLOEXEC);
  }
  auto endpoint = std::make_unique<WindowEndpoint>(fd, parent);
  endpoint->_spare = spare;
  return endpoint;
}

WindowEndpoint::WindowEndpoint(int fd, QObject* parent)
    : QObject(parent), _socket(new FrameSocket(fd, this)), _pending(new PendingCalls(this)) {
  _socket->setHandlers([this](Frame frame) { onFrame(std::move(frame)); },
                       [this](const QString& reason, bool) { onClosed(reason); });
}

WindowEndpoint::~WindowEndpoint() {
  _hubGone = true;
  _socket->close();
  _pending->failAll(PayloadResult::failure(CallError::PeerGone, QStringLiteral("the window channel closed")));
}

bool WindowEndpoint::waitForDescription(int timeoutMs) {
  if (hasDescription()) {
    return true;
  }
  if (_hubGone) {
    return false;
  }
  std::optional<Frame> frame = _socket->waitForFrame(_spare ? -1 : timeoutMs);
  if (!frame) {
    return false;
  }
  onFrame(std::move(*frame));
  return hasDescription();
}

bool WindowEndpoint::isConnected() const { return !_hubGone && _socket->isOpen(); }

void WindowEndpoint::markReady() {
  if (_ready || _hubGone) {
    return;
  }
  _ready = true;
  _socket->send(proto::header(FrameKind::Ready));
  if (!_held.empty() && !_releaseScheduled) {
    _releaseScheduled = true;
    QTimer::singleShot(0, this, &WindowEndpoint::releaseHeld);
  }
}

void WindowEndpoint::releaseHeld() {
  _releaseScheduled = false;
  QPointer<WindowEndpoint> self(this);
  while (self && !_held.empty() && !_hubGone) {
    Frame frame = std::move(_held.front());
    _held.pop_front();
    deliver(std::move(frame));
  }
}

void WindowEndpoint::call(qint64 target, const Json& payload, ReplyHandler onReply, int timeoutMs) {
  call(target, Payload::encode(payload), detail::decodingReplyHandler(std::move(onReply)), timeoutMs);
}

void WindowEndpoint::call(qint64 target, Payload payload, PayloadReplyHandler onReply, int timeoutMs) {
  if (!isConnected()) {
    _pending->failSoon(std::move(onReply),
                       PayloadResult::failure(CallError::PeerGone, QStringLiteral("the main window is gone")));
    return;
  }
  const qint64 seq = _pending->add(target, 0, timeoutMs, std::move(onReply));
  FrameHeader header = proto::header(FrameKind::Call, seq, 0, target);
  header.timeoutMs = static_cast<quint32>(std::max(timeoutMs, 0));
  if (!_socket->send(header, payload.bytes())) {
    const QString why = QStringLiteral("the call does not fit in one frame");
    _pending->failSoon(_pending->take(seq), PayloadResult::failure(CallError::TooLarge, why));
  }
}

QCoro::Task<CallResult> WindowEndpoint::callAsync(qint64 target, Json payload, int timeoutMs) {
  detail::CallAwaiter awaiter(
      [this, target, &payload, timeoutMs](ReplyHandler reply) { call(target, payload, std::move(reply), timeoutMs); });
  co_return co_await awaiter;
}

bool WindowEndpoint::sendEvent(qint64 target, const Json& event) { return sendEvent(target, Payload::encode(event)); }

bool WindowEndpoint::sendEvent(qint64 target, Payload event) {
  return isConnected() && _socket->send(proto::header(FrameKind::Event, 0, 0, target), event.bytes());
}

bool WindowEndpoint::broadcast(const Json& event) { return broadcast(Payload::encode(event)); }

bool WindowEndpoint::broadcast(Payload event) {
  return isConnected() && _socket->send(proto::header(FrameKind::Broadcast), event.bytes());
}

void WindowEndpoint::setCallHandler(CallHandler handler) {
  _callHandler = detail::decodingCallHandler(std::move(handler));
}

void WindowEndpoint::setEventHandler(EventHandler handler) {
  _eventHandler = detail::decodingEventHandler(std::move(handler));
}

void WindowEndpoint::setPayloadCallHandler(PayloadCallHandler handler) { _callHandler = std::move(handler); }

void WindowEndpoint::setPayloadEventHandler(PayloadEventHandler handler) { _eventHandler = std::move(handler); }

void WindowEndpoint::reportVisibility(bool visible) {
  if (_reportedVisibility == int(visible) || !isConnected()) {
    return;
  }
  _reportedVisibility = int(visible);
  FrameHeader header = proto::header(FrameKind::Visible);
  header.code = visible ? 1 : 0;
  _socket->send(header);
}

bool WindowEndpoint::flush(int timeoutMs) { return _socket->flush(timeoutMs); }

void WindowEndpoint::onFrame(Frame frame) {
  if (!hasDescription()) {
    onHello(frame);
    return;
  }
  switch (frame.header.kind) {
  case FrameKind::Reply:
    _pending->resolve(frame.header.seq, proto::resultFromReply(frame));
    break;
  case FrameKind::Call:
  case FrameKind::Event:
    hold(std::move(frame));
    break;
  case FrameKind::Control: {
    QString why;
    std::optional<Json> op = Payload(std::move(frame.payload)).decode(&why);
    if (!op) {
      breakChannel(QStringLiteral("protocol error: a window operation that does not decode (%1)").arg(why));
    } else if (op->is_object()) {
      Q_EMIT controlRequested(*op);
    }
    break;
  }
  case FrameKind::Windows: {
    std::optional<Json> ids = Payload(std::move(frame.payload)).decode();
    if (!ids || !ids->is_array()) {
      breakChannel(QStringLiteral("protocol error: a window list that is not a list"));
      return;
    }
    QList<qint64> list;
    for (const Json& id : *ids) {
      if (id.is_number_integer()) {
        list.append(id.get<qint64>());
      }
    }
    if (list != _windowIds) {
      _windowIds = std::move(list);
      Q_EMIT windowIdsChanged();
    }
    break;
  }
  case FrameKind::Gone:
    Q_EMIT windowGone(frame.header.target, QString::fromUtf8(frame.payload));
    break;
  default:
    // Newer kinds are skipped: a newer hub may speak of things this window does not know.
    break;
  }
}

void WindowEndpoint::onHello(const Frame& frame) {
  // The hub always speaks first with the description; anything else means
  // the other end is not our hub.
  QString why = QStringLiteral("the first frame is not a window description");
  std::optional<Json> description;
  if (frame.header.kind == FrameKind::Hello && frame.header.target > 0) {
    description = Payload(frame.payload).decode(&why);
  }
  if (!description) {
    breakChannel(QStringLiteral("protocol error: %1").arg(why));
    return;
  }
  _windowId = frame.header.target;
  _description = std::move(*description);
  Q_EMIT descriptionReceived();
}

void WindowEndpoint::hold(Frame frame) {
  // Delivered at once only when nothing is held before it, to keep the order.
  if (_ready && _held.empty()) {
    deliver(std::move(frame));
    return;
  }
  if (_held.size() < kMaxHeldOperations) {
    _held.push_back(std::move(frame));
    return;
  }
  qWarning("window channel: window %lld is not ready and has %zu calls and events waiting; refused another",
           static_cast<long long>(_windowId), _held.size());
  if (frame.header.kind == FrameKind::Call) {
    sendReply(frame.header.seq,
              PayloadResult::failure(CallError::HandlerError,
                                     QStringLiteral("window %1 is not ready and has too much waiting").arg(_windowId)));
  }
}

void WindowEndpoint::deliver(Frame frame) {
  const qint64 from = frame.header.sender;
  Payload payload(std::move(frame.payload));
  if (frame.header.kind == FrameKind::Event) {
    if (_eventHandler) {
      _eventHandler(from, std::move(payload));
    }
    return;
  }
  const qint64 seq = frame.header.seq;
  if (!_callHandler) {
    sendReply(seq, PayloadResult::failure(CallError::HandlerError,
                                          QStringLiteral("window %1 takes no calls").arg(_windowId)));
    return;
  }
  QPointer<WindowEndpoint> self(this);
  Responder responder([self, seq](PayloadResult result) {
    if (self) {
      self->sendReply(seq, result);
    }
  });
  _callHandler(from, std::move(payload), std::move(responder));
}

void WindowEndpoint::sendReply(qint64 seq, const PayloadResult& result) {
  if (!isConnected()) {
    return;
  }
  if (!_socket->send(proto::replyHeader(seq, result), proto::replyBody(result))) {
    const PayloadResult tooLarge =
        PayloadResult::failure(CallError::TooLarge, QStringLiteral("the answer does not fit in one frame"));
    _socket->send(proto::replyHeader(seq, tooLarge), proto::replyBody(tooLarge));
  }
}

void WindowEndpoint::breakChannel(const QString& reason) {
  _socket->close();
  onClosed(reason);
}

void WindowEndpoint::onClosed(const QString& reason) {
  if (_hubGone) {
    return;
  }
  _hubGone = true;
  _held.clear();
  QPointer<WindowEndpoint> self(this);
  _pending->failAll(PayloadResult::failure(CallError::PeerGone, QStringLiteral("the main window is gone")));
  if (self) {
    Q_EMIT hubGone(reason);
  }
}

}  // namespace qorvi::wc
