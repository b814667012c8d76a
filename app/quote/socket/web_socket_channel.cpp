#include "app/quote/socket/web_socket_channel.h"

#include "app/config/deployment_settings.h"
#include "app/quote/models/request/quote_requests.h"
#include "app/quote/service/quote_service.h"
#include "app_core/log/qorv_log.h"
#include "app_core/request/network_engine.h"
#include "async/spawn.h"
#include "error_guard/error_guard.h"
#include "json/json.h"
#include "native_bridge/reachbility_manager.h"

#include <QNetworkRequest>
#include <QRegularExpression>
#include <QSslConfiguration>
#include <algorithm>
#include <exception>
#include <optional>

namespace qorvi::quote {

using app_core::QORVLog;
using app_lifecycle::AppLifecycleState;
using config::DeploymentSettings;
using native_bridge::ConnectivityType;
using native_bridge::ReachabilityReport;

namespace {

// The token and its time give the password back by brute force: never logged.
QString withoutToken(const QString& text) {
  if (auto json = json::parse(text.toStdString()); json && json->is_object()) {
    json->erase("token");
    return json::toQString(*json);
  }
  static const QRegularExpression token(QStringLiteral("[^\"&\\s]*&[0-9a-fA-F]{32}&[0-9]*"));
  QString scrubbed = text;
  scrubbed.replace(token, QString());
  return scrubbed;
}

QString reportText(const ReachabilityReport& report) {
  QStringList names;
  for (const ConnectivityType type : report) {
    names << native_bridge::connectivityTypeName(type);
  }
  return u'[' + names.join(QStringLiteral(", ")) + u']';
}

// The system authorities the HTTP side read on a pool thread at start, with the
// deployment's own ones: a handshake on this thread then reads no certificate
// store, and a deployment authority adds to the public ones instead of
// replacing them. Made once per list of deployment authorities.
QSslConfiguration socketTls() {
  static QList<QSslCertificate> madeFor;
  static std::optional<QSslConfiguration> made;
  const QList<QSslCertificate>& extra = DeploymentSettings::shared().trustedCaCertificates();
  if (!made || madeFor != extra) {
    made = app_core::request::NetworkEngine::tlsConfigurationFor(extra);
    madeFor = extra;
  }
  return *made;
}

template <class F, class... Args>
void call(const F& callback, Args&&... args) {
  if (!callback) return;
  // An owner's failure must not stop the channel's own recovery.
  ErrorGuard::instance().run([&] { callback(std::forward<Args>(args)...); });
}

}  // namespace

QString getSocketUrl(Env env, MarketType market) {
  using S = DeploymentSettings;
  S::MarketSocket socket;
  switch (market) {
    case MarketType::hk: socket = S::MarketSocket::hk; break;
    case MarketType::us: socket = S::MarketSocket::us; break;
    case MarketType::sh:
    case MarketType::sz: socket = S::MarketSocket::hs; break;
    default:
      QORVLog::warning(QStringLiteral("No market socket for market ") + utils::enumText(market));
      return {};
  }
  const S::QuoteTier tier = env == Env::prod ? S::QuoteTier::prod : S::QuoteTier::test;
  return QStringLiteral("wss://") + S::shared().marketSocketHost(tier, socket) + QStringLiteral("/websocket");
}

WebSocketChannel::WebSocketChannel(QString url, Callbacks callbacks, QObject* parent)
    : WebSocketChannel(std::move(url), std::move(callbacks), Services{}, parent) {}

WebSocketChannel::WebSocketChannel(QString url, Callbacks callbacks, Services services, QObject* parent)
    : QObject(parent),
      _url(std::move(url)),
      _callbacks(std::move(callbacks)),
      _clock(services.clock ? *services.clock : clock::defaultClock()),
      _lifecycle(services.lifecycle ? *services.lifecycle : app_lifecycle::AppLifecycle::shared()),
      _reachability(services.reachability ? *services.reachability : native_bridge::ReachbilityManager::shared()) {
  startNetworkMonitor();
  _lifecycleState = _lifecycle.state();
  _lifecycleHandle = _lifecycle.addObserver([this](AppLifecycleState state) { didChangeAppLifecycleState(state); });
}

WebSocketChannel::~WebSocketChannel() {
  *_alive = false;
  _lifecycle.removeObserver(_lifecycleHandle);
  if (_cancelNetwork) _cancelNetwork();
  _keepAliveTimer.stop();
  _reconnectTimer.stop();
  if (_socket) {
    _socket->detach();
    _socket->abort();
    _socket.reset();
  }
}

void WebSocketChannel::startNetworkMonitor() {
  const std::shared_ptr<bool> alive = _alive;
  try {
    _cancelNetwork = _reachability.subscribe([this, alive](const ReachabilityReport& report) {
      if (*alive) didChangeNetworkStatus(report);
    });
  } catch (const std::exception& e) {
    // No platform in this engine: the network counts as up.
    QORVLog::warning(QStringLiteral("Network status is not available: ") + QString::fromUtf8(e.what()));
    return;
  }
  async::spawn([this, alive]() -> QCoro::Task<> {
    try {
      auto report = co_await _reachability.status();
      // A change heard meanwhile is newer than this reading.
      if (*alive && report.ok() && !_networkStatus) {
        _networkStatus = *report;
      }
    } catch (const std::exception&) {
      // no platform: unknown counts as online
    }
  });
}

void WebSocketChannel::startConnect() {
  try {
    closeSocket(DisconnectType::user);
    discardSocket();
    setConnectionState(ChannelConnectionState::connecting);
    _socket = std::make_unique<SocketLink>(this, _clock, [this](const SocketEvent& event) { onLinkEvent(event); },
                                           _liveSockets);
    _handshakeDone = false;
    _socketClosed = false;
    const quint64 generation = ++_socketGeneration;
    QNetworkRequest request{QUrl(_url)};
    const ConnectHeaders& headers = QuoteService::shared().connectCommonHeaders();
    for (auto it = headers.begin(); it != headers.end(); ++it) {
      request.setRawHeader(it.key().toUtf8(), it.value().toUtf8());
    }
    // The TLS set-up needs the system's CAs: until the start-up read has
    // them the socket opens from the event loop rather than the window
    // waiting here. What is sent meanwhile queues as during the handshake.
    app_core::request::NetworkEngine::whenSystemCaCertificatesRead(this, [this, generation, request] {
      if (generation != _socketGeneration || !_socket || _socketClosed ||
          _state != ChannelConnectionState::connecting) {
        return;
      }
      try {
        _socket->open(request, socketTls());
        QORVLog::verbose(QStringLiteral("Start connecting: ") + _url);
      } catch (const std::exception& e) {
        onSocketError(QString::fromUtf8(e.what()));
      }
    });
    startKeepAlive();
  } catch (const std::exception& e) {
    onSocketError(QString::fromUtf8(e.what()));
  } catch (...) {
    onSocketError(QStringLiteral("unknown error"));
  }
}

void WebSocketChannel::closeSocket(DisconnectType type) {
  if (!_socket || _state == ChannelConnectionState::closed) {
    return;
  }
  try {
    QORVLog::verbose(QStringLiteral("Closing the connection: ") + _url);
    destroyKeepAlive();
    _socket->detach();  // its end must not run the end-of-stream path
    _socketClosed = true;
    _pending.clear();
    if (type == DisconnectType::user && _handshakeDone) {
      _socket->close(kUserCloseCode);
    } else {
      _socket->abort();
    }
    setConnectionState(ChannelConnectionState::closed);
    QORVLog::verbose(QStringLiteral("The connection is closed: ") + _url);
  } catch (const std::exception& e) {
    QORVLog::error(QStringLiteral("Closing the connection failed: ") + QString::fromUtf8(e.what()));
  }
}

void WebSocketChannel::discardSocket() {
  _pending.clear();
  _handshakeDone = false;
  // A socket still open lingers on its thread for the answer to its close.
  _socket.reset();
}

void WebSocketChannel::startKeepAlive() {
  destroyKeepAlive();
  keepAlive();
  if (_state == ChannelConnectionState::connecting || _state == ChannelConnectionState::connected) {
    _keepAliveTimer = _clock.repeating(
        std::chrono::milliseconds(kKeepAliveIntervalMs), [this] { keepAlive(); }, clock::TimerType::precise);
  }
}

void WebSocketChannel::destroyKeepAlive() {
  _keepAliveStartedAt.reset();
  _lastFrameAt.reset();
  _keepAliveTimer.stop();
}

void WebSocketChannel::keepAlive() {
  if (shouldReconnect()) {
    return;
  }
  const HeartBeatReq heartbeat;
  QORVLog::verbose(QStringLiteral("Sending the heartbeat: ") + _url);
  sendMessage(heartbeat.toJsonString());
}

bool WebSocketChannel::shouldReconnect() {
  const qint64 now = _clock.monotonicMs();
  if (!_keepAliveStartedAt) {
    _keepAliveStartedAt = now;
  }
  const qint64 silence = now - _lastFrameAt.value_or(*_keepAliveStartedAt);
  if (silence < kMaxSilenceMs) {
    return false;
  }
  reconnect(true);
  return true;
}

bool WebSocketChannel::lifecycleAllowsConnection() const {
  return !_lifecycleState ||
         (*_lifecycleState != AppLifecycleState::paused && *_lifecycleState != AppLifecycleState::detached);
}

bool WebSocketChannel::offline() const {
  return _networkStatus && !_networkStatus->isEmpty() &&
         std::all_of(_networkStatus->begin(), _networkStatus->end(),
                     [](ConnectivityType t) { return t == ConnectivityType::none; });
}

qint64 WebSocketChannel::reconnectDelay() const {
  if (_reconnectAttempts <= 60) {
    return kReconnectDelayMs;
  }
  return std::min(kMaxSilenceMs, kReconnectDelayMs * (_reconnectAttempts / 60));
}

void WebSocketChannel::reconnect(bool immediately) {
  if (!lifecycleAllowsConnection()) {
    QORVLog::verbose(QStringLiteral("No reconnect while the application is ") + app_lifecycle::textForm(*_lifecycleState));
    return;
  }
  if (offline()) {
    // The platform may miss the recovery event: look again later.
    QORVLog::verbose(QStringLiteral("No reconnect while offline: ") + _url);
    armReconnectTimer(reconnectDelay(), true);
    return;
  }
  if (immediately) {
    QORVLog::verbose(QStringLiteral("Reconnecting now: ") + _url);
    startConnect();
    return;
  }
  if (_reconnectAttempts < kMaxReconnectAttempts) {
    ++_reconnectAttempts;
  }
  const qint64 delay = reconnectDelay();
  QORVLog::verbose(QStringLiteral("Reconnecting in %1 ms (attempt %2): ").arg(delay).arg(_reconnectAttempts) + _url);
  armReconnectTimer(delay, false);
}

void WebSocketChannel::armReconnectTimer(qint64 delayMs, bool recheck) {
  _reconnectTimer.stop();
  _reconnectTimer = _clock.singleShot(std::chrono::milliseconds(delayMs), [this, recheck] {
    if (_state == ChannelConnectionState::connecting || _state == ChannelConnectionState::connected) {
      return;
    }
    // Armed while in the foreground; a pause since then waits for resumed.
    if (!lifecycleAllowsConnection()) {
      return;
    }
    if (recheck) {
      recheckNetwork();
      return;
    }
    startConnect();
  });
}

void WebSocketChannel::recheckNetwork() {
  // Refused as offline earlier: ask the platform afresh, in case it never
  // reported the network coming back.
  const std::shared_ptr<bool> alive = _alive;
  async::spawn([this, alive]() -> QCoro::Task<> {
    std::optional<ReachabilityReport> fresh;
    try {
      auto report = co_await _reachability.status();
      if (report.ok()) fresh = *report;
    } catch (const std::exception&) {
      // no platform: unknown counts as online
    }
    if (!*alive || _state == ChannelConnectionState::connecting || _state == ChannelConnectionState::connected) {
      co_return;
    }
    if (fresh && (!_networkStatus || *fresh != *_networkStatus)) {
      didChangeNetworkStatus(*fresh);  // connects when the network is back
      if (offline()) armReconnectTimer(reconnectDelay(), true);
      co_return;
    }
    if (!fresh) _networkStatus.reset();
    reconnect(true);
  });
}

void WebSocketChannel::cleanReconnectMeta() {
  _reconnectTimer.stop();
  _reconnectAttempts = 0;
}

void WebSocketChannel::setConnectionState(ChannelConnectionState state) {
  if (state == _state) {
    return;
  }
  _state = state;
  call(_callbacks.onStateChanged, state);
  Q_EMIT stateChanged(state);
}

void WebSocketChannel::onLinkEvent(const SocketEvent& event) {
  switch (event.kind) {
    case SocketEvent::Kind::connected: onHandshakeDone(); return;
    case SocketEvent::Kind::binaryFrame: onFrame(event.frame, true, event.readAtMs); return;
    case SocketEvent::Kind::textFrame: onFrame({}, false, event.readAtMs); return;
    case SocketEvent::Kind::disconnected: onDone(event.closeCode, event.text); return;
    case SocketEvent::Kind::error: onSocketError(event.text); return;
  }
}

void WebSocketChannel::onHandshakeDone() {
  _handshakeDone = true;
  const QStringList pending = std::exchange(_pending, {});
  for (const QString& text : pending) {
    writeText(text);
  }
}

void WebSocketChannel::onFrame(const QByteArray& frame, bool binary, qint64 readAtMs) {
  _lastFrameAt = readAtMs;
  if (_state != ChannelConnectionState::connected) {
    QORVLog::verbose(QStringLiteral("Connection enabled: ") + _url);
    setConnectionState(ChannelConnectionState::connected);
    cleanReconnectMeta();
    call(_callbacks.onOpen);
  }
  if (binary) {
    call(_callbacks.onMessage, frame);
    Q_EMIT binaryFrameReceived(frame);
  }
}

void WebSocketChannel::onDone(int code, const QString& reason) {
  QORVLog::verbose(QStringLiteral("The connection has been closed: ") + QString::number(code) + u' ' + reason);
  discardSocket();
  setConnectionState(ChannelConnectionState::closed);
  if (code != kUserCloseCode) {
    reconnect(false);
  }
}

void WebSocketChannel::onSocketError(const QString& message) {
  setConnectionState(ChannelConnectionState::failed);
  QORVLog::error(QStringLiteral("Connection error occurred: ") + message);
  call(_callbacks.onError, message);
  closeSocket(DisconnectType::other);
  discardSocket();
  reconnect(false);
}

void WebSocketChannel::writeText(const QString& text) {
  if (_socket) {
    _socket->sendText(text);
  }
}

void WebSocketChannel::sendMessage(const QString& text) {
  if (text.isEmpty()) {
    return;  // a request that could not be signed
  }
  switch (_state) {
    case ChannelConnectionState::connecting:
    case ChannelConnectionState::connected:
      if (!_socket) return;
      QORVLog::verbose(QStringLiteral("Sending a message: ") + withoutToken(text));
      if (_handshakeDone && _pending.isEmpty()) {
        writeText(text);
      } else {
        _pending.append(text);
      }
      return;
    case ChannelConnectionState::failed:
      QORVLog::error(QStringLiteral("Connection failed, cannot send message"));
      return;
    case ChannelConnectionState::closed:
      QORVLog::debug(QStringLiteral("Connection closed, cannot send message"));
      return;
    case ChannelConnectionState::none:
      return;
  }
}

void WebSocketChannel::didChangeAppLifecycleState(AppLifecycleState state) {
  _lifecycleState = state;
  QORVLog::verbose(QStringLiteral("App status changes: ") + app_lifecycle::textForm(state));
  switch (state) {
    case AppLifecycleState::resumed:
      if (_state != ChannelConnectionState::connecting && _state != ChannelConnectionState::connected) {
        startConnect();
      }
      return;
    case AppLifecycleState::inactive:
    case AppLifecycleState::hidden:
      return;  // another window (or nothing) has the focus; quotes keep flowing
    case AppLifecycleState::paused:
    case AppLifecycleState::detached:
      // A pending reconnect would open the socket again behind the pause;
      // resumed connects at once.
      _reconnectTimer.stop();
      closeSocket(DisconnectType::user);
      return;
  }
}

void WebSocketChannel::didChangeNetworkStatus(const ReachabilityReport& report) {
  if (_networkStatus && *_networkStatus == report) {
    return;
  }
  QORVLog::verbose(QStringLiteral("NetworkStatus did changed: ") + reportText(report));
  _networkStatus = report;
  if (native_bridge::hasNetwork(report) && lifecycleAllowsConnection() &&
      _state != ChannelConnectionState::connecting && _state != ChannelConnectionState::connected) {
    startConnect();
  }
}

}  // namespace qorvi::quote
