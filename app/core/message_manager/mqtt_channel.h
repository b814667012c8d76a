// The window engine's single push-message connection: MQTT 3.1 ("MQIsdp",
// level 3) over plain TCP through libmosquitto, driven from the Qt loop
// (socket notifiers and a timer), never from a thread of its own.
//
// It keeps one subscription per topic and subscribes every registered topic
// again on each new connection (the session is clean, so the broker forgets
// them). After an unsolicited loss, or a failed attempt, it reconnects by
// itself: 1 s, doubling, at most 30 s, or at once when connectivity returns.
// A broker refusing the user name or password, or saying not authorised, is
// not asked again until new credentials arrive. A connection that misses a
// ping response by the next keep-alive is lost. Its state goes to
// MqttStatusDetector.
//
// libmosquitto's callbacks only queue what happened; the queue is handled after
// the library call returns, so a handler may close or replace the channel.
#pragma once

#include "app/core/message_manager/topic_subscriber.h"
#include "async/completer.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QCoro/QCoroTask>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

struct mosquitto;
struct mosquitto_message;
class QSocketNotifier;

namespace qorvi::core {

class MqttChannel final : public QObject {
  Q_OBJECT

public:
  enum class State { disconnected, connecting, connected, disconnecting, faulted };

  struct Endpoint {
    QString host;
    quint16 port = 0;
  };
  using EndpointSource = std::function<Endpoint()>;

  static constexpr int kKeepAliveSeconds = 10;
  static constexpr int kKeepAliveRecheckMs = 1000;
  static constexpr int kAttemptsPerConnect = 3;
  static constexpr int kFirstRetryDelayMs = 1000;
  static constexpr int kMaxRetryDelayMs = 30000;
  // A longer push is refused before it is copied or decoded (one report to
  // the error guard); the messages after it are delivered.
  static constexpr int kMaxPayloadBytes = 1024 * 1024;
  inline static const QString kClientIdKey = QStringLiteral("mqtt_client_id");

  // The channel of this engine, made on first use; none outside the main window.
  [[nodiscard]] static MqttChannel* instance();
  // The channel if one exists, without making one.
  [[nodiscard]] static MqttChannel* current();

  // While connected: disconnects (no reconnection follows), forgets the
  // subscribers and the client identifier, and lets the channel go so the next
  // instance() makes a new one. Otherwise does nothing.
  static void close();
  // Lets the channel go whatever its state (connecting, connected, waiting to
  // retry, refused): its client is destroyed and nothing it hears later
  // reaches anyone. The client identifier is kept.
  static void discard();

  // Where the broker is: the environment's MQTT host and port unless set.
  static void setEndpointSource(EndpointSource source);

  // When disconnected: connects with these credentials and answers the state
  // once connected, or nothing when the first attempts failed or the broker
  // refused (retries go on by themselves unless refused). In any other state
  // nothing changes and the current state is answered.
  QCoro::Task<std::optional<State>> connect(QString user, QString password);

  // A topic already present is left alone. Sent at once when connected, else
  // parked as beforeSubscribe until the next connection.
  void subscribe(std::shared_ptr<TopicSubscriber> subscriber);
  void unsubscribe(const std::shared_ptr<TopicSubscriber>& subscriber);

  // Connectivity came back: a waiting retry runs now.
  void retryNow();

  [[nodiscard]] State state() const { return _state; }
  [[nodiscard]] bool isRefused() const { return _refused; }
  [[nodiscard]] bool hasSubscriber(const QString& topic) const;
  [[nodiscard]] QString clientId() const { return _clientId; }
  // Attempts made since the channel was made (tests, diagnostics).
  [[nodiscard]] int attemptCount() const { return _totalAttempts; }
  // How often the keep-alive check has run on this channel.
  [[nodiscard]] int keepAliveChecks() const { return _keepAliveChecks; }
  // Between attempts, waiting for the next one.
  [[nodiscard]] bool retryPending() const { return _retryTimer.isActive(); }

  ~MqttChannel() override;

private:
  struct Event {
    enum class Kind { connack, disconnected, subscribed, unsubscribed, message, pong };
    Kind kind;
    int code = 0;  // CONNACK or disconnect reason, message id, granted QoS, a refused payload's size
    QString topic;
    QByteArray payload;
    bool tooLarge = false;  // a message whose payload was left in the library
  };

  MqttChannel();
  void initChannel();
  void startAttempt();
  void connectTo(const QString& address, quint16 port);
  void attemptFailed(const QString& reason);
  void scheduleRetry();
  void destroyClient();
  void sendSubscribe(TopicSubscriber& subscriber, const char* logPrefix);
  void afterLibraryCall(int rc);
  void handleEvents();
  void lost(int rc);
  void onConnected();
  void onConnackRefused(int code);
  void onDisconnected();
  void onSubscribed(const QString& topic);
  void onSubscribeFail(const QString& topic);
  void handleReceivedMessages(const std::vector<Event>& messages);
  void finishWaiter(std::optional<State> value);
  void publish(bool ok);
  void letGo();

  static void cbConnect(mosquitto*, void* self, int rc);
  static void cbDisconnect(mosquitto*, void* self, int rc);
  static void cbSubscribe(mosquitto*, void* self, int mid, int count, const int* granted);
  static void cbUnsubscribe(mosquitto*, void* self, int mid);
  static void cbMessage(mosquitto*, void* self, const mosquitto_message* message);
  static void cbLog(mosquitto*, void* self, int level, const char* text);

  mosquitto* _client = nullptr;
  QString _clientId;
  QList<std::shared_ptr<TopicSubscriber>> _subscribers;
  bool _listening = false;

  State _state = State::disconnected;
  QString _user;
  QString _password;
  bool _refused = false;
  bool _dead = false;
  bool _connectedOnce = false;
  int _attemptsThisConnect = 0;
  int _totalAttempts = 0;
  int _retryDelayMs = kFirstRetryDelayMs;
  quint64 _attemptId = 0;
  std::optional<async::Completer<std::optional<State>>> _waiter;

  QPointer<QSocketNotifier> _readNotifier;
  QPointer<QSocketNotifier> _writeNotifier;
  // The library's keep-alive check: due a keep-alive after the library last
  // set its deadline (connecting, sending a ping); traffic only moves that
  // deadline later, so a check that finds nothing due looks again a second on.
  QTimer _miscTimer;
  bool _pingSent = false;
  int _keepAliveChecks = 0;
  QTimer _retryTimer;
  std::vector<Event> _events;
  QHash<int, QString> _subscribeMids;
  QHash<int, QString> _unsubscribeMids;
};

}  // namespace qorvi::core
