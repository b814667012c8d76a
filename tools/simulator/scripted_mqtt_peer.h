// A small scripted MQTT 3.1 peer for what mosquitto will not do on request:
// it records each CONNECT (protocol name and level, clean-session flag,
// keep-alive, client id, user name; the password is only compared with an
// expected digest, never kept), and can delay or refuse CONNACK, refuse
// subscriptions (0x80), stay silent on PINGREQ, push any bytes as a message
// and drop the connection. One client at a time; runs on the caller's loop.
#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTcpServer>
#include <QTcpSocket>
#include <optional>

namespace qorvi::sim {

class ScriptedMqttPeer final : public QObject {
  Q_OBJECT

public:
  struct Connect {
    QString protocolName;
    int level = 0;
    bool cleanSession = false;
    int keepAlive = 0;
    QString clientId;
    QString user;
    bool passwordMatched = false;  // against expectedPassword
    bool hasWill = false;
  };

  explicit ScriptedMqttPeer(QObject* parent = nullptr);

  // On a free loopback port, or on `port`.
  bool listen(quint16 port = 0);
  [[nodiscard]] quint16 port() const { return _server.serverPort(); }

  // The script.
  int connackCode = 0;         // 0 accepts; 4 and 5 refuse the credentials
  int connackDelayMs = 0;      // < 0: never answer
  bool refuseSubscriptions = false;
  bool answerSubscriptions = true;
  bool answerPings = true;
  QString expectedPassword;

  // What was seen.
  [[nodiscard]] const QList<Connect>& connects() const { return _connects; }
  [[nodiscard]] const QStringList& subscriptions() const { return _subscriptions; }
  [[nodiscard]] int pingCount() const { return _pings; }
  [[nodiscard]] int connectionCount() const { return _connections; }
  [[nodiscard]] bool hasClient() const { return _client && _client->state() == QAbstractSocket::ConnectedState; }

  // A QoS 0 PUBLISH to the connected client.
  void publish(const QString& topic, const QByteArray& payload);
  void dropClient();

private:
  void onData();
  void handlePacket(quint8 header, const QByteArray& body);
  void send(const QByteArray& bytes);

  QTcpServer _server;
  QPointer<QTcpSocket> _client;
  QByteArray _buffer;
  QList<Connect> _connects;
  QStringList _subscriptions;
  int _pings = 0;
  int _connections = 0;
};

}  // namespace qorvi::sim
