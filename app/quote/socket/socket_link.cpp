#include "app/quote/socket/socket_link.h"
#include "app/quote/socket/socket_thread.h"

#include "clock/clock.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QThread>
#include <QTimer>
#include <QWebSocket>
#include <mutex>
#include <utility>

namespace qorvi::quote {

struct SocketLink::Shared : std::enable_shared_from_this<SocketLink::Shared> {
  OnEvent onEvent;  // owner's thread
  bool detached = false;  // owner's thread
  std::vector<SocketEvent> spare;  // owner's thread

  std::mutex mutex;
  // Cleared under the mutex before the owner lets go, so the socket thread
  // never posts to an object being destroyed.
  QObject* context = nullptr;
  clock::Clock* clock = nullptr;
  std::vector<SocketEvent> inbox;
  bool posted = false;

  // Made while links read on their owner's thread (measurements only).
  bool onOwnerThread = false;
  QWebSocket* socket = nullptr;  // socket thread
  std::shared_ptr<std::atomic<int>> sockets;

  void report(SocketEvent&& event);
  void drain();
};

namespace {

// The sockets' thread and the object their work is posted to, made on first
// use. When the event loop ends (or the application object goes, in tests) the
// remaining sockets are dropped on their thread and the thread is stopped.
struct SocketThread {
  QThread* thread = nullptr;
  QObject* root = nullptr;
};

std::mutex gThreadMutex;
SocketThread gThread;
bool gStopped = false;

void stopSocketThread() {
  SocketThread t;
  {
    std::lock_guard lock(gThreadMutex);
    t = std::exchange(gThread, {});
    gStopped = true;
  }
  if (!t.thread) return;
  // The sockets go on their own thread; the root once that thread has ended.
  QMetaObject::invokeMethod(t.root, [root = t.root] {
    const QObjectList sockets = root->children();
    qDeleteAll(sockets);
  }, Qt::BlockingQueuedConnection);
  t.thread->quit();
  t.thread->wait();
  delete t.root;
  delete t.thread;
}

// Null once the application has ended.
QObject* socketRoot() {
  std::lock_guard lock(gThreadMutex);
  if (!gThread.root && !gStopped) {
    auto* thread = new QThread();
    thread->setObjectName(QStringLiteral("quote sockets"));
    auto* root = new QObject();
    root->moveToThread(thread);
    thread->start();
    gThread = {thread, root};
    if (QCoreApplication* app = QCoreApplication::instance()) {
      // The application object is never deleted in the terminal, so its post
      // routines never run there: the thread ends with the event loop, before
      // the statics its sockets use are torn down.
      QObject::connect(app, &QCoreApplication::aboutToQuit, app, stopSocketThread);
      qAddPostRoutine(stopSocketThread);
    }
  }
  return gThread.root;
}

std::atomic<bool> gOnOwnerThread = false;

// Where sockets live when links read on their owner's thread: an object of
// the application's thread, gone with the application.
QObject* ownerRoot() {
  static QPointer<QObject> root;
  if (!root) {
    if (QCoreApplication* app = QCoreApplication::instance()) root = new QObject(app);
  }
  return root;
}

QObject* homeOf(const SocketLink::Shared& shared) { return shared.onOwnerThread ? ownerRoot() : socketRoot(); }

// The owner's count goes down when the socket is gone.
void countOnEnd(const SocketLink::Shared& shared, QWebSocket* socket);

void onSocketThread(const SocketLink::Shared& shared, std::function<void()> work) {
  if (QObject* root = homeOf(shared)) QMetaObject::invokeMethod(root, std::move(work), Qt::QueuedConnection);
}

}  // namespace

namespace {
void countOnEnd(const SocketLink::Shared& shared, QWebSocket* socket) {
  if (shared.sockets) QObject::connect(socket, &QObject::destroyed, [sockets = shared.sockets] { --*sockets; });
}
}  // namespace

void SocketLink::Shared::report(SocketEvent&& event) {
  std::lock_guard lock(mutex);
  if (!context) return;
  event.readAtMs = clock->monotonicMs();
  inbox.push_back(std::move(event));
  if (posted) return;
  posted = true;
  // The owner takes everything that came meanwhile in this one call.
  QMetaObject::invokeMethod(context, [self = shared_from_this()] { self->drain(); }, Qt::QueuedConnection);
}

void SocketLink::Shared::drain() {
  // The inbox and this batch trade buffers, so a steady stream allocates none.
  std::vector<SocketEvent> events = std::move(spare);
  events.clear();
  {
    std::lock_guard lock(mutex);
    events.swap(inbox);
    posted = false;
  }
  for (const SocketEvent& event : events) {
    if (detached) return;
    onEvent(event);
  }
  events.clear();
  spare = std::move(events);
}

SocketLink::SocketLink(QObject* context, clock::Clock& clock, OnEvent onEvent,
                       std::shared_ptr<std::atomic<int>> sockets)
    : _shared(std::make_shared<Shared>()) {
  _shared->clock = &clock;
  _shared->onEvent = std::move(onEvent);
  _shared->sockets = std::move(sockets);
  _shared->context = context;
  _shared->onOwnerThread = gOnOwnerThread.load();
}

void setSocketsReadOnOwnerThread(bool on) { gOnOwnerThread = on; }

SocketLink::~SocketLink() {
  detach();
  onSocketThread(*_shared, [shared = _shared] {
    QWebSocket* socket = std::exchange(shared->socket, nullptr);
    if (!socket) return;
    socket->disconnect();
    countOnEnd(*shared, socket);
    if (socket->state() == QAbstractSocket::UnconnectedState) {
      delete socket;
      return;
    }
    // Let a close frame reach the server before the socket goes.
    QObject::connect(socket, &QWebSocket::disconnected, socket, &QObject::deleteLater);
    QTimer::singleShot(kCloseLingerMs, socket, [socket] {
      socket->abort();
      socket->deleteLater();
    });
  });
}

void SocketLink::detach() {
  _shared->detached = true;
  std::lock_guard lock(_shared->mutex);
  _shared->context = nullptr;
  _shared->inbox.clear();
}

std::size_t SocketLink::waiting() const {
  std::lock_guard lock(_shared->mutex);
  return _shared->inbox.size();
}

void SocketLink::open(const QNetworkRequest& request, const QSslConfiguration& tls) {
  onSocketThread(*_shared, [shared = _shared, request, tls] {
    if (shared->socket) return;
    QObject* root = homeOf(*shared);
    if (!root) return;
    auto* socket = new QWebSocket(QString(), QWebSocketProtocol::VersionLatest, root);
    shared->socket = socket;
    if (shared->sockets) ++*shared->sockets;
    countOnEnd(*shared, socket);
    using K = SocketEvent::Kind;
    QObject::connect(socket, &QWebSocket::connected, socket, [shared] { shared->report({K::connected, {}, {}, 0, 0}); });
    QObject::connect(socket, &QWebSocket::binaryMessageReceived, socket,
                     [shared](const QByteArray& frame) { shared->report({K::binaryFrame, frame, {}, 0, 0}); });
    QObject::connect(socket, &QWebSocket::textMessageReceived, socket,
                     [shared](const QString&) { shared->report({K::textFrame, {}, {}, 0, 0}); });
    QObject::connect(socket, &QWebSocket::disconnected, socket, [shared, socket] {
      shared->report({K::disconnected, {}, socket->closeReason(), static_cast<int>(socket->closeCode()), 0});
    });
    QObject::connect(socket, qOverload<QAbstractSocket::SocketError>(&QWebSocket::error), socket,
                     [shared, socket](QAbstractSocket::SocketError error) {
                       // The peer ending the stream is the end of the stream,
                       // which `disconnected` reports with its close code.
                       if (error == QAbstractSocket::RemoteHostClosedError &&
                           socket->state() != QAbstractSocket::UnconnectedState) {
                         return;
                       }
                       shared->report({K::error, {}, socket->errorString(), 0, 0});
                     });
    socket->setSslConfiguration(tls);
    socket->open(request);
  });
}

void SocketLink::sendText(const QString& text) {
  onSocketThread(*_shared, [shared = _shared, text] {
    if (shared->socket) shared->socket->sendTextMessage(text);
  });
}

void SocketLink::close(quint16 code) {
  onSocketThread(*_shared, [shared = _shared, code] {
    if (shared->socket) shared->socket->close(static_cast<QWebSocketProtocol::CloseCode>(code));
  });
}

void SocketLink::abort() {
  onSocketThread(*_shared, [shared = _shared] {
    if (shared->socket) shared->socket->abort();
  });
}

}  // namespace qorvi::quote
