#include "launcher/single_instance.h"

#include <QDir>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>

namespace qorvi::launcher {

namespace {
constexpr int kMaxMessage = 64;
}

SingleInstance::SingleInstance(QObject* parent) : QObject(parent) {}

SingleInstance::~SingleInstance() = default;

QString SingleInstance::socketPath() {
  // Qt creates the runtime folder with mode 0700 when it has to make one.
  QString base = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
  QDir dir(base);
  dir.mkpath(QStringLiteral("qorvi"));
  const QString folder = dir.filePath(QStringLiteral("qorvi"));
  QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  return QDir(folder).filePath(QStringLiteral("instance"));
}

bool SingleInstance::forward(const QString& message, int timeoutMs) {
  QLocalSocket socket;
  socket.connectToServer(socketPath());
  if (!socket.waitForConnected(timeoutMs)) {
    return false;
  }
  socket.write(message.toUtf8() + '\n');
  if (!socket.waitForBytesWritten(timeoutMs)) {
    return false;
  }
  // The running instance answers once it has taken the request.
  return socket.waitForReadyRead(timeoutMs) && socket.readLine().startsWith("ok");
}

bool SingleInstance::listen() {
  const QString path = socketPath();
  _server = new QLocalServer(this);
  _server->setSocketOptions(QLocalServer::UserAccessOption);
  if (!_server->listen(path)) {
    // A socket left behind by a crashed instance answers nobody: take it over.
    QLocalSocket probe;
    probe.connectToServer(path);
    if (probe.waitForConnected(500)) {
      return false;
    }
    QLocalServer::removeServer(path);
    if (!_server->listen(path)) {
      return false;
    }
  }
  connect(_server, &QLocalServer::newConnection, this, [this] {
    while (QLocalSocket* client = _server->nextPendingConnection()) {
      connect(client, &QLocalSocket::disconnected, client, &QObject::deleteLater);
      connect(client, &QLocalSocket::readyRead, this, [this, client] {
        if (!client->canReadLine()) {
          if (client->bytesAvailable() > kMaxMessage) {
            client->disconnectFromServer();
          }
          return;
        }
        const QByteArray line = client->readLine(kMaxMessage).trimmed();
        client->write("ok\n");
        client->flush();
        client->disconnectFromServer();
        if (line == "reopen") {
          Q_EMIT reopenRequested();
        } else if (line == "quit") {
          Q_EMIT quitRequested();
        }
      });
    }
  });
  return true;
}

}  // namespace qorvi::launcher
