#include "app/core/message_manager/mqtt_channel.h"

#include "app/config/push_endpoint.h"
#include "app/core/storage/app_storage.h"
#include "app/core/utils/socket_status_detector.h"
#include "app/core/window/window_flag.h"
#include "app_core/log/qorv_log.h"
#include "error_guard/error_guard.h"
#include "storage/preferences.h"

#include <QHostAddress>
#include <QHostInfo>
#include <QSocketNotifier>
#include <QStringDecoder>
#include <QUuid>
#include <algorithm>
#include <cstring>
#include <mosquitto.h>
#include <mutex>

namespace qorvi::core {

namespace {

using app_core::QORVLog;

MqttChannel* g_instance = nullptr;

MqttChannel::EndpointSource& endpointSource() {
  static MqttChannel::EndpointSource source;
  return source;
}

MqttChannel::Endpoint currentEndpoint() {
  if (const auto& source = endpointSource()) {
    return source();
  }
  return {config::MQTT_HOST(), config::MQTT_PORT()};
}

std::shared_ptr<storage::Preferences> preferences() {
  auto opened = AppStorage::instance().preferences();
  return opened ? opened.value() : nullptr;
}

// CONNACK codes after which the same credentials are not tried again: bad
// user name or password, not authorised.
bool isCredentialRefusal(int code) { return code == 4 || code == 5; }

QString reasonText(int rc) { return QString::fromUtf8(mosquitto_strerror(rc)); }

}  // namespace

MqttChannel* MqttChannel::instance() {
  if (!window::inMainWindow()) {
    return nullptr;
  }
  if (!g_instance) {
    g_instance = new MqttChannel();
  }
  return g_instance;
}

MqttChannel* MqttChannel::current() { return g_instance; }

void MqttChannel::setEndpointSource(EndpointSource source) { endpointSource() = std::move(source); }

MqttChannel::MqttChannel() {
  static std::once_flag once;
  std::call_once(once, [] { mosquitto_lib_init(); });
  _miscTimer.setSingleShot(true);
  _miscTimer.setTimerType(Qt::PreciseTimer);  // early would only mean a second look
  QObject::connect(&_miscTimer, &QTimer::timeout, this, [this] {
    if (!_client) {
      return;
    }
    ++_keepAliveChecks;
    _pingSent = false;
    const int rc = mosquitto_loop_misc(_client);
    if (_client) {
      // A ping sets the library's deadlines a whole keep-alive ahead; any other
      // outcome leaves a deadline this side cannot see, so look again soon.
      _miscTimer.start(_pingSent ? kKeepAliveSeconds * 1000 : kKeepAliveRecheckMs);
    }
    afterLibraryCall(rc);
  });
  _retryTimer.setSingleShot(true);
  QObject::connect(&_retryTimer, &QTimer::timeout, this, [this] { startAttempt(); });
  initChannel();
}

MqttChannel::~MqttChannel() {
  destroyClient();
  if (g_instance == this) {
    g_instance = nullptr;
  }
}

void MqttChannel::initChannel() { QORVLog::debug(QStringLiteral("in init mqtt client")); }

void MqttChannel::letGo() {
  _dead = true;
  _retryTimer.stop();
  _miscTimer.stop();
  destroyClient();
  _events.clear();
  if (g_instance == this) {
    g_instance = nullptr;
  }
  finishWaiter(std::nullopt);
  deleteLater();
}

void MqttChannel::close() {
  MqttChannel* channel = g_instance;
  if (!channel || channel->_state != State::connected) {
    return;
  }
  channel->_state = State::disconnecting;
  mosquitto_disconnect(channel->_client);
  if (channel->_client && mosquitto_want_write(channel->_client)) {
    mosquitto_loop_write(channel->_client, 1);
  }
  channel->_subscribers.clear();
  if (auto prefs = preferences()) {
    (void)prefs->remove(kClientIdKey);
  }
  channel->letGo();
}

void MqttChannel::discard() {
  if (g_instance) {
    g_instance->letGo();
  }
}

QCoro::Task<std::optional<MqttChannel::State>> MqttChannel::connect(QString user, QString password) {
  if (_dead || _state != State::disconnected || _retryTimer.isActive()) {
    co_return _state;
  }
  // The client identifier: kept until a requested disconnection.
  std::shared_ptr<storage::Preferences> prefs = preferences();
  std::optional<QString> stored = prefs ? prefs->getString(kClientIdKey) : std::nullopt;
  if (!stored || stored->isEmpty()) {
    stored = QUuid::createUuid().toString(QUuid::WithoutBraces);
    if (prefs) {
      prefs->setStringLater(kClientIdKey, *stored);
    }
  }
  _clientId = *stored;
  _user = std::move(user);
  _password = std::move(password);
  _refused = false;
  _attemptsThisConnect = 0;
  _retryDelayMs = kFirstRetryDelayMs;
  finishWaiter(std::nullopt);
  _waiter.emplace();
  async::SharedFuture<std::optional<State>> answer = _waiter->future();
  startAttempt();
  co_return co_await answer;
}

void MqttChannel::finishWaiter(std::optional<State> value) {
  if (!_waiter) {
    return;
  }
  auto waiter = std::move(*_waiter);
  _waiter.reset();
  waiter.complete(value);
}

void MqttChannel::startAttempt() {
  if (_dead || _refused) {
    return;
  }
  _retryTimer.stop();
  destroyClient();
  _state = State::connecting;
  ++_attemptsThisConnect;
  ++_totalAttempts;
  const quint64 attempt = ++_attemptId;
  const Endpoint endpoint = currentEndpoint();
  QHostAddress literal;
  if (literal.setAddress(endpoint.host)) {
    connectTo(literal.toString(), endpoint.port);
    return;
  }
  // libmosquitto would resolve inside its connect call and stall the loop.
  QHostInfo::lookupHost(endpoint.host, this, [this, attempt, port = endpoint.port](const QHostInfo& info) {
    if (_dead || attempt != _attemptId || _state != State::connecting) {
      return;
    }
    const QList<QHostAddress> addresses = info.addresses();
    if (info.error() != QHostInfo::NoError || addresses.isEmpty()) {
      attemptFailed(QStringLiteral("host lookup failed: ") + info.errorString());
      return;
    }
    QHostAddress chosen = addresses.first();
    for (const QHostAddress& a : addresses) {
      if (a.protocol() == QAbstractSocket::IPv4Protocol) {
        chosen = a;
        break;
      }
    }
    connectTo(chosen.toString(), port);
  });
}

void MqttChannel::connectTo(const QString& address, quint16 port) {
  _client = mosquitto_new(_clientId.toUtf8().constData(), true, this);
  if (!_client) {
    attemptFailed(QStringLiteral("cannot create the client"));
    return;
  }
  mosquitto_int_option(_client, MOSQ_OPT_PROTOCOL_VERSION, MQTT_PROTOCOL_V31);
  // QoS 2 answers are small packets sent one after another: without this,
  // Nagle and the peer's delayed acknowledgement hold them up to 40 ms.
  mosquitto_int_option(_client, MOSQ_OPT_TCP_NODELAY, 1);
  mosquitto_username_pw_set(_client, _user.toUtf8().constData(), _password.toUtf8().constData());
  mosquitto_connect_callback_set(_client, &MqttChannel::cbConnect);
  mosquitto_disconnect_callback_set(_client, &MqttChannel::cbDisconnect);
  mosquitto_subscribe_callback_set(_client, &MqttChannel::cbSubscribe);
  mosquitto_unsubscribe_callback_set(_client, &MqttChannel::cbUnsubscribe);
  mosquitto_message_callback_set(_client, &MqttChannel::cbMessage);
  mosquitto_log_callback_set(_client, &MqttChannel::cbLog);
  const int rc = mosquitto_connect_async(_client, address.toUtf8().constData(), port, kKeepAliveSeconds);
  const int fd = mosquitto_socket(_client);
  if ((rc != MOSQ_ERR_SUCCESS && rc != MOSQ_ERR_CONN_PENDING) || fd < 0) {
    attemptFailed(reasonText(rc));
    return;
  }
  _readNotifier = new QSocketNotifier(fd, QSocketNotifier::Read, this);
  QObject::connect(_readNotifier, &QSocketNotifier::activated, this, [this] {
    if (_client) {
      afterLibraryCall(mosquitto_loop_read(_client, 1));
    }
  });
  _writeNotifier = new QSocketNotifier(fd, QSocketNotifier::Write, this);
  QObject::connect(_writeNotifier, &QSocketNotifier::activated, this, [this] {
    if (_client) {
      afterLibraryCall(mosquitto_loop_write(_client, 1));
    }
  });
  // Connecting set the library's deadlines one keep-alive ahead.
  _miscTimer.start(kKeepAliveSeconds * 1000);
  afterLibraryCall(MOSQ_ERR_SUCCESS);
}

void MqttChannel::destroyClient() {
  // Notifiers first: the descriptor closes with the client.
  for (QPointer<QSocketNotifier>* n : {&_readNotifier, &_writeNotifier}) {
    if (*n) {
      (*n)->setEnabled(false);
      (*n)->deleteLater();
    }
    *n = nullptr;
  }
  _miscTimer.stop();
  if (_client) {
    mosquitto_destroy(_client);
    _client = nullptr;
  }
  _subscribeMids.clear();
  _unsubscribeMids.clear();
}

void MqttChannel::attemptFailed(const QString& reason) {
  QORVLog::debug(QStringLiteral("EXAMPLE::client exception - ") + reason);
  destroyClient();
  _state = State::disconnected;
  publish(false);
  if (_attemptsThisConnect >= kAttemptsPerConnect) {
    finishWaiter(std::nullopt);
  }
  scheduleRetry();
}

void MqttChannel::scheduleRetry() {
  if (_dead || _refused) {
    return;
  }
  _retryTimer.start(_retryDelayMs);
  _retryDelayMs = std::min(_retryDelayMs * 2, kMaxRetryDelayMs);
}

void MqttChannel::retryNow() {
  if (_retryTimer.isActive()) {
    _retryTimer.stop();
    startAttempt();
  }
}

void MqttChannel::afterLibraryCall(int rc) {
  const QPointer<MqttChannel> self(this);
  if (!_events.empty()) {
    handleEvents();
  }
  if (!self || _dead) {
    return;
  }
  if (rc != MOSQ_ERR_SUCCESS && _client && (_state == State::connecting || _state == State::connected)) {
    lost(rc);
    return;
  }
  if (_client && _writeNotifier) {
    _writeNotifier->setEnabled(mosquitto_want_write(_client));
  }
}

void MqttChannel::handleEvents() {
  const QPointer<MqttChannel> self(this);
  std::vector<Event> events;
  events.swap(_events);
  std::vector<Event> batch;
  auto flushMessages = [&] {
    if (!batch.empty()) {
      handleReceivedMessages(batch);
      batch.clear();
    }
  };
  for (Event& e : events) {
    if (!self || _dead) {
      return;
    }
    if (e.kind == Event::Kind::message) {
      batch.push_back(std::move(e));
      continue;
    }
    flushMessages();
    if (!self || _dead) {
      return;
    }
    switch (e.kind) {
      case Event::Kind::connack:
        if (e.code == 0) {
          onConnected();
        } else if (isCredentialRefusal(e.code)) {
          onConnackRefused(e.code);
        } else {
          attemptFailed(QString::fromUtf8(mosquitto_connack_string(e.code)));
        }
        break;
      case Event::Kind::disconnected:
        lost(e.code);
        break;
      case Event::Kind::subscribed:
        if (e.code == 0x80) {
          onSubscribeFail(e.topic);
        } else {
          onSubscribed(e.topic);
        }
        break;
      case Event::Kind::unsubscribed:
        QORVLog::debug(QStringLiteral("Unsubscribed topic: ") + e.topic);
        break;
      case Event::Kind::pong:
        QORVLog::debug(QStringLiteral("Ping response client callback invoked"));
        publish(true);
        break;
      case Event::Kind::message:
        break;
    }
  }
  if (self && !_dead) {
    flushMessages();
  }
}

void MqttChannel::lost(int rc) {
  if (_state == State::connected) {
    destroyClient();
    _state = State::disconnected;
    onDisconnected();
    QORVLog::debug(QStringLiteral("Auto Reconnect"));
    if (rc == MOSQ_ERR_KEEPALIVE) {
      QORVLog::debug(QStringLiteral("no ping response: connection lost"));
    }
    _attemptsThisConnect = 0;
    scheduleRetry();
  } else if (_state == State::connecting) {
    attemptFailed(reasonText(rc));
  }
}

void MqttChannel::onConnected() {
  _state = State::connected;
  _connectedOnce = true;
  _retryDelayMs = kFirstRetryDelayMs;
  _attemptsThisConnect = 0;
  QORVLog::debug(QStringLiteral("reconnect success"));
  _listening = true;
  // A clean session: the broker knows none of the topics on this connection.
  for (const auto& s : QList(_subscribers)) {
    if (_state != State::connected) {
      break;
    }
    sendSubscribe(*s, "start subscribe2: ");
  }
  publish(true);
  finishWaiter(State::connected);
}

void MqttChannel::onConnackRefused(int code) {
  QORVLog::debug(QStringLiteral("EXAMPLE::client exception - ") + QString::fromUtf8(mosquitto_connack_string(code)));
  destroyClient();
  _state = State::faulted;
  _refused = true;
  publish(false);
  finishWaiter(std::nullopt);
}

void MqttChannel::onDisconnected() {
  QORVLog::debug(QStringLiteral("Disconnected"));
  for (const auto& s : _subscribers) {
    s->status = TopicStatus::beforeSubscribe;
  }
  publish(false);
}

void MqttChannel::onSubscribed(const QString& topic) {
  QORVLog::debug(QStringLiteral("subscribe success ") + topic);
  publish(true);
  for (const auto& s : _subscribers) {
    if (s->topic == topic) {
      s->status = TopicStatus::subscribed;
    }
  }
}

void MqttChannel::onSubscribeFail(const QString& topic) {
  QORVLog::debug(QStringLiteral("subscribe fail ") + topic);
  for (const auto& s : _subscribers) {
    if (s->topic == topic) {
      s->status = TopicStatus::beforeSubscribe;
    }
  }
}

bool MqttChannel::hasSubscriber(const QString& topic) const {
  for (const auto& s : _subscribers) {
    if (s->topic == topic) {
      return true;
    }
  }
  return false;
}

void MqttChannel::sendSubscribe(TopicSubscriber& subscriber, const char* logPrefix) {
  subscriber.status = TopicStatus::subscribing;
  QORVLog::debug(QString::fromLatin1(logPrefix) + subscriber.topic);
  int mid = 0;
  const int rc = mosquitto_subscribe(_client, &mid, subscriber.topic.toUtf8().constData(), subscriber.qos);
  if (rc == MOSQ_ERR_SUCCESS) {
    _subscribeMids.insert(mid, subscriber.topic);
  } else {
    subscriber.status = TopicStatus::beforeSubscribe;
  }
  if (_client && _writeNotifier) {
    _writeNotifier->setEnabled(mosquitto_want_write(_client));
  }
}

void MqttChannel::subscribe(std::shared_ptr<TopicSubscriber> subscriber) {
  if (!subscriber || _dead || hasSubscriber(subscriber->topic)) {
    return;
  }
  _subscribers.append(subscriber);
  if (_state == State::connected && _client) {
    sendSubscribe(*subscriber, "start subscribe: ");
  } else {
    subscriber->status = TopicStatus::beforeSubscribe;
  }
}

void MqttChannel::unsubscribe(const std::shared_ptr<TopicSubscriber>& subscriber) {
  if (!subscriber) {
    return;
  }
  const auto it = std::find_if(_subscribers.begin(), _subscribers.end(),
                               [&](const auto& s) { return s->topic == subscriber->topic; });
  if (it == _subscribers.end()) {
    return;
  }
  _subscribers.erase(it);
  if (_state == State::connected && _client) {
    QORVLog::debug(QStringLiteral("start unsubscribe: ") + subscriber->topic);
    int mid = 0;
    if (mosquitto_unsubscribe(_client, &mid, subscriber->topic.toUtf8().constData()) == MOSQ_ERR_SUCCESS) {
      _unsubscribeMids.insert(mid, subscriber->topic);
    }
    if (_writeNotifier) {
      _writeNotifier->setEnabled(mosquitto_want_write(_client));
    }
  }
}

void MqttChannel::handleReceivedMessages(const std::vector<Event>& messages) {
  const QPointer<MqttChannel> self(this);
  for (const Event& m : messages) {
    if (!self || _dead) {
      return;
    }
    std::shared_ptr<TopicSubscriber> target;
    for (const auto& s : _subscribers) {
      if (s->topic == m.topic) {
        target = s;
        break;
      }
    }
    if (m.tooLarge) {
      ErrorGuard::instance().reportMessage(QStringLiteral("FormatException"),
                                           QStringLiteral("push payload on %1 is %2 bytes, over the %3-byte limit; dropped")
                                               .arg(m.topic)
                                               .arg(m.code)
                                               .arg(kMaxPayloadBytes));
      continue;
    }
    if (!target || !target->handler) {
      continue;
    }
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = decoder.decode(m.payload);
    if (decoder.hasError()) {
      ErrorGuard::instance().reportMessage(QStringLiteral("FormatException"),
                                           QStringLiteral("push payload on %1 is not UTF-8 (%2 bytes), dropped")
                                               .arg(m.topic)
                                               .arg(m.payload.size()));
      continue;
    }
    ErrorGuard::instance().run([&] { target->handler(text); });
  }
}

void MqttChannel::publish(bool ok) { MqttStatusDetector::instance().postStream(ok); }

// libmosquitto's callbacks: never throw, never re-enter; queue only.

void MqttChannel::cbConnect(mosquitto*, void* self, int rc) {
  static_cast<MqttChannel*>(self)->_events.push_back({Event::Kind::connack, rc, {}, {}});
}

void MqttChannel::cbDisconnect(mosquitto*, void* self, int rc) {
  static_cast<MqttChannel*>(self)->_events.push_back({Event::Kind::disconnected, rc, {}, {}});
}

void MqttChannel::cbSubscribe(mosquitto*, void* self, int mid, int count, const int* granted) {
  auto* c = static_cast<MqttChannel*>(self);
  const QString topic = c->_subscribeMids.take(mid);
  if (topic.isEmpty()) {
    return;
  }
  c->_events.push_back({Event::Kind::subscribed, count > 0 && granted ? granted[0] : 0x80, topic, {}});
}

void MqttChannel::cbUnsubscribe(mosquitto*, void* self, int mid) {
  auto* c = static_cast<MqttChannel*>(self);
  c->_events.push_back({Event::Kind::unsubscribed, mid, c->_unsubscribeMids.take(mid), {}});
}

void MqttChannel::cbMessage(mosquitto*, void* self, const mosquitto_message* message) {
  try {
    if (message->payloadlen > kMaxPayloadBytes) {
      static_cast<MqttChannel*>(self)->_events.push_back(
          {Event::Kind::message, message->payloadlen, QString::fromUtf8(message->topic), {}, true});
      return;
    }
    static_cast<MqttChannel*>(self)->_events.push_back(
        {Event::Kind::message, 0, QString::fromUtf8(message->topic),
         QByteArray(static_cast<const char*>(message->payload), message->payloadlen)});
  } catch (...) {
    reportUncaught(std::current_exception());
  }
}

void MqttChannel::cbLog(mosquitto*, void* self, int level, const char* text) {
  // The library reports pings and their responses only in its log.
  if (level != MOSQ_LOG_DEBUG || !text) {
    return;
  }
  auto* channel = static_cast<MqttChannel*>(self);
  if (std::strstr(text, "received PINGRESP")) {
    channel->_events.push_back({Event::Kind::pong, 0, {}, {}});
  } else if (std::strstr(text, "sending PINGREQ")) {
    channel->_pingSent = true;
  }
}

}  // namespace qorvi::core
