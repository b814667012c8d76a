// The market-socket half of the simulator: one secure WebSocket server per market.
#include "simulator/simulator_p.h"

#include <QNetworkRequest>
#include <QTcpSocket>
#include <QWebSocketCorsAuthenticator>

namespace qorvi::sim {

QByteArray SocketHandshake::header(QByteArrayView name) const {
  for (const auto& [key, value] : headers) {
    if (key.compare(name, Qt::CaseInsensitive) == 0) {
      return value;
    }
  }
  return {};
}

QByteArray protocolOnlyFrame(QByteArrayView code) {
  // Field 1, wire type 2 (length-delimited): tag 0x0a, then the length and the text.
  Q_ASSERT(code.size() < 128);  // a one-byte length
  QByteArray frame;
  frame.append('\x0a');
  frame.append(static_cast<char>(code.size()));
  frame.append(code.data(), code.size());
  return frame;
}

QList<SocketFrame> defaultSocketResponse(const SocketRequest& request) {
  if (request.command < 0) {
    return {SocketFrame::text(QStringLiteral(R"({"code":"400","msg":"bad request"})"))};
  }
  if (request.command == 0) {
    return {SocketFrame::bytes(protocolOnlyFrame("1000"))};
  }
  return {SocketFrame::text(QStringLiteral(R"({"command":%1,"code":"0","msg":"ok"})").arg(request.command))};
}

bool SimulatorPrivate::startSockets() {
  const QSslConfiguration tls = pki->serverConfiguration();
  for (int i = 0; i < kMarketCount; ++i) {
    const auto market = static_cast<Market>(i);
    auto* server = new QWebSocketServer(QStringLiteral("qorvi-simulator-") + marketName(market),
                                        QWebSocketServer::SecureMode, q);
    server->setSslConfiguration(tls);
    markets[i].server = server;
    QObject::connect(server, &QWebSocketServer::newConnection, q, [this, market] { onSocketConnection(market); });
    // Asked during every opening handshake: the way to refuse one.
    QObject::connect(server, &QWebSocketServer::originAuthenticationRequired, q,
                     [this, market](QWebSocketCorsAuthenticator* authenticator) {
                       MarketState& m = markets[static_cast<int>(market)];
                       if (m.refuseHandshakes > 0) {
                         --m.refuseHandshakes;
                         ++m.refusedHandshakes;
                         authenticator->setAllowed(false);
                       }
                     });
    if (!server->listen(QHostAddress::LocalHost, 0)) {
      return fail(QStringLiteral("cannot listen for the %1 market socket: %2").arg(marketName(market), server->errorString()));
    }
  }
  return true;
}

void SimulatorPrivate::onSocketConnection(Market market) {
  MarketState& m = markets[static_cast<int>(market)];
  while (m.server && m.server->hasPendingConnections()) {
    QWebSocket* socket = m.server->nextPendingConnection();
    socket->setParent(q);
    const int id = nextConnection++;
    SocketHandshake handshake;
    handshake.market = market;
    handshake.connection = id;
    handshake.path = socket->requestUrl().path();
    const QNetworkRequest request = socket->request();
    for (const QByteArray& name : request.rawHeaderList()) {
      handshake.headers.append({name, request.rawHeader(name)});
    }
    keep(m.handshakes, handshake);
    if (handshake.path != QLatin1String("/websocket")) {
      socket->close(QWebSocketProtocol::CloseCodePolicyViolated, QStringLiteral("no such path"));
      socket->deleteLater();
      continue;
    }
    m.connections.append({id, socket});
    // Each push leaves at once: with Nagle's algorithm a small frame waits for
    // the acknowledgement of the one before. QWebSocket hides its TCP socket,
    // which stays a child of the server's listener.
    for (QTcpSocket* tcp : m.server->findChildren<QTcpSocket*>()) {
      if (tcp->peerPort() == socket->peerPort() && tcp->peerAddress() == socket->peerAddress()) {
        tcp->setSocketOption(QAbstractSocket::LowDelayOption, 1);
      }
    }
    QObject::connect(socket, &QWebSocket::textMessageReceived, q,
                     [this, market, id](const QString& text) { onSocketText(market, id, text); });
    // Emitted when the client's close frame arrives (never for a cut connection).
    QObject::connect(socket, &QWebSocket::aboutToClose, q, [this, market, id] {
      for (auto& c : markets[static_cast<int>(market)].connections) {
        if (c.id == id) c.closeFrameReceived = true;
      }
    });
    QObject::connect(socket, &QWebSocket::disconnected, q, [this, market, id, socket] {
      auto& state = markets[static_cast<int>(market)];
      auto& conns = state.connections;
      SocketClose close{market, id, std::nullopt, {}};
      for (const auto& c : conns) {
        if (c.id == id && c.closeFrameReceived) {
          close.code = static_cast<quint16>(socket->closeCode());
          close.reason = socket->closeReason();
        }
      }
      state.closes.append(close);
      conns.removeIf([id](const SocketConnection& c) { return c.id == id; });
      socket->deleteLater();
      Q_EMIT q->socketDisconnected(market, id);
    });
    Q_EMIT q->socketConnected(market, id);
  }
}

void SimulatorPrivate::onSocketText(Market market, int connection, const QString& text) {
  MarketState& m = markets[static_cast<int>(market)];
  SocketRequest request;
  request.market = market;
  request.connection = connection;
  request.text = text;
  request.json = json::parse(text.toStdString());
  if (request.json && request.json->is_object()) {
    const auto it = request.json->find("command");
    if (it != request.json->end() && it->is_number_integer()) {
      request.command = it->get<int>();
    }
  }
  keep(m.requests, request);
  Q_EMIT q->socketRequestReceived(request);
  if (m.silent) {
    return;
  }
  for (const SocketFrame& frame : m.responder(request)) {
    q->push(market, frame, connection);
  }
}

void Simulator::setSocketResponder(Market market, SocketResponder responder) {
  d->markets[static_cast<int>(market)].responder = responder ? std::move(responder) : defaultSocketResponse;
}

int Simulator::connectionCount(Market market) const {
  return static_cast<int>(d->markets[static_cast<int>(market)].connections.size());
}

QList<SocketHandshake> Simulator::handshakes(Market market) const {
  return d->markets[static_cast<int>(market)].handshakes;
}

QList<SocketRequest> Simulator::socketRequests(Market market) const {
  return d->markets[static_cast<int>(market)].requests;
}

void Simulator::push(Market market, const SocketFrame& frame, int connection) {
  for (const auto& c : d->markets[static_cast<int>(market)].connections) {
    if (!c.socket || (connection >= 0 && c.id != connection)) {
      continue;
    }
    if (frame.binary) {
      c.socket->sendBinaryMessage(frame.data);
      if (const auto& hook = d->markets[static_cast<int>(market)].sentHook) {
        c.socket->flush();
        hook(frame.data);
      }
    } else {
      c.socket->sendTextMessage(QString::fromUtf8(frame.data));
    }
  }
}

void Simulator::setSentHook(Market market, std::function<void(const QByteArray&)> hook) {
  d->markets[static_cast<int>(market)].sentHook = std::move(hook);
}

void Simulator::closeSockets(Market market, quint16 code, const QString& reason) {
  const auto conns = d->markets[static_cast<int>(market)].connections;
  for (const auto& c : conns) {
    if (c.socket) {
      c.socket->close(static_cast<QWebSocketProtocol::CloseCode>(code), reason);
    }
  }
}

void Simulator::dropSockets(Market market) {
  const auto conns = d->markets[static_cast<int>(market)].connections;
  for (const auto& c : conns) {
    if (c.socket) {
      c.socket->abort();
    }
  }
}

void Simulator::setSilent(Market market, bool silent) { d->markets[static_cast<int>(market)].silent = silent; }

void Simulator::refuseHandshakes(Market market, int count) {
  d->markets[static_cast<int>(market)].refuseHandshakes = std::max(0, count);
}

int Simulator::refusedHandshakes(Market market) const {
  return d->markets[static_cast<int>(market)].refusedHandshakes;
}

QList<SocketClose> Simulator::socketCloses(Market market) const { return d->markets[static_cast<int>(market)].closes; }

}  // namespace qorvi::sim
