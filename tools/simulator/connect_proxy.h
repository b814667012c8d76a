// An HTTP proxy that only tunnels (CONNECT), for the proxy settings' tests and
// the local demo: Basic authentication when credentials are set (407 with a
// challenge otherwise), a refusing mode (403 to every CONNECT), and a count of
// tunnels opened per target "host:port". It listens on a loopback port of its
// own; its outgoing connections never ask the application's proxy, so a
// process that routes everything through it does not loop.
#pragma once

#include <QHash>
#include <QObject>
#include <QString>

class QTcpServer;
class QTcpSocket;

namespace qorvi::sim {

// A name only this proxy resolves (to 127.0.0.1), and which the simulator's
// certificate names. Qt sends connections to loopback addresses and
// "localhost" direct whatever the application's proxy says, so a test that
// must see a connection tunnel addresses the simulator by this name.
inline constexpr char kProxiedHost[] = "broker.qorvi.test";

class ConnectProxy final : public QObject {
  Q_OBJECT

public:
  explicit ConnectProxy(QObject* parent = nullptr);
  ~ConnectProxy() override;

  bool start();
  [[nodiscard]] quint16 port() const;

  // An empty user: no authentication. Compared as "user:password" whole, so
  // either may hold ':' or '@'.
  void setCredentials(const QString& user, const QString& password);
  void setRefusing(bool refusing) { _refusing = refusing; }

  // Tunnels opened to one "host:port", and to every target.
  [[nodiscard]] int tunnels(const QString& target) const { return _tunnels.value(target); }
  [[nodiscard]] int tunnelCount() const;
  // CONNECTs answered 407 and 403.
  [[nodiscard]] int authFailures() const { return _authFailures; }
  [[nodiscard]] int refusals() const { return _refusals; }

Q_SIGNALS:
  void tunnelOpened(const QString& target);

private:
  void onConnection();
  void onHead(QTcpSocket* client);
  void openTunnel(QTcpSocket* client, const QString& host, quint16 port, const QByteArray& rest);

  QTcpServer* _server;
  QString _credentials;
  bool _refusing = false;
  QHash<QString, int> _tunnels;
  int _authFailures = 0;
  int _refusals = 0;
};

}  // namespace qorvi::sim
