// The I/O end of one market socket, on the process's socket thread.
//
// The WebSocket itself (TCP reads, TLS set-up and decryption, frame
// assembly) lives on a thread of its own, so a burst of pushes or a new TLS
// session never holds the window. What it hears comes back to the owner's
// thread in arrival order: frames gathered while the owner is busy arrive
// together, in one posted call, however many there are. Commands (open,
// send, close) run on the socket thread in the order they were given.
//
// Made, used and destroyed on the owner's thread. Once `detach`ed or
// destroyed it reports nothing more; the socket then lingers on its own
// thread for the server's answer to a close frame (at most 5 s) and goes.
#pragma once

#include <QAbstractSocket>
#include <QByteArray>
#include <QNetworkRequest>
#include <QSslConfiguration>
#include <QString>
#include <atomic>
#include <functional>
#include <memory>
#include <vector>

class QObject;

namespace qorvi::clock {
class Clock;
}

namespace qorvi::quote {

struct SocketEvent {
  enum class Kind { connected, binaryFrame, textFrame, disconnected, error };
  Kind kind = Kind::connected;
  // The frame (binaryFrame); text frames carry nothing, they are signs of life.
  QByteArray frame;
  // The error text (error) or the close reason (disconnected).
  QString text;
  int closeCode = 0;
  // When the socket thread read it (the owner's clock, monotonic ms): a
  // frame that waited for a busy window still counts from its arrival.
  qint64 readAtMs = 0;
};

class SocketLink final {
public:
  // Called on the thread of `context`, event by event in arrival order. The
  // owner may detach or destroy the link inside; what follows is then
  // dropped. `context` outlives the link.
  using OnEvent = std::function<void(const SocketEvent& event)>;

  // `sockets` counts the link's WebSocket while it exists, lingering
  // included (an owner's sockets share one counter).
  // `clock` is read on the socket thread until the link is detached.
  SocketLink(QObject* context, clock::Clock& clock, OnEvent onEvent, std::shared_ptr<std::atomic<int>> sockets = {});
  ~SocketLink();
  SocketLink(const SocketLink&) = delete;
  SocketLink& operator=(const SocketLink&) = delete;

  void open(const QNetworkRequest& request, const QSslConfiguration& tls);
  void sendText(const QString& text);
  // A close frame with `code`; the socket reports `disconnected` when the
  // server answers.
  void close(quint16 code);
  // Drops the connection without a close frame.
  void abort();
  // Reports nothing more; a connected socket is given kCloseLingerMs for the
  // server's answer to a close sent before.
  void detach();

  // Events read on the socket thread and not yet handed over.
  [[nodiscard]] std::size_t waiting() const;

  static constexpr int kCloseLingerMs = 5000;

  struct Shared;

private:
  std::shared_ptr<Shared> _shared;
};

}  // namespace qorvi::quote
