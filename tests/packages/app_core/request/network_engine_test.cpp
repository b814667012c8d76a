// The engine's manager against a TLS peer on a thread of its own, so that a
// handshake can go on while this (the window's) thread is busy: the HTTP
// thread then waits for this one to take the handshake's report.
#include "app_core/request/network_engine.h"
#include "app_core/request/network_engine_p.h"

#include "async/spawn.h"
#include "simulator/test_pki.h"
#include "support/test_support.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QNetworkAccessManager>
#include <QPointer>
#include <QSemaphore>
#include <QSslSocket>
#include <QTcpServer>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <gtest/gtest.h>
#include <atomic>
#include <memory>
#include <vector>
#include <optional>

using namespace qorvi;
using namespace qorvi::app_core::request;

namespace {

// Answers every request with a small JSON body; counts connections.
class AnsweringServer final : public QTcpServer {
public:
  AnsweringServer(QSslConfiguration config, QSemaphore& connections)
      : _config(std::move(config)), _connections(connections) {}

protected:
  void incomingConnection(qintptr handle) override {
    auto* socket = new QSslSocket(this);
    if (!socket->setSocketDescriptor(handle)) {
      delete socket;
      return;
    }
    _connections.release();
    socket->setSslConfiguration(_config);
    auto received = std::make_shared<QByteArray>();
    connect(socket, &QSslSocket::readyRead, socket, [this, socket, received] {
      *received += socket->readAll();
      const qsizetype headEnd = received->indexOf("\r\n\r\n");
      if (headEnd < 0) return;
      // A request with a body is answered once the whole body is in.
      const QByteArray head = received->left(headEnd).toLower();
      const qsizetype length = head.indexOf("content-length:");
      const qsizetype lineEnd = head.indexOf("\r\n", length);
      const int bodyBytes = length < 0 ? 0 : head.mid(length + 15, lineEnd < 0 ? -1 : lineEnd - length - 15).trimmed().toInt();
      if (received->size() < headEnd + 4 + bodyBytes) return;
      const QByteArray path = received->split(' ').value(1);
      received->clear();
      socket->write(answerTo(path));
      answered.release();
    });
    socket->startServerEncryption();
  }

private:
  // "/funds" and "/refused": a list of 5,000 funds (the second with status
  // 500); anything else a small object.
  static QByteArray answerTo(const QByteArray& path) {
    QByteArray status = "200 OK";
    QByteArray body = R"({"ok":true})";
    if (path == "/funds" || path == "/refused") {
      body = R"({"code":0,"data":[)";
      for (int i = 0; i < 5000; ++i) {
        if (i > 0) body += ',';
        body += R"({"fundCode":"F)" + QByteArray::number(i) + R"(","nav":1.)" + QByteArray::number(i) + "}";
      }
      body += "]}";
      if (path == "/refused") status = "500 Internal Server Error";
    }
    return "HTTP/1.1 " + status + "\r\nContent-Type: application/json\r\nContent-Length: " +
           QByteArray::number(body.size()) + "\r\n\r\n" + body;
  }

  QSslConfiguration _config;
  QSemaphore& _connections;

public:
  QSemaphore answered;
};

class ThreadedPeer {
public:
  explicit ThreadedPeer(const sim::TestPki& pki) : _server(new AnsweringServer(pki.serverConfiguration(), connections)) {
    _server->moveToThread(&_thread);
    _thread.start();
    QMetaObject::invokeMethod(
        _server, [this] { _port = _server->listen(QHostAddress::LocalHost) ? _server->serverPort() : 0; },
        Qt::BlockingQueuedConnection);
  }
  ~ThreadedPeer() {
    QMetaObject::invokeMethod(_server, [this] { delete _server; }, Qt::BlockingQueuedConnection);
    _thread.quit();
    _thread.wait();
  }
  [[nodiscard]] QUrl url() const { return QUrl(QStringLiteral("https://127.0.0.1:%1").arg(_port)); }
  [[nodiscard]] quint16 port() const { return _port; }
  [[nodiscard]] QSemaphore& answered() { return _server->answered; }

  QSemaphore connections;

private:
  QThread _thread;
  AnsweringServer* _server;
  quint16 _port = 0;
};

// Qt's HTTP threads of this process ("QNetworkAccessManager thread").
int httpThreads() {
  int count = 0;
  for (const QString& task : QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
    QFile comm(QStringLiteral("/proc/self/task/%1/comm").arg(task));
    if (comm.open(QIODevice::ReadOnly) && comm.readAll().startsWith("QNetworkAccessM")) ++count;
  }
  return count;
}

RequestOptions get(const QUrl& base, const QString& path) {
  RequestOptions options;
  options.baseUrl = base;
  options.path = path;
  options.method = QStringLiteral("GET");
  return options;
}

void sendInto(RequestOptions options, std::optional<HttpResult>& into) {
  async::spawn([options = std::move(options), &into]() -> QCoro::Task<void> {
    QCoro::Task<HttpResult> sent = NetworkEngine::send(options);
    into = co_await std::move(sent);
  });
}

// As sendInto, noting the path when the answer is in.
void sendNoting(RequestOptions options, std::optional<HttpResult>& into, std::vector<QString>& completed) {
  async::spawn([options = std::move(options), &into, &completed]() -> QCoro::Task<void> {
    QCoro::Task<HttpResult> sent = NetworkEngine::send(options);
    into = co_await std::move(sent);
    completed.push_back(options.path);
  });
}

// Each test meets a TLS peer of its own, which the engine trusts.
class NetworkEngineTest : public ::testing::Test {
protected:
  void SetUp() override {
    QString error;
    pki = sim::TestPki::generate(&error);
    ASSERT_TRUE(pki) << error.toStdString();
    peerSlot.emplace(*pki);
    ASSERT_NE(peerSlot->port(), 0);
    NetworkEngine::setTrustedCaCertificates({pki->caCertificate()});
  }

  std::optional<sim::TestPki> pki;
  std::optional<ThreadedPeer> peerSlot;
};

TEST_F(NetworkEngineTest, ACaChangeWhileAHandshakeWaitsForThisThreadLetsTheRequestFinishWhereItIs) {
  ThreadedPeer& peer = *peerSlot;
  const QPointer<QNetworkAccessManager> before(&NetworkEngine::manager());

  std::optional<HttpResult> held;
  sendInto(get(peer.url(), QStringLiteral("/held")), held);
  // Once the connection is there, this thread stays away for far longer
  // than a loopback handshake takes: the HTTP thread's report of it (sent
  // before the handshake's last message) waits here.
  QDeadlineTimer connecting(10000);
  while (!peer.connections.tryAcquire() && !connecting.hasExpired()) QCoreApplication::processEvents();
  ASSERT_FALSE(connecting.hasExpired());
  QThread::msleep(1000);

  // Later requests must not ride the connections verified against the old
  // list. Put aside with its request, the old manager is not waited for.
  NetworkEngine::setTrustedCaCertificates({});
  ASSERT_TRUE(test::waitUntil([&] { return held.has_value(); }, 10000));
  ASSERT_TRUE(*held) << held->error().message.toStdString();
  EXPECT_EQ((*held)->data->value("ok", false), true);
  // It goes, with its HTTP thread, once its last request has ended.
  EXPECT_TRUE(test::waitUntil([&] { return before.isNull(); }, 5000));
  EXPECT_TRUE(test::waitUntil([] { return httpThreads() == 0; }, 5000));

  std::optional<HttpResult> untrusted;
  sendInto(get(peer.url(), QStringLiteral("/untrusted")), untrusted);
  ASSERT_TRUE(test::waitUntil([&] { return untrusted.has_value(); }, 10000));
  ASSERT_FALSE(*untrusted);
  EXPECT_EQ(untrusted->error().kind, HttpErrorKind::badCertificate);

  NetworkEngine::setTrustedCaCertificates({pki->caCertificate()});
  std::optional<HttpResult> trusted;
  sendInto(get(peer.url(), QStringLiteral("/trusted")), trusted);
  ASSERT_TRUE(test::waitUntil([&] { return trusted.has_value(); }, 10000));
  EXPECT_TRUE(*trusted) << trusted->error().message.toStdString();
  NetworkEngine::setTrustedCaCertificates({});
}

TEST_F(NetworkEngineTest, RequestsMadeWhileTheSystemCasAreReadWaitInTheLoopAndThenGoOutOnce) {
  ThreadedPeer& peer = *peerSlot;

  app_core::request::detail::holdCaWaitersForTesting(true);
  std::optional<HttpResult> waiting;
  sendInto(get(peer.url(), QStringLiteral("/waiting")), waiting);
  CancelToken cancel = CancelToken::create();
  RequestOptions given = get(peer.url(), QStringLiteral("/given-up"));
  given.cancelToken = cancel;
  std::optional<HttpResult> givenUp;
  sendInto(given, givenUp);
  cancel.cancel(QStringLiteral("left the page"));
  QTest::qWait(300);
  EXPECT_FALSE(waiting.has_value());
  EXPECT_FALSE(peer.connections.tryAcquire()) << "a request went out before the CAs were there";

  app_core::request::detail::holdCaWaitersForTesting(false);
  ASSERT_TRUE(test::waitUntil([&] { return waiting.has_value() && givenUp.has_value(); }, 10000));
  ASSERT_TRUE(*waiting) << waiting->error().message.toStdString();
  EXPECT_EQ((*waiting)->data->value("ok", false), true);
  ASSERT_FALSE(*givenUp);
  EXPECT_EQ(givenUp->error().kind, HttpErrorKind::cancel);
  // One connection: the given-up request was never sent.
  EXPECT_TRUE(peer.connections.tryAcquire());
  EXPECT_FALSE(peer.connections.tryAcquire(1, 300));
  NetworkEngine::setTrustedCaCertificates({});
}

// An order (urgent) goes out while this thread still has work queued ahead
// of it, as the frame a closing confirmation paints; any other request waits
// for that work. All of them ride one kept-alive connection.
TEST_F(NetworkEngineTest, AnUrgentRequestGoesOutAheadOfThisThreadsQueuedWorkOnTheKeptConnection) {
  ThreadedPeer& peer = *peerSlot;
  // The bound is a couple of milliseconds; a loaded machine may need more.
  app_core::request::detail::setUrgentHandOverMsForTesting(3000);
  const auto order = [&](bool urgent) {
    RequestOptions options = get(peer.url(), QStringLiteral("/account/newOrder/v3"));
    options.method = QStringLiteral("POST");
    options.bodyBytes = R"({"stockCode":"00700.HK","orderQty":100})";
    options.internals.urgent = urgent;
    return options;
  };
  std::optional<HttpResult> first;
  sendInto(order(true), first);
  ASSERT_TRUE(test::waitUntil([&] { return first.has_value(); }, 10000));
  ASSERT_TRUE(*first) << first->error().message.toStdString();

  for (const bool urgent : {true, false}) {
    SCOPED_TRACE(urgent ? "urgent" : "not urgent");
    const int before = peer.answered().available();
    bool answeredMeanwhile = false;
    // Queued before the request: it keeps this thread busy until the peer
    // has answered, or 600 ms.
    QTimer::singleShot(0, [&] {
      QDeadlineTimer deadline(600);
      while (peer.answered().available() == before && !deadline.hasExpired()) QThread::msleep(2);
      answeredMeanwhile = peer.answered().available() > before;
    });
    std::optional<HttpResult> result;
    sendInto(order(urgent), result);
    ASSERT_TRUE(test::waitUntil([&] { return result.has_value(); }, 10000));
    ASSERT_TRUE(*result) << result->error().message.toStdString();
    EXPECT_EQ((*result)->data->value("ok", false), true);
    EXPECT_EQ(answeredMeanwhile, urgent);
  }
  EXPECT_EQ(peer.connections.available(), 1);
  app_core::request::detail::setUrgentHandOverMsForTesting(2);
  NetworkEngine::setTrustedCaCertificates({});
}

TEST_F(NetworkEngineTest, LargeAnswersAreParsedOffThisThreadAndCompleteInTheOrderTheyArrived) {
  ThreadedPeer& peer = *peerSlot;

  // The parse of the first list is held until the second answer is in.
  QSemaphore parsing;
  QSemaphore release;
  std::atomic<QThread*> parsedOn{nullptr};
  app_core::request::detail::setAnswerDecodedHookForTesting([&] {
    parsedOn = QThread::currentThread();
    parsing.release();
    release.acquire();
  });
  std::vector<QString> completed;
  std::optional<HttpResult> funds;
  std::optional<HttpResult> small;
  sendNoting(get(peer.url(), QStringLiteral("/funds")), funds, completed);
  ASSERT_TRUE(test::waitUntil([&] { return parsing.tryAcquire(); }, 10000));
  EXPECT_NE(parsedOn.load(), QThread::currentThread());
  EXPECT_FALSE(funds.has_value());

  // This thread stays free while the list is parsed: a later small answer
  // comes in meanwhile and waits its turn behind it.
  sendNoting(get(peer.url(), QStringLiteral("/small")), small, completed);
  ASSERT_TRUE(test::waitUntil([&] { return peer.answered().available() >= 2; }, 10000));
  QTest::qWait(200);
  EXPECT_FALSE(small.has_value());
  release.release(1000);
  ASSERT_TRUE(test::waitUntil([&] { return funds.has_value() && small.has_value(); }, 10000));
  EXPECT_EQ(completed, (std::vector<QString>{QStringLiteral("/funds"), QStringLiteral("/small")}));
  ASSERT_TRUE(*funds) << funds->error().message.toStdString();
  const Json& list = (*funds)->data->at("data");
  ASSERT_EQ(list.size(), 5000u);
  EXPECT_EQ(list.at(4321).at("fundCode"), "F4321");
  EXPECT_FALSE((*funds)->rawBody.isEmpty());
  ASSERT_TRUE(*small);
  EXPECT_EQ((*small)->data->value("ok", false), true);

  // A refused request keeps its parsed answer in the failure.
  std::optional<HttpResult> refused;
  sendInto(get(peer.url(), QStringLiteral("/refused")), refused);
  ASSERT_TRUE(test::waitUntil([&] { return refused.has_value(); }, 10000));
  ASSERT_FALSE(*refused);
  const HttpError& failure = refused->error();
  EXPECT_EQ(failure.kind, HttpErrorKind::badResponse);
  EXPECT_EQ(failure.delivery, Delivery::answered);
  ASSERT_TRUE(failure.response && failure.response->data);
  EXPECT_EQ(failure.response->statusCode, 500);
  EXPECT_EQ(failure.response->data->at("data").size(), 5000u);
  app_core::request::detail::setAnswerDecodedHookForTesting({});
  NetworkEngine::setTrustedCaCertificates({});
}

}  // namespace
