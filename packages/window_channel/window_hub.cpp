#include "window_channel/window_hub.h"

#include "window_channel/call_awaiter_p.h"
#include "window_channel/frame_socket_p.h"
#include "window_channel/pending_calls_p.h"
#include "window_channel/protocol_p.h"

#include <QCoreApplication>
#include <QDebug>
#include <QPointer>
#include <QProcess>
#include <QTimer>
#include <algorithm>
#include <utility>
#include <cerrno>
#include <limits>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace qorvi::wc {

namespace {

// How long a child whose channel closed may take to exit before it is killed.
constexpr int kExitGraceMs = 500;
// The hub gives up on a relayed call a little after the caller does, so the
// caller's own timeout answers first and the hub only cleans up.
constexpr int kRelaySlackMs = 1000;
// A child that lets this much pile up unread is hung; holding more for it
// would only grow the main process.
constexpr qsizetype kMaxQueuedPerChild = 256 * 1024 * 1024;
// A new spare waits this long after one is taken, so that it does not
// compete with the window that was just asked for.
constexpr int kSpareAfterTakeMs = 2000;
// A spare that died unused is replaced after this long, this many times at most.
constexpr int kSpareRestartMs = 5000;
constexpr int kMaxSpareFailures = 3;

QString exitReason(int exitCode, bool crashed) {
  if (!crashed) {
    return QStringLiteral("exited with code %1").arg(exitCode);
  }
  if (exitCode == SIGKILL) {
    return QStringLiteral("killed (signal %1)").arg(exitCode);
  }
  return QStringLiteral("crashed (signal %1)").arg(exitCode);
}

}  // namespace

struct WindowHub::Child {
  qint64 id = 0;
  FrameSocket* socket = nullptr;
  bool ready = false;
  bool visible = false;
  // Window operations given before the child was ready, encoded.
  std::vector<QByteArray> controlQueue;
};

WindowHub::WindowHub(QObject* parent)
    : WindowHub(QCoreApplication::applicationFilePath(), {QStringLiteral("multi_window")}, parent) {}

WindowHub::WindowHub(QString program, QStringList arguments, QObject* parent)
    : QObject(parent), _program(std::move(program)), _arguments(std::move(arguments)),
      _pending(new PendingCalls(this)) {}

void WindowHub::setOutgoingTap(std::function<void(const QByteArray& payload)> tap) {
  FrameSocket::setSendTap(std::move(tap));
}

WindowHub::~WindowHub() {
  _destroying = true;
  if (_spareProcess != nullptr) {
    _spareProcess->disconnect(this);
    _spareSocket->close();
    _spareProcess->kill();
    _spareProcess->waitForFinished(5000);
    delete std::exchange(_spareProcess, nullptr);
  }
  for (auto& [id, child] : _children) {
    child->socket->close();
  }
  for (auto& [id, process] : _processes) {
    process->disconnect(this);
    process->kill();
  }
  for (auto& [id, process] : _processes) {
    process->waitForFinished(5000);
    delete process;
  }
  _processes.clear();
  _pending->failAll(PayloadResult::failure(CallError::PeerGone, QStringLiteral("the window hub closed")));
  _children.clear();
}

struct WindowHub::Launched {
  QProcess* process = nullptr;
  FrameSocket* socket = nullptr;
};

WindowHub::Launched WindowHub::launch(const std::shared_ptr<qint64>& slot, QString* error) {
  int fds[2];
  if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, fds) != 0) {
    *error = QStringLiteral("no channel: %1").arg(QString::fromLocal8Bit(std::strerror(errno)));
    return {};
  }
  const int childFd = fds[1];
  const pid_t parentPid = ::getpid();
  const bool spare = *slot == 0;

  auto* socket = new FrameSocket(fds[0], this);
  socket->setMaxQueuedBytes(kMaxQueuedPerChild);
  // A spare has nothing to say before it is given its window.
  socket->setHandlers(
      [this, slot](Frame frame) {
        if (*slot != 0) {
          onFrame(*slot, std::move(frame));
        } else {
          qWarning("window channel: a spare window spoke before it was given a window");
          dropSpare(true);
        }
      },
      [this, slot](const QString& reason, bool broken) {
        if (*slot != 0) {
          onSocketClosed(*slot, reason, broken);
        } else {
          dropSpare(true);
        }
      });

  auto* process = new QProcess(this);
  process->setProgram(_program);
  // A spare learns its id with its description, as every child does.
  process->setArguments(spare ? _arguments : _arguments + QStringList{QString::number(*slot)});
  process->setProcessChannelMode(QProcess::ForwardedChannels);
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QString::fromLatin1(kWindowFdVariable), QString::number(childFd));
  if (spare) {
    env.insert(QString::fromLatin1(kWindowSpareVariable), QStringLiteral("1"));
  }
  process->setProcessEnvironment(env);
  // Runs in the child between fork and exec: only async-signal-safe calls.
  process->setChildProcessModifier([childFd, parentPid] {
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    // The parent may have died before the line above took effect.
    if (::getppid() != parentPid) {
      ::_exit(127);
    }
    const int flags = ::fcntl(childFd, F_GETFD);
    if (flags < 0 || ::fcntl(childFd, F_SETFD, flags & ~FD_CLOEXEC) < 0) {
      ::_exit(127);
    }
  });
  connect(process, &QProcess::finished, this, [this, slot](int exitCode, QProcess::ExitStatus status) {
    if (*slot != 0) {
      onProcessFinished(*slot, exitCode, status == QProcess::CrashExit);
    } else {
      dropSpare(true);
    }
  });
  // Queued: a start failure may be reported before createWindow returns.
  connect(
      process, &QProcess::errorOccurred, this,
      [this, slot, process = QPointer<QProcess>(process)](QProcess::ProcessError error) {
        if (error != QProcess::FailedToStart) {
          return;
        }
        if (*slot != 0) {
          onProcessFailed(*slot, process ? process->errorString() : QString());
        } else {
          dropSpare(true);
        }
      },
      Qt::QueuedConnection);
  process->start();
  // The child has its copy now (or never will); ours would keep the channel
  // open after the child is gone.
  ::close(childFd);
  process->closeWriteChannel();
  return {process, socket};
}

qint64 WindowHub::createWindow(const Json& description) {
  const qint64 id = _nextId++;
  if (_destroying) {
    return id;
  }
  auto goneLater = [this, id](const QString& reason) {
    QTimer::singleShot(0, this, [this, id, reason] { Q_EMIT windowGone(id, reason); });
  };
  const Payload hello = Payload::encode(description);
  if (hello.size() > kMaxFramePayload) {
    goneLater(QStringLiteral("the description does not fit in one frame"));
    return id;
  }
  Launched launched;
  if (_spareProcess != nullptr && _spareProcess->state() != QProcess::NotRunning && _spareSocket->isOpen()) {
    // The spare becomes this window; its handlers read the id from the slot.
    *_spareSlot = id;
    launched = {_spareProcess, _spareSocket};
    _spareProcess = nullptr;
    _spareSocket = nullptr;
    _spareSlot.reset();
    _spareFailures = 0;
  } else {
    dropSpare(false);
    QString error;
    launched = launch(std::make_shared<qint64>(id), &error);
    if (launched.process == nullptr) {
      goneLater(error);
      return id;
    }
  }
  if (_keepSpare) {
    // Not at once: the window just asked for starts first.
    scheduleSpare(kSpareAfterTakeMs);
  }

  auto child = std::make_unique<Child>();
  child->id = id;
  child->socket = launched.socket;
  _processes.emplace(id, launched.process);
  _children.emplace(id, std::move(child));

  Child* created = find(id);
  created->socket->send(proto::header(FrameKind::Hello, 0, kMainWindowId, id), hello.bytes());
  sendWindowList();
  return id;
}

void WindowHub::keepSpare(bool keep, int delayMs) {
  _keepSpare = keep;
  _spareFailures = 0;
  if (keep) {
    scheduleSpare(delayMs);
  } else {
    if (_spareTimer != nullptr) {
      _spareTimer->stop();
    }
    dropSpare(false);
  }
}

qint64 WindowHub::spareProcessId() const { return _spareProcess != nullptr ? _spareProcess->processId() : 0; }

void WindowHub::scheduleSpare(int delayMs) {
  if (_spareTimer == nullptr) {
    _spareTimer = new QTimer(this);
    _spareTimer->setSingleShot(true);
    connect(_spareTimer, &QTimer::timeout, this, &WindowHub::startSpare);
  }
  _spareTimer->start(std::max(delayMs, 0));
}

void WindowHub::startSpare() {
  if (!_keepSpare || _destroying || _spareProcess != nullptr) {
    return;
  }
  auto slot = std::make_shared<qint64>(0);
  QString error;
  Launched launched = launch(slot, &error);
  if (launched.process == nullptr) {
    qWarning("window channel: no spare window: %s", qPrintable(error));
    return;
  }
  _spareProcess = launched.process;
  _spareSocket = launched.socket;
  _spareSlot = std::move(slot);
}

void WindowHub::dropSpare(bool replace) {
  if (_spareProcess == nullptr) {
    return;
  }
  QProcess* process = std::exchange(_spareProcess, nullptr);
  FrameSocket* socket = std::exchange(_spareSocket, nullptr);
  _spareSlot.reset();
  process->disconnect(this);
  if (process->state() != QProcess::NotRunning) {
    process->kill();
    // Reaped off the event loop; never waited for here.
    connect(process, &QProcess::finished, process, &QObject::deleteLater);
  } else {
    process->deleteLater();
  }
  socket->close();
  socket->deleteLater();
  // A program that cannot live as a spare would otherwise restart for ever.
  if (replace && _keepSpare && !_destroying && ++_spareFailures < kMaxSpareFailures) {
    scheduleSpare(kSpareRestartMs);
  }
}

void WindowHub::raiseNextId(qint64 next) { _nextId = std::max(_nextId, next); }

QList<qint64> WindowHub::windowIds() const {
  QList<qint64> ids;
  ids.reserve(static_cast<qsizetype>(_children.size()));
  for (const auto& [id, child] : _children) {
    ids.append(id);
  }
  return ids;
}

bool WindowHub::isAlive(qint64 id) const { return find(id) != nullptr; }

bool WindowHub::isReady(qint64 id) const {
  const Child* child = find(id);
  return child && child->ready;
}

qint64 WindowHub::processId(qint64 id) const {
  if (!find(id)) {
    return 0;
  }
  const auto it = _processes.find(id);
  return it == _processes.end() ? 0 : it->second->processId();
}

WindowHub::Child* WindowHub::find(qint64 id) const {
  const auto it = _children.find(id);
  return it == _children.end() ? nullptr : it->second.get();
}

void WindowHub::call(qint64 target, const Json& payload, ReplyHandler onReply, int timeoutMs) {
  call(target, Payload::encode(payload), detail::decodingReplyHandler(std::move(onReply)), timeoutMs);
}

void WindowHub::call(qint64 target, Payload payload, PayloadReplyHandler onReply, int timeoutMs) {
  if (_destroying) {
    onReply(PayloadResult::failure(CallError::PeerGone, QStringLiteral("the window hub closed")));
    return;
  }
  if (target == kMainWindowId) {
    const qint64 seq = _pending->add(kMainWindowId, kMainWindowId, timeoutMs, std::move(onReply));
    QTimer::singleShot(0, this, [this, seq, payload = std::move(payload)] { dispatchLocalCall(seq, payload); });
    return;
  }
  Child* child = find(target);
  if (!child) {
    _pending->failSoon(std::move(onReply),
                       PayloadResult::failure(CallError::NoSuchWindow, QStringLiteral("no window %1").arg(target)));
    return;
  }
  const qint64 seq = _pending->add(target, kMainWindowId, timeoutMs, std::move(onReply));
  if (!child->socket->send(proto::header(FrameKind::Call, seq, kMainWindowId, target), payload.bytes())) {
    const QString why = QStringLiteral("the call does not fit in one frame");
    _pending->failSoon(_pending->take(seq), PayloadResult::failure(CallError::TooLarge, why));
  }
}

QCoro::Task<CallResult> WindowHub::callAsync(qint64 target, Json payload, int timeoutMs) {
  detail::CallAwaiter awaiter(
      [this, target, &payload, timeoutMs](ReplyHandler reply) { call(target, payload, std::move(reply), timeoutMs); });
  co_return co_await awaiter;
}

void WindowHub::dispatchLocalCall(qint64 seq, const Payload& payload) {
  if (!_pending->contains(seq)) {
    return;
  }
  if (!_callHandler) {
    const QString why = QStringLiteral("the main window takes no calls");
    _pending->resolve(seq, PayloadResult::failure(CallError::HandlerError, why));
    return;
  }
  QPointer<WindowHub> self(this);
  Responder responder([self, seq](PayloadResult result) {
    if (self) {
      self->_pending->resolve(seq, std::move(result));
    }
  });
  _callHandler(kMainWindowId, payload, std::move(responder));
}

void WindowHub::dispatchLocalEvent(qint64 from, Payload event) {
  if (_eventHandler) {
    _eventHandler(from, std::move(event));
  }
}

bool WindowHub::sendEvent(qint64 target, const Json& event) { return sendEvent(target, Payload::encode(event)); }

bool WindowHub::sendEvent(qint64 target, Payload event) {
  if (_destroying) {
    return false;
  }
  if (target == kMainWindowId) {
    if (event.size() > kMaxFramePayload) {
      return false;
    }
    QTimer::singleShot(0, this, [this, event = std::move(event)] { dispatchLocalEvent(kMainWindowId, event); });
    return true;
  }
  Child* child = find(target);
  return child && child->socket->send(proto::header(FrameKind::Event, 0, kMainWindowId, target), event.bytes());
}

bool WindowHub::broadcast(const Json& event, bool includeSelf) {
  return broadcast(Payload::encode(event), includeSelf);
}

bool WindowHub::broadcast(Payload event, bool includeSelf) {
  if (_destroying || event.size() > kMaxFramePayload) {
    return false;
  }
  sendToAll(proto::header(FrameKind::Event, 0, kMainWindowId), event.bytes());
  if (includeSelf) {
    sendEvent(kMainWindowId, std::move(event));
  }
  return true;
}

bool WindowHub::sendToAll(const FrameHeader& header, const QByteArray& payload, qint64 except) {
  bool all = true;
  for (auto& [id, child] : _children) {
    if (id != except) {
      // The payload is shared between the queues, not copied.
      all = child->socket->send(header, payload) && all;
    }
  }
  return all;
}

void WindowHub::setCallHandler(CallHandler handler) { _callHandler = detail::decodingCallHandler(std::move(handler)); }

void WindowHub::setEventHandler(EventHandler handler) {
  _eventHandler = detail::decodingEventHandler(std::move(handler));
}

void WindowHub::setPayloadCallHandler(PayloadCallHandler handler) { _callHandler = std::move(handler); }

void WindowHub::setPayloadEventHandler(PayloadEventHandler handler) { _eventHandler = std::move(handler); }

bool WindowHub::show(qint64 id) { return control(id, Json{{"op", "show"}}); }
bool WindowHub::hide(qint64 id) { return control(id, Json{{"op", "hide"}}); }
bool WindowHub::focus(qint64 id) { return control(id, Json{{"op", "focus"}}); }
bool WindowHub::center(qint64 id) { return control(id, Json{{"op", "center"}}); }
bool WindowHub::close(qint64 id) { return control(id, Json{{"op", "close"}}); }

bool WindowHub::setFrame(qint64 id, const QRect& frame) {
  return control(id, Json{{"op", "setFrame"},
                          {"x", frame.x()},
                          {"y", frame.y()},
                          {"width", frame.width()},
                          {"height", frame.height()}});
}

bool WindowHub::setSize(qint64 id, const QSize& size) {
  return control(id, Json{{"op", "setSize"}, {"width", size.width()}, {"height", size.height()}});
}

bool WindowHub::setTitle(qint64 id, const QString& title) {
  return control(id, Json{{"op", "setTitle"}, {"title", title.toStdString()}});
}

bool WindowHub::control(qint64 id, const Json& op) {
  Child* child = find(id);
  if (!child || !op.is_object() || !op.contains("op") || !op["op"].is_string()) {
    return false;
  }
  return sendControl(*child, op);
}

bool WindowHub::sendControl(Child& child, const Json& op) {
  QByteArray encoded = Payload::encode(op).bytes();
  if (encoded.size() > kMaxFramePayload) {
    return false;
  }
  if (child.ready) {
    return child.socket->send(proto::header(FrameKind::Control), encoded);
  }
  if (child.controlQueue.size() >= kMaxHeldOperations) {
    qWarning("window channel: window %lld is not ready and has %zu operations waiting; refused another",
             static_cast<long long>(child.id), child.controlQueue.size());
    return false;
  }
  child.controlQueue.push_back(std::move(encoded));
  return true;
}

bool WindowHub::kill(qint64 id) {
  if (!find(id)) {
    return false;
  }
  retire(id, QStringLiteral("killed by the main window"));
  return true;
}

void WindowHub::hideAll() {
  for (qint64 id : windowIds()) {
    hide(id);
  }
  if (_mainControl) {
    _mainControl(false);
  }
}

void WindowHub::showAll() {
  if (_mainControl) {
    _mainControl(true);
  }
  for (qint64 id : windowIds()) {
    show(id);
  }
}

bool WindowHub::isVisible(qint64 id) const {
  if (id == kMainWindowId) {
    return _mainVisible;
  }
  const Child* child = find(id);
  return child && child->visible;
}

bool WindowHub::anyVisible() const {
  if (_mainVisible) {
    return true;
  }
  for (const auto& [id, child] : _children) {
    if (child->visible) {
      return true;
    }
  }
  return false;
}

template <typename Fn>
void WindowHub::trackVisibility(Fn change) {
  const bool before = anyVisible();
  change();
  const bool after = anyVisible();
  if (before != after) {
    Q_EMIT anyVisibleChanged(after);
  }
}

void WindowHub::setMainVisible(bool visible) {
  if (_mainVisible == visible) {
    return;
  }
  trackVisibility([&] {
    _mainVisible = visible;
    Q_EMIT visibilityChanged(kMainWindowId, visible);
  });
}

void WindowHub::setChildVisible(Child& child, bool visible) {
  if (child.visible == visible) {
    return;
  }
  const qint64 id = child.id;
  trackVisibility([&] {
    child.visible = visible;
    Q_EMIT visibilityChanged(id, visible);
  });
}

void WindowHub::setChildReady(Child& child) {
  if (child.ready) {
    return;
  }
  child.ready = true;
  std::vector<QByteArray> queued;
  queued.swap(child.controlQueue);
  for (const QByteArray& op : queued) {
    child.socket->send(proto::header(FrameKind::Control), op);
  }
  Q_EMIT windowReady(child.id);
}

void WindowHub::onFrame(qint64 id, Frame frame) {
  Child* child = find(id);
  if (!child) {
    return;
  }
  switch (frame.header.kind) {
  case FrameKind::Call:
    onChildCall(id, frame);
    break;
  case FrameKind::Reply:
    onChildReply(id, frame);
    break;
  case FrameKind::Event:
    onChildEvent(id, frame, false);
    break;
  case FrameKind::Broadcast:
    onChildEvent(id, frame, true);
    break;
  case FrameKind::Ready:
    setChildReady(*child);
    break;
  case FrameKind::Visible:
    setChildVisible(*child, frame.header.code != 0);
    break;
  default:
    // Kinds the hub sends, and kinds newer than this hub: a newer child may
    // speak of things this hub does not know.
    break;
  }
}

void WindowHub::onChildReply(qint64 id, const Frame& frame) {
  // Only the window that was asked may answer; anything else is stale or forged.
  if (_pending->peerOf(frame.header.seq) == id) {
    _pending->resolve(frame.header.seq, proto::resultFromReply(frame));
  }
}

void WindowHub::onChildCall(qint64 id, Frame& frame) {
  const qint64 seq = frame.header.seq;
  const qint64 to = frame.header.target;
  const qint64 timeout = std::min<qint64>(frame.header.timeoutMs, std::numeric_limits<int>::max() - kRelaySlackMs);
  if (to == kMainWindowId) {
    if (!_callHandler) {
      sendReply(id, seq,
                PayloadResult::failure(CallError::HandlerError, QStringLiteral("the main window takes no calls")));
      return;
    }
    QPointer<WindowHub> self(this);
    Responder responder([self, id, seq](PayloadResult result) {
      if (self) {
        self->sendReply(id, seq, result);
      }
    });
    _callHandler(id, Payload(std::move(frame.payload)), std::move(responder));
    return;
  }
  Child* target = find(to);
  if (!target) {
    sendReply(id, seq, PayloadResult::failure(CallError::NoSuchWindow, QStringLiteral("no window %1").arg(to)));
    return;
  }
  const qint64 relaySeq = _pending->add(to, id, timeout > 0 ? static_cast<int>(timeout) + kRelaySlackMs : 0,
                                        [this, id, seq](PayloadResult result) { sendReply(id, seq, result); });
  // Passed on as it came: the hub never looks inside.
  if (!target->socket->send(proto::header(FrameKind::Call, relaySeq, id, to), frame.payload)) {
    (void)_pending->take(relaySeq);
    sendReply(id, seq,
              PayloadResult::failure(CallError::TooLarge, QStringLiteral("the call does not fit in one frame")));
  }
}

void WindowHub::onChildEvent(qint64 id, Frame& frame, bool toAll) {
  if (!toAll) {
    const qint64 to = frame.header.target;
    if (to == kMainWindowId) {
      dispatchLocalEvent(id, Payload(std::move(frame.payload)));
    } else if (Child* target = find(to)) {
      target->socket->send(proto::header(FrameKind::Event, 0, id, to), frame.payload);
    }
    return;
  }
  QPointer<WindowHub> self(this);
  sendToAll(proto::header(FrameKind::Event, 0, id), frame.payload, id);
  if (self) {
    dispatchLocalEvent(id, Payload(std::move(frame.payload)));
  }
}

void WindowHub::sendReply(qint64 id, qint64 seq, const PayloadResult& result) {
  Child* child = find(id);
  if (!child) {
    return;
  }
  if (!child->socket->send(proto::replyHeader(seq, result), proto::replyBody(result))) {
    const PayloadResult tooLarge =
        PayloadResult::failure(CallError::TooLarge, QStringLiteral("the answer does not fit in one frame"));
    child->socket->send(proto::replyHeader(seq, tooLarge), proto::replyBody(tooLarge));
  }
}

void WindowHub::onSocketClosed(qint64 id, const QString& reason, bool broken) {
  if (broken) {
    retire(id, reason);
  } else {
    retireAfterExit(id, QStringLiteral("closed its channel (%1)").arg(reason));
  }
}

void WindowHub::onProcessFinished(qint64 id, int exitCode, bool crashed) {
  const QString reason = exitReason(exitCode, crashed);
  if (Child* child = find(id)) {
    // What the child wrote before it exited still counts, in order. Reaching
    // the end of it parks the child in _awaitingExit, answered just below.
    QPointer<WindowHub> self(this);
    child->socket->drain();
    if (!self) {
      return;
    }
  }
  if (const auto it = _processes.find(id); it != _processes.end()) {
    it->second->deleteLater();
    _processes.erase(it);
  }
  if (find(id)) {
    retire(id, reason);
    return;
  }
  if (const auto it = _awaitingExit.find(id); it != _awaitingExit.end()) {
    _awaitingExit.erase(it);
    announceGone(id, reason);
  }
}

void WindowHub::onProcessFailed(qint64 id, const QString& error) {
  if (const auto it = _processes.find(id); it != _processes.end()) {
    it->second->deleteLater();
    _processes.erase(it);
  }
  const QString reason = QStringLiteral("failed to start: %1").arg(error);
  if (find(id)) {
    retire(id, reason);
  } else if (const auto it = _awaitingExit.find(id); it != _awaitingExit.end()) {
    _awaitingExit.erase(it);
    announceGone(id, reason);
  }
}

bool WindowHub::detach(qint64 id) {
  const auto it = _children.find(id);
  if (it == _children.end()) {
    return false;
  }
  QPointer<WindowHub> self(this);
  const bool wasAnyVisible = anyVisible();
  std::unique_ptr<Child> child = std::move(it->second);
  _children.erase(it);
  // Queued frames and the descriptor go now; the object goes once the
  // current dispatch (possibly its own) has unwound.
  child->socket->close();
  child->socket->deleteLater();
  if (child->visible) {
    Q_EMIT visibilityChanged(id, false);
    if (!self) {
      return true;
    }
  }
  if (wasAnyVisible != anyVisible()) {
    Q_EMIT anyVisibleChanged(!wasAnyVisible);
    if (!self) {
      return true;
    }
  }
  // Calls relayed for it are dropped; calls waiting on it fail.
  _pending->dropOrigin(id);
  _pending->failPeer(id, PayloadResult::failure(CallError::PeerGone, QStringLiteral("window %1 is gone").arg(id)));
  return true;
}

void WindowHub::retire(qint64 id, const QString& reason) {
  QPointer<WindowHub> self(this);
  if (!detach(id) || !self) {
    return;
  }
  if (const auto it = _processes.find(id); it != _processes.end()) {
    it->second->kill();
  }
  announceGone(id, reason);
}

void WindowHub::retireAfterExit(qint64 id, const QString& fallbackReason) {
  QPointer<WindowHub> self(this);
  if (!detach(id) || !self) {
    return;
  }
  if (!_processes.count(id)) {
    announceGone(id, fallbackReason);
    return;
  }
  _awaitingExit[id] = fallbackReason;
  QTimer::singleShot(kExitGraceMs, this, [this, id] {
    const auto it = _awaitingExit.find(id);
    if (it == _awaitingExit.end()) {
      return;
    }
    const QString reason = it->second;
    _awaitingExit.erase(it);
    // A child that dropped its channel but lingers is of no use to anyone.
    if (const auto process = _processes.find(id); process != _processes.end()) {
      process->second->kill();
    }
    announceGone(id, reason);
  });
}

void WindowHub::announceGone(qint64 id, const QString& reason) {
  if (_destroying) {
    return;
  }
  sendToAll(proto::header(FrameKind::Gone, 0, kMainWindowId, id), reason.toUtf8());
  sendWindowList();
  Q_EMIT windowGone(id, reason);
}

void WindowHub::sendWindowList() {
  Json ids = Json::array();
  for (const auto& [id, child] : _children) {
    ids.push_back(id);
  }
  sendToAll(proto::header(FrameKind::Windows), Payload::encode(ids).bytes());
}

}  // namespace qorvi::wc
