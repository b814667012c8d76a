#include "window_channel/window_endpoint.h"

#include "window_channel/call_awaiter_p.h"
#include "window_channel/frame_socket_p.h"
#include "window_channel/pending_calls_p.h"
#include "window_channel/protocol_p.h"

#include <QPointer>
#include <QTimer>
#include <fcntl.h>
#include <sys/stat.h>

namespace qorvi::wc {

std::unique_ptr<WindowEndpoint> WindowEndpoint::fromEnvironment(QObject* parent) {
  if (!qEnvironmentVariableIsSet(kWindowFdVariable)) {
    return nullptr;
  }
  bool ok = false;
  const int fd = qEnvironmentVariable(kWindowFdVariable).toInt(&ok);
  qunsetenv(kWindowFdVariable);
  struct stat info {};
  if (!ok || fd < 0 || ::fstat(fd, &info) != 0 || !S_ISSOCK(info.st_mode)) {
    qWarning("window channel: %s does not name a socket", kWindowFdVariable);
    return nullptr;
  }
  const int flags = ::fcntl(fd, F_GETFD);
  if (flags >= 0) {
    ::fcntl(fd, F_SETFD, flags | FD_CLOEXEC);
  }
  return std::make_unique<WindowEndpoint>(fd, parent);
}

WindowEndpoint::WindowEndpoint(int fd, QObject* parent)
    : QObject(parent), _socket(new FrameSocket(fd, this)), _pending(new PendingCalls(this)) {
  _socket->setHandlers([this](Json frame) { onFrame(std::move(frame)); },
                       [this](const QString& reason, bool) { onClosed(reason); });
}

WindowEndpoint::~WindowEndpoint() {
  _hubGone = true;
  _socket->close();
  _pending->failAll(CallResult::failure(CallError::PeerGone, QStringLiteral("the window channel closed")));
}

bool WindowEndpoint::waitForDescription(int timeoutMs) {
  if (hasDescription()) {
    return true;
  }
  if (_hubGone) {
    return false;
  }
  std::optional<Json> frame = _socket->waitForFrame(timeoutMs);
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
  _socket->send(Json{{"t", proto::kReady}});
  if (!_held.empty() && !_releaseScheduled) {
    _releaseScheduled = true;
    QTimer::singleShot(0, this, &WindowEndpoint::releaseHeld);
  }
}

void WindowEndpoint::releaseHeld() {
  _releaseScheduled = false;
  QPointer<WindowEndpoint> self(this);
  while (self && !_held.empty() && !_hubGone) {
    Json frame = std::move(_held.front());
    _held.pop_front();
    deliver(std::move(frame));
  }
}

void WindowEndpoint::call(qint64 target, const Json& payload, ReplyHandler onReply, int timeoutMs) {
  if (!isConnected()) {
    _pending->failSoon(std::move(onReply),
                       CallResult::failure(CallError::PeerGone, QStringLiteral("the main window is gone")));
    return;
  }
  const qint64 seq = _pending->add(target, 0, timeoutMs, std::move(onReply));
  if (!_socket->send(
          Json{{"t", proto::kCall}, {"seq", seq}, {"to", target}, {"timeout", timeoutMs}, {"data", payload}})) {
    _pending->failSoon(_pending->take(seq), CallResult::failure(CallError::TooLarge,
                                                                QStringLiteral("the call does not fit in one frame")));
  }
}

QCoro::Task<CallResult> WindowEndpoint::callAsync(qint64 target, Json payload, int timeoutMs) {
  detail::CallAwaiter awaiter(
      [this, target, &payload, timeoutMs](ReplyHandler reply) { call(target, payload, std::move(reply), timeoutMs); });
  co_return co_await awaiter;
}

bool WindowEndpoint::sendEvent(qint64 target, const Json& event) {
  return isConnected() && _socket->send(Json{{"t", proto::kEvent}, {"to", target}, {"data", event}});
}

bool WindowEndpoint::broadcast(const Json& event) {
  return isConnected() && _socket->send(Json{{"t", proto::kBroadcast}, {"data", event}});
}

void WindowEndpoint::setCallHandler(CallHandler handler) { _callHandler = std::move(handler); }

void WindowEndpoint::setEventHandler(EventHandler handler) { _eventHandler = std::move(handler); }

void WindowEndpoint::reportVisibility(bool visible) {
  if (_reportedVisibility == int(visible) || !isConnected()) {
    return;
  }
  _reportedVisibility = int(visible);
  _socket->send(Json{{"t", proto::kVisible}, {"value", visible}});
}

bool WindowEndpoint::flush(int timeoutMs) { return _socket->flush(timeoutMs); }

void WindowEndpoint::onFrame(Json frame) {
  const std::string type = proto::frameType(frame);
  if (!hasDescription()) {
    // The hub always speaks first with the description; anything else means
    // the other end is not our hub.
    const std::optional<qint64> id = proto::intField(frame, "id");
    if (type != proto::kHello || !id || *id <= 0) {
      _socket->close();
      onClosed(QStringLiteral("protocol error: the first frame is not a window description"));
      return;
    }
    _windowId = *id;
    const auto description = frame.find("description");
    _description = description == frame.end() ? Json() : std::move(*description);
    Q_EMIT descriptionReceived();
    return;
  }
  if (type == proto::kReply) {
    if (const std::optional<qint64> seq = proto::intField(frame, "seq")) {
      _pending->resolve(*seq, proto::resultFromReply(frame));
    }
  } else if (type == proto::kCall || type == proto::kEvent) {
    // Held until ready, and behind anything already held, to keep the order.
    if (!_ready || !_held.empty()) {
      _held.push_back(std::move(frame));
    } else {
      deliver(std::move(frame));
    }
  } else if (type == proto::kControl) {
    const auto op = frame.find("op");
    if (op != frame.end() && op->is_object()) {
      Q_EMIT controlRequested(*op);
    }
  } else if (type == proto::kWindows) {
    const auto ids = frame.find("ids");
    if (ids != frame.end() && ids->is_array()) {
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
    }
  } else if (type == proto::kGone) {
    if (const std::optional<qint64> id = proto::intField(frame, "id")) {
      const auto reason = frame.find("reason");
      Q_EMIT windowGone(*id, reason == frame.end() ? QString() : json::qstr(*reason));
    }
  }
}

void WindowEndpoint::deliver(Json frame) {
  const std::string type = proto::frameType(frame);
  const qint64 from = proto::intField(frame, "from").value_or(kMainWindowId);
  const auto dataIt = frame.find("data");
  const Json data = dataIt == frame.end() ? Json() : std::move(*dataIt);
  if (type == proto::kEvent) {
    if (_eventHandler) {
      _eventHandler(from, data);
    }
    return;
  }
  const std::optional<qint64> seq = proto::intField(frame, "seq");
  if (!seq) {
    return;
  }
  if (!_callHandler) {
    sendReply(*seq, CallResult::failure(CallError::HandlerError, QStringLiteral("window %1 takes no calls").arg(_windowId)));
    return;
  }
  QPointer<WindowEndpoint> self(this);
  Responder responder([self, seq = *seq](CallResult result) {
    if (self) {
      self->sendReply(seq, result);
    }
  });
  _callHandler(from, data, std::move(responder));
}

void WindowEndpoint::sendReply(qint64 seq, const CallResult& result) {
  if (!isConnected()) {
    return;
  }
  if (!_socket->send(proto::replyFrame(seq, result))) {
    _socket->send(proto::replyFrame(
        seq, CallResult::failure(CallError::TooLarge, QStringLiteral("the answer does not fit in one frame"))));
  }
}

void WindowEndpoint::onClosed(const QString& reason) {
  if (_hubGone) {
    return;
  }
  _hubGone = true;
  _held.clear();
  QPointer<WindowEndpoint> self(this);
  _pending->failAll(CallResult::failure(CallError::PeerGone, QStringLiteral("the main window is gone")));
  if (self) {
    Q_EMIT hubGone(reason);
  }
}

}  // namespace qorvi::wc
