#include "simulator/scripted_mqtt_peer.h"

#include <QTimer>

namespace qorvi::sim {

namespace {

QByteArray encodeLength(int length) {
  QByteArray out;
  do {
    quint8 digit = length % 128;
    length /= 128;
    if (length > 0) {
      digit |= 0x80;
    }
    out.append(static_cast<char>(digit));
  } while (length > 0);
  return out;
}

QByteArray packet(quint8 header, const QByteArray& body) {
  return QByteArray(1, static_cast<char>(header)) + encodeLength(static_cast<int>(body.size())) + body;
}

QByteArray str(const QByteArray& s) {
  QByteArray out;
  out.append(static_cast<char>((s.size() >> 8) & 0xff));
  out.append(static_cast<char>(s.size() & 0xff));
  return out + s;
}

// Reads a length-prefixed string at `pos`; an empty optional when short.
std::optional<QByteArray> readStr(const QByteArray& b, int& pos) {
  if (pos + 2 > b.size()) {
    return std::nullopt;
  }
  const int n = (static_cast<quint8>(b[pos]) << 8) | static_cast<quint8>(b[pos + 1]);
  pos += 2;
  if (pos + n > b.size()) {
    return std::nullopt;
  }
  QByteArray s = b.mid(pos, n);
  pos += n;
  return s;
}

}  // namespace

ScriptedMqttPeer::ScriptedMqttPeer(QObject* parent) : QObject(parent) {
  connect(&_server, &QTcpServer::newConnection, this, [this] {
    while (QTcpSocket* s = _server.nextPendingConnection()) {
      if (_client) {
        _client->abort();
        _client->deleteLater();
      }
      _client = s;
      _buffer.clear();
      ++_connections;
      connect(s, &QTcpSocket::readyRead, this, [this, s] {
        if (s == _client) {
          onData();
        }
      });
      connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
    }
  });
}

bool ScriptedMqttPeer::listen(quint16 port) { return _server.listen(QHostAddress::LocalHost, port); }

void ScriptedMqttPeer::send(const QByteArray& bytes) {
  if (_client) {
    _client->write(bytes);
  }
}

void ScriptedMqttPeer::publish(const QString& topic, const QByteArray& payload) {
  send(packet(0x30, str(topic.toUtf8()) + payload));
}

void ScriptedMqttPeer::dropClient() {
  if (_client) {
    _client->abort();
  }
}

void ScriptedMqttPeer::onData() {
  _buffer += _client->readAll();
  while (_buffer.size() >= 2) {
    int length = 0;
    int multiplier = 1;
    int pos = 1;
    bool complete = false;
    while (pos < _buffer.size() && pos <= 4) {
      const quint8 digit = static_cast<quint8>(_buffer[pos++]);
      length += (digit & 0x7f) * multiplier;
      multiplier *= 128;
      if (!(digit & 0x80)) {
        complete = true;
        break;
      }
    }
    if (!complete || _buffer.size() < pos + length) {
      return;
    }
    const quint8 header = static_cast<quint8>(_buffer[0]);
    const QByteArray body = _buffer.mid(pos, length);
    _buffer.remove(0, pos + length);
    handlePacket(header, body);
    if (!_client) {
      return;
    }
  }
}

void ScriptedMqttPeer::handlePacket(quint8 header, const QByteArray& body) {
  switch (header >> 4) {
    case 1: {  // CONNECT
      Connect c;
      int pos = 0;
      c.protocolName = QString::fromUtf8(readStr(body, pos).value_or(QByteArray()));
      if (pos + 4 > body.size()) {
        dropClient();
        return;
      }
      c.level = static_cast<quint8>(body[pos]);
      const quint8 flags = static_cast<quint8>(body[pos + 1]);
      c.keepAlive = (static_cast<quint8>(body[pos + 2]) << 8) | static_cast<quint8>(body[pos + 3]);
      pos += 4;
      c.cleanSession = flags & 0x02;
      c.hasWill = flags & 0x04;
      c.clientId = QString::fromUtf8(readStr(body, pos).value_or(QByteArray()));
      if (c.hasWill) {
        (void)readStr(body, pos);
        (void)readStr(body, pos);
      }
      if (flags & 0x80) {
        c.user = QString::fromUtf8(readStr(body, pos).value_or(QByteArray()));
      }
      if (flags & 0x40) {
        c.passwordMatched = QString::fromUtf8(readStr(body, pos).value_or(QByteArray())) == expectedPassword;
      }
      _connects.append(c);
      const QByteArray connack = packet(0x20, QByteArray("\x00", 1) + QByteArray(1, static_cast<char>(connackCode)));
      if (connackDelayMs < 0) {
        return;
      }
      if (connackDelayMs == 0) {
        send(connack);
      } else {
        QTimer::singleShot(connackDelayMs, this, [this, target = _client, connack] {
          if (target && target == _client) {
            send(connack);
          }
        });
      }
      return;
    }
    case 8: {  // SUBSCRIBE
      if (body.size() < 2) {
        return;
      }
      int pos = 2;
      QByteArray granted;
      while (pos < body.size()) {
        const auto topic = readStr(body, pos);
        if (!topic || pos >= body.size()) {
          break;
        }
        const quint8 qos = static_cast<quint8>(body[pos++]);
        _subscriptions.append(QString::fromUtf8(*topic));
        granted.append(static_cast<char>(refuseSubscriptions ? 0x80 : qos));
      }
      if (answerSubscriptions) {
        send(packet(0x90, body.left(2) + granted));
      }
      return;
    }
    case 10:  // UNSUBSCRIBE
      send(packet(0xB0, body.left(2)));
      return;
    case 12:  // PINGREQ
      ++_pings;
      if (answerPings) {
        send(packet(0xD0, {}));
      }
      return;
    case 14:  // DISCONNECT
      dropClient();
      return;
    default:
      return;
  }
}

}  // namespace qorvi::sim
