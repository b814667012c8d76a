// A real mosquitto broker for the push channel, on a free loopback port, with
// a generated configuration: password file, ACL, no anonymous clients. It is
// stopped with its owner and dies with this process.
#pragma once

#include <QObject>
#include <QProcess>
#include <QMap>
#include <QString>
#include <QStringList>
#include <optional>
#include <memory>

namespace qorvi::sim {

class MqttBroker final : public QObject {
  Q_OBJECT

public:
  // dir: where the configuration, password and ACL files go.
  explicit MqttBroker(QString dir, QObject* parent = nullptr);
  ~MqttBroker() override;

  bool start(QString* error);
  void stop();
  // Stops and starts again on the same port with the same accounts: every
  // client connection drops and every session is forgotten.
  bool restart(QString* error = nullptr);
  [[nodiscard]] bool isRunning() const;
  [[nodiscard]] quint16 port() const { return _port; }

  // The simulator's own account: may publish anywhere. Clients may only read
  // the push topics.
  [[nodiscard]] QString serviceUser() const { return _serviceUser; }
  [[nodiscard]] QString servicePassword() const { return _servicePassword; }

  // Adds or replaces a client account and waits until the broker accepts it.
  bool addUser(const QString& name, const QString& password, QString* error = nullptr);

  // Publishes as the service account and waits for the broker to take it.
  bool publish(const QString& topic, const QByteArray& payload, int qos = 2, bool retain = false,
               QString* error = nullptr);

  // Per-account reading: from now on a client account reads only the topics
  // given for it here (no shared pattern), so a delivery proves which
  // credentials are connected. Applied at once when running.
  bool setReadableTopics(const QMap<QString, QStringList>& topicsByUser, QString* error = nullptr);

  // Ends the connection of the client with this identifier (a connection of
  // the service account takes its identifier over, then leaves).
  bool dropClient(const QString& clientId, QString* error = nullptr);

  // Whether the broker accepts these credentials (a full CONNECT round trip).
  [[nodiscard]] bool canConnect(const QString& user, const QString& password) const;

private:
  bool runPasswd(const QStringList& args, QString* error);
  bool writeConfig(QString* error);
  bool launch(QString* error, QString* output);

  QString _dir;
  quint16 _port = 0;
  QString _serviceUser;
  QString _servicePassword;
  std::unique_ptr<QProcess> _process;
  std::optional<QMap<QString, QStringList>> _readable;
};

}  // namespace qorvi::sim
