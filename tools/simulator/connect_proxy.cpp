#include "simulator/connect_proxy.h"

#include <QNetworkProxy>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>

namespace qorvi::sim {

namespace {

constexpr int kMaxHead = 16 * 1024;

void answerAndClose(QTcpSocket* client, const QByteArray& statusLine, const QByteArray& extraHeaders = {}) {
  client->write("HTTP/1.1 " + statusLine + "\r\n" + extraHeaders + "Content-Length: 0\r\nConnection: close\r\n\r\n");
  client->disconnectFromHost();
}

QByteArray headerValue(const QList<QByteArray>& lines, QByteArrayView name) {
  for (const QByteArray& line : lines) {
    const qsizetype colon = line.indexOf(':');
    if (colon > 0 && line.left(colon).trimmed().compare(name, Qt::CaseInsensitive) == 0) {
      return line.mid(colon + 1).trimmed();
    }
  }
  return {};
}

}  // namespace

ConnectProxy::ConnectProxy(QObject* parent) : QObject(parent), _server(new QTcpServer(this)) {
  _server->setProxy(QNetworkProxy::NoProxy);
  connect(_server, &QTcpServer::newConnection, this, &ConnectProxy::onConnection);
}

ConnectProxy::~ConnectProxy() = default;

bool ConnectProxy::start() { return _server->isListening() || _server->listen(QHostAddress::LocalHost, 0); }

quint16 ConnectProxy::port() const { return _server->serverPort(); }

void ConnectProxy::setCredentials(const QString& user, const QString& password) {
  _credentials = user.isEmpty() ? QString() : user + QLatin1Char(':') + password;
}

int ConnectProxy::tunnelCount() const {
  int sum = 0;
  for (int n : _tunnels) {
    sum += n;
  }
  return sum;
}

void ConnectProxy::onConnection() {
  while (QTcpSocket* client = _server->nextPendingConnection()) {
    client->setParent(this);
    connect(client, &QTcpSocket::disconnected, client, &QObject::deleteLater);
    connect(client, &QTcpSocket::readyRead, this, [this, client] { onHead(client); });
  }
}

void ConnectProxy::onHead(QTcpSocket* client) {
  if (client->property("tunnel").toBool()) {
    return;
  }
  QByteArray head = client->property("head").toByteArray() + client->readAll();
  const qsizetype end = head.indexOf("\r\n\r\n");
  if (end < 0) {
    if (head.size() > kMaxHead) {
      answerAndClose(client, "431 Request Header Fields Too Large");
    } else {
      client->setProperty("head", head);
    }
    return;
  }
  client->setProperty("head", QVariant());
  const QByteArray rest = head.mid(end + 4);
  const QList<QByteArray> lines = head.left(end).split('\n');
  const QList<QByteArray> request = lines.value(0).trimmed().split(' ');
  if (request.size() != 3 || request[0] != "CONNECT") {
    answerAndClose(client, "405 Method Not Allowed");
    return;
  }
  const QByteArray authority = request[1];
  const qsizetype colon = authority.lastIndexOf(':');
  bool portOk = false;
  const uint port = colon > 0 ? authority.mid(colon + 1).toUInt(&portOk) : 0;
  if (!portOk || port == 0 || port > 65535) {
    answerAndClose(client, "400 Bad Request");
    return;
  }
  if (_refusing) {
    ++_refusals;
    answerAndClose(client, "403 Forbidden");
    return;
  }
  if (!_credentials.isEmpty()) {
    const QByteArray given = headerValue(lines, "Proxy-Authorization");
    const QByteArray expected = "Basic " + _credentials.toUtf8().toBase64();
    if (given != expected) {
      ++_authFailures;
      answerAndClose(client, "407 Proxy Authentication Required",
                     "Proxy-Authenticate: Basic realm=\"simulator\"\r\n");
      return;
    }
  }
  QString host = QString::fromLatin1(authority.left(colon));
  if (host.startsWith(QLatin1Char('[')) && host.endsWith(QLatin1Char(']'))) {
    host = host.mid(1, host.size() - 2);
  }
  openTunnel(client, host, static_cast<quint16>(port), rest);
}

void ConnectProxy::openTunnel(QTcpSocket* client, const QString& host, quint16 port, const QByteArray& rest) {
  client->setProperty("tunnel", true);
  auto* upstream = new QTcpSocket(client);
  // The tunnel's own leg goes straight to the target, whatever the process routes.
  upstream->setProxy(QNetworkProxy::NoProxy);
  const QString target = host + QLatin1Char(':') + QString::number(port);
  const QPointer<QTcpSocket> peer(client);
  connect(upstream, &QTcpSocket::connected, this, [this, peer, upstream, target, rest] {
    if (!peer) {
      return;
    }
    ++_tunnels[target];
    peer->write("HTTP/1.1 200 Connection established\r\n\r\n");
    if (!rest.isEmpty()) {
      upstream->write(rest);
    }
    Q_EMIT tunnelOpened(target);
  });
  connect(upstream, &QTcpSocket::errorOccurred, this, [peer, upstream](QAbstractSocket::SocketError) {
    if (peer && upstream->state() != QAbstractSocket::ConnectedState && !peer->property("open").toBool()) {
      answerAndClose(peer, "502 Bad Gateway");
    }
  });
  connect(upstream, &QTcpSocket::connected, client, [client] { client->setProperty("open", true); });
  connect(upstream, &QTcpSocket::readyRead, client, [client, upstream] { client->write(upstream->readAll()); });
  connect(client, &QTcpSocket::readyRead, upstream, [client, upstream] {
    if (upstream->state() == QAbstractSocket::ConnectedState) {
      upstream->write(client->readAll());
    }
  });
  connect(upstream, &QTcpSocket::connected, upstream, [client, upstream] {
    if (client->bytesAvailable() > 0) {
      upstream->write(client->readAll());
    }
  });
  connect(upstream, &QTcpSocket::disconnected, client, [client] { client->disconnectFromHost(); });
  connect(client, &QTcpSocket::disconnected, upstream, [upstream] { upstream->disconnectFromHost(); });
  upstream->connectToHost(host == QLatin1String(kProxiedHost) ? QStringLiteral("127.0.0.1") : host, port);
}

}  // namespace qorvi::sim
