// The simulated broker: the broker's HTTPS APIs, one market-data WebSocket per
// market, the statistics upload and (on request) a mosquitto push broker, all
// on loopback ports of its own choosing, behind a test CA made at start.
//
// Tests run it in-process (see simulator_fixture.h); `qorvi-simulator` runs it
// standalone for the local demo. Everything is scriptable (handlers per path,
// one-shot replies with delay, status, envelope code, dropped or unanswered
// connections; frames pushed on sockets, sockets closed or silent) and
// inspectable (requests with their headers, hits per path, socket requests
// and handshakes, statistics batches).
//
// Market sockets answer each JSON text request through a responder per
// market. The default responder (defaultSocketResponse) answers:
//   - a heartbeat (command 0) with a binary frame holding the protocol-buffer
//     message {1: "1000"}, the heartbeat push;
//   - any other request with the text frame {"command":<n>,"code":"0","msg":"ok"};
//   - text that is not a JSON object with a command with the text frame
//     {"code":"400","msg":"bad request"}.
// Clients count text frames as a sign of life only. A later responder plugs
// in protocol-buffer pushes and falls back to this one.
#pragma once

#include "simulator/http_reply.h"
#include "simulator/test_secrets.h"
#include "simulator/universe.h"

#include <QObject>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QUrl>
#include <memory>

namespace qorvi::sim {

class MqttBroker;
class SimulatorPrivate;

enum class Market { hk, us, hs };
inline constexpr int kMarketCount = 3;
[[nodiscard]] QString marketName(Market market);

struct SocketFrame {
  bool binary = true;
  QByteArray data;
  [[nodiscard]] static SocketFrame bytes(const QByteArray& data) { return {true, data}; }
  [[nodiscard]] static SocketFrame text(const QString& text) { return {false, text.toUtf8()}; }
};

struct SocketRequest {
  Market market = Market::hk;
  int connection = 0;
  QString text;
  std::optional<Json> json;  // when the text is JSON
  int command = -1;          // the "command" number, -1 when absent
};

struct SocketHandshake {
  Market market = Market::hk;
  int connection = 0;
  QString path;
  HeaderList headers;
  [[nodiscard]] QByteArray header(QByteArrayView name) const;
};

using SocketResponder = std::function<QList<SocketFrame>(const SocketRequest&)>;

// A protocol-buffer message holding only field 1 (the push code), as text.
[[nodiscard]] QByteArray protocolOnlyFrame(QByteArrayView code);
[[nodiscard]] QList<SocketFrame> defaultSocketResponse(const SocketRequest& request);

struct StatisticsBatch {
  HeaderList headers;
  QByteArray compressed;
  std::optional<Json> payload;  // an array for a batch, an object for one urgent record
  bool signatureValid = false;
  int status = 0;    // what the simulator answered
  QString problem;   // why it refused the upload; empty when accepted
};

class Simulator final : public QObject {
  Q_OBJECT

public:
  struct Options {
    // Where the CA, the settings file and the broker's files go; empty: a
    // private temporary directory removed with the simulator.
    QString stateDir;
    quint64 seed = 20240607;
    bool mqtt = false;  // start mosquitto too
    // How many requests, socket requests and statistics batches are kept for
    // inspection, oldest dropped first; 0 keeps all (tests). A long demo run
    // sets a bound.
    int history = 0;
  };

  explicit Simulator(QObject* parent = nullptr);
  explicit Simulator(Options options, QObject* parent = nullptr);
  ~Simulator() override;

  bool start();
  void stop();
  [[nodiscard]] bool isRunning() const;
  [[nodiscard]] QString errorString() const;
  [[nodiscard]] QString stateDir() const;

  [[nodiscard]] quint16 port(Service service) const;
  // https://127.0.0.1:<port> (http:// for Service::plain).
  [[nodiscard]] QUrl baseUrl(Service service) const;
  [[nodiscard]] quint16 socketPort(Market market) const;
  // wss://127.0.0.1:<port>/websocket
  [[nodiscard]] QUrl socketUrl(Market market) const;
  [[nodiscard]] MqttBroker* mqtt() const;

  [[nodiscard]] QSslCertificate caCertificate() const;
  [[nodiscard]] QString caCertificatePath() const;
  // Client side: peer verification on, the test CA as the only trusted root.
  [[nodiscard]] QSslConfiguration clientSslConfiguration() const;
  [[nodiscard]] const TestSecrets& secrets() const;
  [[nodiscard]] const Universe& universe() const;

  // The deployment settings that point every host at this simulator.
  [[nodiscard]] Json localSettings() const;
  // Written atomically, so a reader never sees half a file.
  bool writeLocalSettings(const QString& path, QString* error = nullptr) const;

  // HTTP. Answer order: one-shot replies queued for the path, then the
  // handler of the path for the request's service, then the handler of the
  // path for any service, then the fallback (404 with an envelope).
  void route(const QString& path, HttpHandler handler);
  void route(Service service, const QString& path, HttpHandler handler);
  void enqueue(const QString& path, HttpReply reply);
  void setFallback(HttpHandler handler);
  [[nodiscard]] QList<RecordedRequest> requests() const;
  [[nodiscard]] QList<RecordedRequest> requests(const QString& path) const;
  [[nodiscard]] int hits(const QString& path) const;
  // Forgets the recorded requests and statistics batches.
  void clearRequests();
  // POST /pclogs on the web service: kept whether accepted or refused.
  [[nodiscard]] QList<StatisticsBatch> statisticsBatches() const;

  // Signed headers: every recorded request carries its SignatureCheck. In
  // strict mode a request whose X-Sign or a sent signature does not verify is
  // answered 401 with an envelope (code "401") and handlers never see it.
  void setStrictSignatures(bool strict);
  // A trading account with a key of its own: its session's X-Trade-Signature
  // verifies with this public half (DER SubjectPublicKeyInfo).
  void setTradeVerifyKey(const QString& tradeSession, const QByteArray& publicKeyDer);

  // Market sockets.
  void setSocketResponder(Market market, SocketResponder responder);
  [[nodiscard]] int connectionCount(Market market) const;
  [[nodiscard]] QList<SocketHandshake> handshakes(Market market) const;
  [[nodiscard]] QList<SocketRequest> socketRequests(Market market) const;
  // To one connection, or to every open one of the market (connection -1).
  void push(Market market, const SocketFrame& frame, int connection = -1);
  void closeSockets(Market market, quint16 code, const QString& reason = {});
  // Cuts the connections without a close frame.
  void dropSockets(Market market);
  // A silent market reads requests but answers nothing.
  void setSilent(Market market, bool silent);

Q_SIGNALS:
  void requestReceived(const qorvi::sim::RecordedRequest& request);
  void socketRequestReceived(const qorvi::sim::SocketRequest& request);
  void socketConnected(qorvi::sim::Market market, int connection);
  void socketDisconnected(qorvi::sim::Market market, int connection);

private:
  friend class SimulatorPrivate;
  std::unique_ptr<SimulatorPrivate> d;
};

}  // namespace qorvi::sim
