#include "simulator/simulator.h"

#include "compression/gzip.h"
#include "simulator/message_routes.h"
#include "simulator/simulator_fixture.h"
#include "simulator/web_pages.h"
#include "support/test_support.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QTcpSocket>
#include <QMessageAuthenticationCode>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSignalSpy>
#include <QWebSocket>
#include <QDateTime>
#include <gtest/gtest.h>

using qorvi::Json;
using qorvi::test::waitUntil;
using namespace qorvi::sim;

namespace {

struct AnswerSimulator {
  QNetworkReply::NetworkError error = QNetworkReply::NoError;
  int status = 0;
  QByteArray body;
  QList<QSslError> sslErrors;
};

class SimulatorTest : public SimulatorFixture {
protected:
  AnswerSimulator wait(QNetworkReply* reply) {
    AnswerSimulator a;
    QObject::connect(reply, &QNetworkReply::sslErrors, reply, [&a](const QList<QSslError>& e) { a.sslErrors = e; });
    EXPECT_TRUE(waitUntil([reply] { return reply->isFinished(); }, 15000));
    a.error = reply->error();
    a.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (reply->isOpen()) {
      a.body = reply->readAll();
    }
    reply->deleteLater();
    return a;
  }

  AnswerSimulator post(Service service, const QString& path, const QByteArray& body = "{}") {
    return wait(nam.post(request(service, path), body));
  }

  QNetworkAccessManager nam;
};

Json parseSimulator(const QByteArray& body) { return qorvi::json::parse(QByteArrayView(body)).value_or(Json()); }

}  // namespace

TEST_F(SimulatorTest, AnswersOverTlsTrustingOnlyTheTestCaAndRecordsTheRequest) {
  sim->route(QStringLiteral("/account/newOrder/v3"), [](const RecordedRequest& r) {
    return HttpReply::success({{"orderId", "A1"}, {"echo", r.json().value_or(Json())}});
  });
  QNetworkRequest r = request(Service::trade, QStringLiteral("/account/newOrder/v3"));
  r.setRawHeader("Trade-Session", "ts-1");
  const AnswerSimulator a = wait(nam.post(r, R"({"qty":100})"));

  ASSERT_EQ(a.error, QNetworkReply::NoError) << a.sslErrors.size();
  EXPECT_EQ(a.status, 200);
  const Json env = parseSimulator(a.body);
  EXPECT_EQ(env["code"], "0");
  EXPECT_EQ(env["result"]["orderId"], "A1");
  EXPECT_EQ(env["result"]["echo"]["qty"], 100);

  ASSERT_EQ(sim->hits(QStringLiteral("/account/newOrder/v3")), 1);
  const RecordedRequest seen = sim->requests(QStringLiteral("/account/newOrder/v3")).front();
  EXPECT_EQ(seen.service, Service::trade);
  EXPECT_EQ(seen.method, "POST");
  EXPECT_EQ(seen.header("trade-session"), "ts-1");
  EXPECT_EQ(seen.body, R"({"qty":100})");
}

// The pages the terminal opens in its browser and the notice strip's
// announcement are served, so the demo shows them and never a 404.
TEST_F(SimulatorTest, ServesTheWebPagesAndTheAnnouncementTheShellOpens) {
  for (const char* path : {kCustomerServicePath, kActivityPagePath, kWechatPagePath}) {
    SCOPED_TRACE(path);
    const AnswerSimulator a = wait(nam.get(request(Service::web, QString::fromLatin1(path))));
    ASSERT_EQ(a.error, QNetworkReply::NoError);
    EXPECT_EQ(a.status, 200);
    EXPECT_TRUE(a.body.startsWith("<!DOCTYPE html>"));
  }
  AnswerSimulator a = post(Service::api, QString::fromLatin1(kAnnouncePath));
  EXPECT_EQ(a.status, 200);
  EXPECT_EQ(parseSimulator(a.body)["code"], "0");
  EXPECT_TRUE(parseSimulator(a.body)["result"].is_null());
  sim->messages().setAnnouncement(Json{{"id", "a1"}, {"time", 1700000000000}, {"title", "t"}});
  a = post(Service::api, QString::fromLatin1(kAnnouncePath));
  EXPECT_EQ(parseSimulator(a.body)["result"]["id"], "a1");

  // The demo's schedule: the plain notice now, the scrolling one after it.
  const qint64 now = qorvi::test::nowMs();
  sim->messages().seedDemoAnnouncements(now);
  a = post(Service::api, QString::fromLatin1(kAnnouncePath));
  const Json first = parseSimulator(a.body)["result"];
  EXPECT_EQ(first["extras"]["showType"], "1");
  EXPECT_LE(first["extras"]["startDisplayTime"].get<qint64>(), now);
  EXPECT_GT(first["extras"]["endDisplayTime"].get<qint64>(), now);
  const Json later = sim->messages().validAnnouncement(first["extras"]["endDisplayTime"].get<qint64>());
  EXPECT_EQ(later["extras"]["showType"], "2");
  EXPECT_EQ(later["extras"]["startDisplayTime"], first["extras"]["endDisplayTime"]);
  // A single scripted notice is served as it is, its window passed or not.
  sim->messages().setAnnouncement(MessageBook::announcement(QStringLiteral("old"), QStringLiteral("t"), QStringLiteral("c"),
                                                            now - 20000, now - 10000));
  EXPECT_EQ(sim->messages().validAnnouncement(now)["id"], "old");
}

TEST_F(SimulatorTest, RefusesClientsThatDoNotTrustTheTestCa) {
  // The system's CAs only: the handshake must fail on the certificate.
  QNetworkAccessManager systemTrust;
  QNetworkRequest plainTrust(sim->baseUrl(Service::api).resolved(QUrl(QStringLiteral("/route/test"))));
  AnswerSimulator a = wait(systemTrust.post(plainTrust, QByteArray()));
  EXPECT_EQ(a.error, QNetworkReply::SslHandshakeFailedError);
  const bool untrusted = std::any_of(a.sslErrors.begin(), a.sslErrors.end(), [](const QSslError& e) {
    return e.error() == QSslError::UnableToGetLocalIssuerCertificate ||
           e.error() == QSslError::SelfSignedCertificateInChain || e.error() == QSslError::UnableToVerifyFirstCertificate;
  });
  EXPECT_TRUE(untrusted);
  EXPECT_EQ(sim->hits(QStringLiteral("/route/test")), 0);

  QWebSocket ws;
  QSignalSpy errors(&ws, &QWebSocket::sslErrors);
  ws.open(sim->socketUrl(Market::hk));
  ASSERT_TRUE(waitUntil([&] { return errors.count() > 0; }));
  EXPECT_NE(ws.state(), QAbstractSocket::ConnectedState);
  EXPECT_EQ(sim->connectionCount(Market::hk), 0);

  // The same port with the test CA works.
  a = post(Service::api, QStringLiteral("/route/test"), QByteArray());
  EXPECT_EQ(a.error, QNetworkReply::NoError);
  EXPECT_EQ(a.status, 200);
}

TEST_F(SimulatorTest, ScriptedRepliesComeBeforeHandlersInOrder) {
  sim->route(QStringLiteral("/user/info"), [](const RecordedRequest&) { return HttpReply::success({{"n", 1}}); });
  sim->enqueue(QStringLiteral("/user/info"), HttpReply::failure(QStringLiteral("20010"), QStringLiteral("登录已失效")));
  sim->enqueue(QStringLiteral("/user/info"), HttpReply::raw(503));

  AnswerSimulator a = post(Service::api, QStringLiteral("/user/info"));
  EXPECT_EQ(parseSimulator(a.body)["code"], "20010");
  EXPECT_EQ(parseSimulator(a.body)["msg"], "登录已失效");
  a = post(Service::api, QStringLiteral("/user/info"));
  EXPECT_EQ(a.status, 503);
  a = post(Service::api, QStringLiteral("/user/info"));
  EXPECT_EQ(parseSimulator(a.body)["result"]["n"], 1);
  EXPECT_EQ(sim->hits(QStringLiteral("/user/info")), 3);
}

TEST_F(SimulatorTest, FailureModesReachTheClient) {
  struct Case {
    const char* name;
    HttpReply reply;
    QNetworkReply::NetworkError error;
    int status;
  };
  // Handlers rather than one-shot replies: the client resends once when a
  // reused connection closes without an answer, and that resend must fail too.
  const Case cases[] = {
      {"server error", HttpReply::raw(500, "boom"), QNetworkReply::InternalServerError, 500},
      {"no content", HttpReply::raw(204, {}, {}), QNetworkReply::NoError, 204},
      {"dropped", HttpReply::drop(), QNetworkReply::RemoteHostClosedError, 0},
      {"dropped late", HttpReply::drop().after(50), QNetworkReply::RemoteHostClosedError, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    sim->route(QStringLiteral("/x"), [reply = c.reply](const RecordedRequest&) { return reply; });
    const AnswerSimulator a = post(Service::api, QStringLiteral("/x"));
    EXPECT_EQ(a.error, c.error);
    EXPECT_EQ(a.status, c.status);
  }

  sim->enqueue(QStringLiteral("/x"), HttpReply::malformed());
  AnswerSimulator a = post(Service::api, QStringLiteral("/x"));
  EXPECT_EQ(a.status, 200);
  EXPECT_FALSE(qorvi::json::parse(QByteArrayView(a.body)).has_value());

  // Unanswered: the client's own time-out ends it.
  sim->enqueue(QStringLiteral("/x"), HttpReply::silent());
  QNetworkRequest r = request(Service::api, QStringLiteral("/x"));
  r.setTransferTimeout(300);
  a = wait(nam.post(r, QByteArray("{}")));
  EXPECT_EQ(a.error, QNetworkReply::OperationCanceledError);

  // Unknown paths get a 404 with an envelope.
  a = post(Service::api, QStringLiteral("/no/such"));
  EXPECT_EQ(a.status, 404);
  EXPECT_EQ(parseSimulator(a.body)["code"], "404");
}

TEST_F(SimulatorTest, DelaysAnAnswer) {
  sim->enqueue(QStringLiteral("/slow"), HttpReply::success().after(300));
  QElapsedTimer clock;
  clock.start();
  const AnswerSimulator a = post(Service::api, QStringLiteral("/slow"));
  EXPECT_GE(clock.elapsed(), 300);
  EXPECT_EQ(parseSimulator(a.body)["code"], "0");
  EXPECT_EQ(sim->hits(QStringLiteral("/slow")), 1);
}

TEST_F(SimulatorTest, RoutesPerServiceBeforeRoutesForAll) {
  sim->route(QStringLiteral("/v1/stock/quote"), [](const RecordedRequest&) { return HttpReply::quote("any"); });
  sim->route(Service::quoteUs, QStringLiteral("/v1/stock/quote"),
             [](const RecordedRequest&) { return HttpReply::quote("us"); });
  EXPECT_EQ(parseSimulator(post(Service::quoteUs, QStringLiteral("/v1/stock/quote")).body)["body"], "us");
  EXPECT_EQ(parseSimulator(post(Service::quoteHs, QStringLiteral("/v1/stock/quote")).body)["body"], "any");
  EXPECT_EQ(parseSimulator(post(Service::quoteHs, QStringLiteral("/v1/stock/quote")).body)["code"], "200");
}

TEST_F(SimulatorTest, KeepsStatisticsUploadsAndChecksTheirSignature) {
  const QByteArray records = R"([{"type":"click","detail":{"page":"home"}}])";
  const QByteArray compressed = qorvi::compression::gzip(records);
  auto upload = [&](const QByteArray& body, const QByteArray& signature) {
    QNetworkRequest r = request(Service::web, QStringLiteral("/pclogs"));
    r.setRawHeader("content-encoding", "gzip");
    if (!signature.isEmpty()) {
      r.setRawHeader("X-Hub-Signature-256", signature);
    }
    return wait(nam.post(r, body));
  };
  const QByteArray key = sim->secrets().statisticsKey.toUtf8();
  ASSERT_EQ(key.size(), 23);
  auto sign = [&](const QByteArray& body) {
    return "sha256=" + QMessageAuthenticationCode::hash(body, key, QCryptographicHash::Sha256).toHex();
  };

  EXPECT_EQ(upload(compressed, sign(compressed)).status, 200);
  EXPECT_EQ(upload(compressed, sign(records)).status, 401);  // signed the JSON, not the gzip bytes
  EXPECT_EQ(upload(compressed, QByteArray()).status, 401);
  EXPECT_EQ(upload(records, sign(records)).status, 400);     // not compressed

  const auto batches = sim->statisticsBatches();
  ASSERT_EQ(batches.size(), 4);
  EXPECT_TRUE(batches[0].signatureValid);
  ASSERT_TRUE(batches[0].payload.has_value());
  EXPECT_EQ((*batches[0].payload)[0]["detail"]["page"], "home");
  EXPECT_EQ(batches[1].problem, QStringLiteral("signature does not match"));
  EXPECT_EQ(batches[2].problem, QStringLiteral("signature missing"));
  EXPECT_EQ(batches[3].problem, QStringLiteral("body is not gzip"));
}

TEST_F(SimulatorTest, ScriptedStatisticsOutcomesApplyAfterTheUploadIsKept) {
  const QByteArray compressed = qorvi::compression::gzip(R"({"type":"click"})");
  const QByteArray key = sim->secrets().statisticsKey.toUtf8();
  auto upload = [&] {
    QNetworkRequest r = request(Service::web, QStringLiteral("/pclogs"));
    r.setRawHeader("X-Hub-Signature-256",
                   "sha256=" + QMessageAuthenticationCode::hash(compressed, key, QCryptographicHash::Sha256).toHex());
    return wait(nam.post(r, compressed));
  };
  HttpReply unavailable = HttpReply::raw(503, "busy");
  unavailable.delayMs = 50;
  sim->scriptStatisticsOutcome(unavailable);
  HttpReply dropped;
  dropped.action = HttpReply::Action::drop;
  sim->scriptStatisticsOutcome(dropped);

  EXPECT_EQ(upload().status, 503);
  // The client sends a request whose connection was cut once more by itself;
  // that second copy finds the script used up and is accepted.
  EXPECT_EQ(upload().status, 200);

  const auto batches = sim->statisticsBatches();
  ASSERT_EQ(batches.size(), 3);
  EXPECT_EQ(batches[0].status, 503);
  EXPECT_EQ(batches[1].status, 0);
  EXPECT_EQ(batches[2].status, 200);
  for (const auto& b : batches) {
    ASSERT_TRUE(b.payload.has_value());  // each was verified and kept first
    EXPECT_EQ((*b.payload)["type"], "click");
    EXPECT_TRUE(b.signatureValid);
  }
}

TEST_F(SimulatorTest, MarketSocketAnswersHeartbeatsAndCarriesScriptedFrames) {
  QWebSocket ws;
  QList<QByteArray> binary;
  QStringList text;
  QObject::connect(&ws, &QWebSocket::binaryMessageReceived, &ws, [&](const QByteArray& b) { binary << b; });
  QObject::connect(&ws, &QWebSocket::textMessageReceived, &ws, [&](const QString& t) { text << t; });
  ws.setSslConfiguration(sim->clientSslConfiguration());
  QNetworkRequest handshake(sim->socketUrl(Market::us));
  handshake.setRawHeader("X-Device-Code", "dev-1");
  handshake.setRawHeader("X-ENV-Type", "prod");
  ws.open(handshake);
  ASSERT_TRUE(waitUntil([&] { return ws.state() == QAbstractSocket::ConnectedState; }));
  ASSERT_TRUE(waitUntil([&] { return sim->connectionCount(Market::us) == 1; }));
  EXPECT_EQ(sim->connectionCount(Market::hk), 0);
  const auto hs = sim->handshakes(Market::us);
  ASSERT_EQ(hs.size(), 1);
  EXPECT_EQ(hs.front().path, QStringLiteral("/websocket"));
  EXPECT_EQ(hs.front().header("x-device-code"), "dev-1");

  ws.sendTextMessage(QStringLiteral(R"({"version":"1.0.0","token":"t","command":0,"heartBeat":"heartBeat"})"));
  ASSERT_TRUE(waitUntil([&] { return binary.size() == 1; }));
  EXPECT_EQ(binary.front(), QByteArray("\x0a\x04" "1000", 6));

  ws.sendTextMessage(QStringLiteral(R"({"version":"1.0.0","token":"t","command":1,"symbols":["AAPL.us"],"timeMode":1})"));
  ws.sendTextMessage(QStringLiteral("not json"));
  ASSERT_TRUE(waitUntil([&] { return text.size() == 2; }));
  EXPECT_EQ(parseSimulator(text[0].toUtf8())["command"], 1);
  EXPECT_EQ(parseSimulator(text[1].toUtf8())["code"], "400");
  const auto requests = sim->socketRequests(Market::us);
  ASSERT_EQ(requests.size(), 3);
  EXPECT_EQ(requests[1].command, 1);
  EXPECT_EQ((*requests[1].json)["symbols"][0], "AAPL.us");

  // The hook a feed encoder plugs into; pushes go out unasked too.
  sim->setSocketResponder(Market::us, [](const SocketRequest& r) {
    return QList<SocketFrame>{SocketFrame::bytes(protocolOnlyFrame("1001") + QByteArray::number(r.command))};
  });
  ws.sendTextMessage(QStringLiteral(R"({"command":3})"));
  ASSERT_TRUE(waitUntil([&] { return binary.size() == 2; }));
  EXPECT_EQ(binary[1], protocolOnlyFrame("1001") + "3");
  sim->push(Market::us, SocketFrame::bytes("\x0a\x04" "1019"));
  ASSERT_TRUE(waitUntil([&] { return binary.size() == 3; }));
  EXPECT_EQ(binary[2], "\x0a\x04" "1019");

  // Silent: requests are seen, nothing comes back.
  sim->setSilent(Market::us, true);
  ws.sendTextMessage(QStringLiteral(R"({"command":0})"));
  ASSERT_TRUE(waitUntil([&] { return sim->socketRequests(Market::us).size() == 5; }));
  sim->push(Market::us, SocketFrame::text(QStringLiteral("marker")));
  ASSERT_TRUE(waitUntil([&] { return text.size() == 3; }));
  EXPECT_EQ(binary.size(), 3);

  sim->closeSockets(Market::us, 4000, QStringLiteral("bye"));
  ASSERT_TRUE(waitUntil([&] { return ws.state() == QAbstractSocket::UnconnectedState; }));
  EXPECT_EQ(ws.closeCode(), QWebSocketProtocol::CloseCode(4000));
  ASSERT_TRUE(waitUntil([&] { return sim->connectionCount(Market::us) == 0; }));
}

TEST_F(SimulatorTest, MarketSocketCanBeCutAndRefusesOtherPaths) {
  QWebSocket ws;
  ws.setSslConfiguration(sim->clientSslConfiguration());
  QSignalSpy errors(&ws, qOverload<QAbstractSocket::SocketError>(&QWebSocket::error));
  ws.open(sim->socketUrl(Market::hs));
  ASSERT_TRUE(waitUntil([&] { return sim->connectionCount(Market::hs) == 1; }));
  sim->dropSockets(Market::hs);
  ASSERT_TRUE(waitUntil([&] { return ws.state() == QAbstractSocket::UnconnectedState; }));
  ASSERT_EQ(errors.count(), 1);  // cut, not closed
  EXPECT_EQ(errors.front().front().value<QAbstractSocket::SocketError>(), QAbstractSocket::RemoteHostClosedError);

  QWebSocket other;
  other.setSslConfiguration(sim->clientSslConfiguration());
  QUrl url = sim->socketUrl(Market::hk);
  url.setPath(QStringLiteral("/ws"));
  other.open(url);
  ASSERT_TRUE(waitUntil([&] { return sim->handshakes(Market::hk).size() == 1; }));
  ASSERT_TRUE(waitUntil([&] { return other.state() == QAbstractSocket::UnconnectedState; }));
  EXPECT_EQ(other.closeCode(), QWebSocketProtocol::CloseCodePolicyViolated);
  EXPECT_EQ(sim->connectionCount(Market::hk), 0);
}

TEST(SimulatorLifecycleTest, StopsListeningAndRunsSideBySide) {
  Simulator a;
  Simulator b;
  ASSERT_TRUE(a.start()) << a.errorString().toStdString();
  ASSERT_TRUE(b.start()) << b.errorString().toStdString();
  EXPECT_NE(a.port(Service::api), b.port(Service::api));
  EXPECT_NE(a.caCertificate(), b.caCertificate());
  const QString dir = a.stateDir();
  EXPECT_TRUE(QFileInfo::exists(a.caCertificatePath()));
  const quint16 port = a.port(Service::api);
  a.stop();
  EXPECT_FALSE(a.isRunning());
  QTcpSocket probe;
  probe.connectToHost(QHostAddress::LocalHost, port);
  EXPECT_FALSE(probe.waitForConnected(1000));
}

TEST(SimulatorHistoryTest, KeepsOnlyTheNewestRequestsWhenBounded) {
  Simulator::Options options;
  options.history = 2;
  Simulator sim(options);
  ASSERT_TRUE(sim.start()) << sim.errorString().toStdString();
  QNetworkAccessManager nam;
  for (const char* path : {"/a", "/b", "/c"}) {
    QNetworkRequest r(sim.baseUrl(Service::api).resolved(QUrl(QString::fromLatin1(path))));
    r.setSslConfiguration(sim.clientSslConfiguration());
    QNetworkReply* reply = nam.get(r);
    ASSERT_TRUE(waitUntil([reply] { return reply->isFinished(); }));
    reply->deleteLater();
  }
  const auto seen = sim.requests();
  ASSERT_EQ(seen.size(), 2);
  EXPECT_EQ(seen[0].path, QStringLiteral("/b"));
  EXPECT_EQ(seen[1].path, QStringLiteral("/c"));
  EXPECT_EQ(seen[1].method, "GET");
}
