// One long-lived TLS WebSocket to the quote server of one market.
//
// It heartbeats every 20 s, treats 40 s without any incoming frame as a dead
// connection (checked on the 20 s tick, so noticed 40–60 s after the last
// frame), reconnects after errors and unexpected closes with a slowly growing
// delay, and follows the application lifecycle and the network. It counts as
// `connected` only once its first frame arrives (normally the heartbeat's
// answer); the owner re-subscribes then. It knows nothing about
// subscriptions: binary frames and state changes go to the owner's callbacks
// (and the matching signals).
//
// The socket's reads, TLS and frame assembly run on the socket thread (see
// SocketLink); this object, its timers and its callbacks stay on the thread
// that made it. Frames that arrived while that thread was busy come in one
// turn of its loop, in arrival order.
//
// Lifecycle: every window is its own process, so the main process is
// `inactive` or `hidden` whenever the user works elsewhere; those keep the
// socket. Only `paused` and `detached` close it (code 4000) and refuse
// reconnects until `resumed`.
// Network: any report holding a kind other than `none` connects a channel that
// is not already connecting or connected; an unknown platform counts as
// online; a reconnect refused for being offline is tried again later.
#pragma once

#include "app/quote/data/quote_enums.h"
#include "app/quote/service/quote_config.h"
#include "app/quote/socket/socket_link.h"
#include "app_lifecycle/app_lifecycle.h"
#include "clock/clock.h"
#include "native_bridge/connectivity_type.h"
#include "utils/enum_support.h"

#include <QAbstractSocket>
#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

namespace qorvi::native_bridge {
class ReachbilityManager;
}

namespace qorvi::quote {

// The position crosses windows (the quote relay sends it).
QORVI_ENUM(ChannelConnectionState, none, connecting, connected, failed, closed);

// `user`: the client's own decision, close frame 4000. `other`: after an
// error, the connection is dropped without a close frame.
enum class DisconnectType { user, other };

inline constexpr quint16 kUserCloseCode = 4000;

// "wss://" + the market's socket host + "/websocket": the production hosts for
// `prod`, the test hosts otherwise; `sh` and `sz` share the mainland host.
// `unknown` gives "" (logged as a warning): no channel is made for it.
[[nodiscard]] QString getSocketUrl(Env env, MarketType market);

class WebSocketChannel final : public QObject {
  Q_OBJECT

public:
  struct Callbacks {
    std::function<void()> onOpen;
    std::function<void(const QByteArray&)> onMessage;
    std::function<void(const QString&)> onError;
    std::function<void(ChannelConnectionState)> onStateChanged;
  };

  // What the channel runs on; each left null is the engine's own.
  struct Services {
    clock::Clock* clock = nullptr;
    app_lifecycle::AppLifecycle* lifecycle = nullptr;
    native_bridge::ReachbilityManager* reachability = nullptr;
  };

  static constexpr qint64 kKeepAliveIntervalMs = 20000;
  static constexpr qint64 kReconnectDelayMs = 2000;
  static constexpr qint64 kMaxSilenceMs = 40000;
  static constexpr int kMaxReconnectAttempts = 256;

  // Starts following the lifecycle and the network; does not connect.
  WebSocketChannel(QString url, Callbacks callbacks, QObject* parent = nullptr);
  WebSocketChannel(QString url, Callbacks callbacks, Services services, QObject* parent = nullptr);
  ~WebSocketChannel() override;

  [[nodiscard]] const QString& url() const { return _url; }
  // Takes effect at the next connect (the owner calls startConnect after it).
  void setUrl(QString url) { _url = std::move(url); }
  [[nodiscard]] ChannelConnectionState state() const { return _state; }
  [[nodiscard]] int reconnectAttempts() const { return _reconnectAttempts; }
  [[nodiscard]] bool reconnectPending() const { return _reconnectTimer.active(); }
  [[nodiscard]] bool keepAliveRunning() const { return _keepAliveTimer.active(); }
  // When the connection's last frame arrived (clock milliseconds); none before the first.
  [[nodiscard]] std::optional<qint64> lastFrameAt() const { return _lastFrameAt; }
  // What the socket thread has read and this thread not yet taken (frames
  // and state changes).
  [[nodiscard]] std::size_t eventsWaiting() const { return _socket ? _socket->waiting() : 0; }
  // This channel's WebSockets that still exist: the live one and those that
  // linger for the answer to their close frame.
  [[nodiscard]] int liveSockets() const { return *_liveSockets; }

  // Replaces any live socket (closed with 4000) by a new connection; the
  // heartbeat goes out at once and is delivered when the handshake completes.
  void startConnect();
  // One text frame. Queued while the handshake runs and sent in order when it
  // completes; sent at once when connected; dropped otherwise (and when empty:
  // a request without a token).
  void sendMessage(const QString& text);

  void didChangeAppLifecycleState(app_lifecycle::AppLifecycleState state);
  // A connectivity report (the reachability subscription calls this).
  void didChangeNetworkStatus(const native_bridge::ReachabilityReport& report);

Q_SIGNALS:
  void stateChanged(qorvi::quote::ChannelConnectionState state);
  void binaryFrameReceived(const QByteArray& frame);

private:
  void closeSocket(DisconnectType type);
  void discardSocket();
  void startKeepAlive();
  void destroyKeepAlive();
  void keepAlive();
  bool shouldReconnect();
  void reconnect(bool immediately = false);
  void armReconnectTimer(qint64 delayMs, bool recheck);
  void recheckNetwork();
  [[nodiscard]] qint64 reconnectDelay() const;
  [[nodiscard]] bool lifecycleAllowsConnection() const;
  [[nodiscard]] bool offline() const;
  void cleanReconnectMeta();
  void setConnectionState(ChannelConnectionState state);
  void onLinkEvent(const SocketEvent& event);
  void onHandshakeDone();
  void onFrame(const QByteArray& frame, bool binary, qint64 readAtMs);
  void onDone(int code, const QString& reason);
  void onSocketError(const QString& message);
  void startNetworkMonitor();
  void writeText(const QString& text);

  QString _url;
  Callbacks _callbacks;
  clock::Clock& _clock;
  app_lifecycle::AppLifecycle& _lifecycle;
  native_bridge::ReachbilityManager& _reachability;

  std::unique_ptr<SocketLink> _socket;
  // Bumped with every new socket: a late start-up callback for an older one
  // does nothing.
  quint64 _socketGeneration = 0;
  std::shared_ptr<std::atomic<int>> _liveSockets = std::make_shared<std::atomic<int>>(0);
  bool _handshakeDone = false;
  // A close was asked for: the socket no longer reports to this channel.
  bool _socketClosed = false;
  // Frames sent while the handshake runs; dropped on close.
  QStringList _pending;
  ChannelConnectionState _state = ChannelConnectionState::none;
  clock::Timer _keepAliveTimer;
  clock::Timer _reconnectTimer;
  std::optional<qint64> _keepAliveStartedAt;
  std::optional<qint64> _lastFrameAt;
  int _reconnectAttempts = 0;
  std::optional<app_lifecycle::AppLifecycleState> _lifecycleState;
  std::optional<native_bridge::ReachabilityReport> _networkStatus;
  int _lifecycleHandle = 0;
  std::function<void()> _cancelNetwork;
  std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace qorvi::quote
