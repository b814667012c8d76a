#include "app_core/request/request.h"

#include "app_core/log/qorv_log.h"
#include "app_core/request/network_engine.h"
#include "async/blocking_wait.h"
#include "async/spawn.h"
#include "simulator/simulator_fixture.h"
#include "support/test_support.h"

#include <QElapsedTimer>
#include <QNetworkAccessManager>
#include <QPointer>
#include <QRegularExpression>
#include <QTcpServer>
#include <gtest/gtest.h>

using namespace qorvi;
using namespace qorvi::app_core::request;
using qorvi::sim::HttpReply;
using qorvi::sim::Service;

namespace {

class RequestTest : public sim::SimulatorFixture {
protected:
  void SetUp() override {
    SimulatorFixture::SetUp();
    NetworkEngine::setTrustedCaCertificates({sim->caCertificate()});
  }
  void TearDown() override {
    NetworkEngine::setTrustedCaCertificates({});
    SimulatorFixture::TearDown();
  }

  RequestConfig config(Service service = Service::api) const {
    RequestConfig c;
    c.baseUrl = sim->baseUrl(service);
    return c;
  }

  static HttpResult call(Request& request, const QString& path, CallOptions options = {}) {
    return async::blockingWait(request.request(path, std::move(options)));
  }
};

TEST_F(RequestTest, StampsIdAgentMethodAndSendsTheCleanedBodyBytes) {
  sim->route("/echo", [](const sim::RecordedRequest&) { return HttpReply::success(); });
  Request request(config());

  CallOptions options;
  options.method = QStringLiteral("post");
  options.body = Json::parse(R"({"a": null, "b": {"c": null, "d": 1}, "e": [null], "f": 100.0, "g": "港股"})");
  options.headers.set("user-agent", "abc");
  const HttpResult result = call(request, QStringLiteral("/echo"), options);
  ASSERT_TRUE(result) << result.error().toString().toStdString();

  const auto seen = sim->requests("/echo");
  ASSERT_EQ(seen.size(), 1);
  const QByteArray id = seen[0].header("X-Request-Id");
  EXPECT_TRUE(QRegularExpression("^[0-9a-f]{32}$").match(QString::fromLatin1(id)).hasMatch()) << id.toStdString();
  EXPECT_EQ(seen[0].header("user-agent"), "abc RequestId:" + id);
  EXPECT_EQ(seen[0].method, "POST");
  // The body goes out as its builder made it: null members, nested ones too, byte for byte.
  EXPECT_EQ(seen[0].body, QByteArray(R"({"a":null,"b":{"c":null,"d":1},"e":[null],"f":100.0,"g":"港股"})"));
  // The chain sees the very bytes that went out.
  EXPECT_EQ(result->requestOptions.bodyBytes, seen[0].body);

  // Without a caller's agent the text starts with the blank.
  CallOptions get;
  get.method = QStringLiteral("get");
  const HttpResult got = call(request, QStringLiteral("/echo"), get);
  ASSERT_TRUE(got);
  EXPECT_EQ(*got->requestOptions.headers.value("user-agent"),
            " RequestId:" + *got->requestOptions.headers.value("X-Request-Id"));
  const auto second = sim->requests("/echo").last();
  EXPECT_EQ(second.method, "GET");
  // The wire drops the leading blank (optional white space); the options keep it.
  EXPECT_EQ(second.header("user-agent"), "RequestId:" + second.header("X-Request-Id"));
  EXPECT_NE(second.header("X-Request-Id"), id);
}

TEST_F(RequestTest, ReceiveTimeOutIsInMilliseconds) {
  // The answer comes far later than the time-out, so a loaded machine still
  // tells a 300 ms time-out from waiting for the answer.
  sim->enqueue("/slow", HttpReply::success().after(8000));
  RequestConfig c = config();
  c.receiveTimeoutMs = 300;
  Request request(c);
  QElapsedTimer elapsed;
  elapsed.start();
  const HttpResult result = call(request, QStringLiteral("/slow"));
  ASSERT_FALSE(result);
  EXPECT_EQ(result.error().kind, HttpErrorKind::receiveTimeout);
  EXPECT_EQ(result.error().delivery, Delivery::unknown);
  EXPECT_LT(elapsed.elapsed(), 6000);
}

TEST_F(RequestTest, FailuresSayWhetherTheRequestCouldHaveReachedTheServer) {
  // A port nobody listens on.
  QTcpServer probe;
  ASSERT_TRUE(probe.listen(QHostAddress::LocalHost));
  const quint16 closedPort = probe.serverPort();
  probe.close();
  RequestConfig closed;
  closed.baseUrl = QUrl(QStringLiteral("https://127.0.0.1:%1").arg(closedPort));
  Request toClosed(closed);
  const HttpResult refused = call(toClosed, QStringLiteral("/x"));
  ASSERT_FALSE(refused);
  EXPECT_EQ(refused.error().kind, HttpErrorKind::connectionError);
  EXPECT_EQ(refused.error().delivery, Delivery::notSent);

  // Without the test CA the peer is not trusted: nothing reaches the handler.
  NetworkEngine::setTrustedCaCertificates({});
  Request untrusted(config());
  const HttpResult bad = call(untrusted, QStringLiteral("/untrusted"));
  ASSERT_FALSE(bad);
  EXPECT_EQ(bad.error().kind, HttpErrorKind::badCertificate);
  EXPECT_EQ(bad.error().delivery, Delivery::notSent);
  EXPECT_EQ(sim->hits("/untrusted"), 0);
  NetworkEngine::setTrustedCaCertificates({sim->caCertificate()});

  struct Row {
    HttpReply reply;
    Delivery delivery;
    int status;
  };
  const std::vector<Row> rows = {
      {HttpReply::raw(500, "oops"), Delivery::answered, 500},
      {HttpReply::raw(502, "bad gateway"), Delivery::unknown, 502},
      {HttpReply::raw(504, "gateway timeout"), Delivery::unknown, 504},
      {HttpReply::raw(404, "none"), Delivery::answered, 404},
  };
  Request request(config());
  for (const auto& row : rows) {
    sim->enqueue("/status", row.reply);
    const HttpResult result = call(request, QStringLiteral("/status"));
    ASSERT_FALSE(result) << row.status;
    EXPECT_EQ(result.error().kind, HttpErrorKind::badResponse) << row.status;
    EXPECT_EQ(result.error().delivery, row.delivery) << row.status;
    ASSERT_TRUE(result.error().response) << row.status;
    EXPECT_EQ(result.error().response->statusCode, row.status);
  }
}

TEST_F(RequestTest, APostLostOnAReusedConnectionIsNotSentAgain) {
  sim->route("/idem", [](const sim::RecordedRequest&) { return HttpReply::success(); });
  sim->route("/account/newOrder/v3", [](const sim::RecordedRequest&) { return HttpReply::success(); });
  Request request(config());
  CallOptions get;
  get.method = QStringLiteral("GET");
  ASSERT_TRUE(call(request, QStringLiteral("/idem"), get));  // leaves a kept-alive connection

  sim->enqueue("/account/newOrder/v3", HttpReply::drop());  // read, then the connection drops
  CallOptions post;
  post.body = Json{{"qty", 100}};
  const HttpResult result = call(request, QStringLiteral("/account/newOrder/v3"), post);
  ASSERT_FALSE(result);
  EXPECT_EQ(result.error().delivery, Delivery::unknown);
  EXPECT_EQ(sim->hits("/account/newOrder/v3"), 1);
}

// A body over the client's limit fails the call before it is parsed: at the
// declared length when there is one, else once the bytes pass the limit.
TEST_F(RequestTest, AnAnswerOverTheBodyLimitFailsUnparsed) {
  constexpr qint64 kLimit = 4 * 1024 * 1024;
  QByteArray items = "[";
  while (items.size() < 30 * 1024 * 1024) items += R"({"id":12345,"title":"港股收市"},)";
  items.back() = ']';
  QByteArray piece(1024 * 1024, ' ');
  sim->route("/declared", [&](const sim::RecordedRequest&) { return HttpReply::raw(200, items, "application/json"); });
  sim->route("/streamed", [&](const sim::RecordedRequest&) {
    QList<sim::StreamChunk> chunks;
    for (int i = 0; i < 6; ++i) chunks.append({piece, 0});
    HttpReply r = HttpReply::eventStream(chunks);
    r.headers = {{"Content-Type", "application/json"}};
    return r;
  });
  const QByteArray atLimit = "\"" + QByteArray(kLimit - 2, 'x') + "\"";
  sim->route("/fits", [&](const sim::RecordedRequest&) { return HttpReply::raw(200, atLimit, "application/json"); });

  RequestConfig c = config();
  c.maxBodyBytes = kLimit;
  Request request(c);
  for (const char* path : {"/declared", "/streamed"}) {
    SCOPED_TRACE(path);
    const HttpResult result = call(request, QString::fromLatin1(path));
    ASSERT_FALSE(result);
    EXPECT_EQ(result.error().kind, HttpErrorKind::unknown);
    EXPECT_EQ(result.error().delivery, Delivery::answered);
    EXPECT_FALSE(result.error().response) << "nothing of the body is kept";
    EXPECT_TRUE(result.error().message.contains(QStringLiteral("refused"))) << result.error().message.toStdString();
  }
  const HttpResult fits = call(request, QStringLiteral("/fits"));
  ASSERT_TRUE(fits) << fits.error().toString().toStdString();
  EXPECT_EQ(fits.value().rawBody.size(), kLimit);
  // One call may lift its client's limit.
  CallOptions lifted;
  lifted.maxBodyBytes = 0;
  EXPECT_TRUE(call(request, QStringLiteral("/streamed"), lifted));
  // A large answer the server writes as its socket drains arrives whole.
  QByteArray large = "\"";
  for (int i = 0; large.size() < 9 * 1024 * 1024; ++i) large += QByteArray::number(i) + ',';
  large += '"';
  sim->route("/large", [&](const sim::RecordedRequest&) { return HttpReply::raw(200, large, "application/json"); });
  const HttpResult whole = call(request, QStringLiteral("/large"), lifted);
  ASSERT_TRUE(whole) << whole.error().toString().toStdString();
  EXPECT_EQ(whole.value().rawBody, large);
}

TEST_F(RequestTest, PathsThatLeaveTheOriginAreRefusedBeforeSending) {
  sim->route("/here", [](const sim::RecordedRequest&) { return HttpReply::success(); });
  sim->route("/there", [](const sim::RecordedRequest&) { return HttpReply::success(); });
  Request request(config(Service::api));
  const QUrl other = sim->baseUrl(Service::trade);
  const QUrl self = sim->baseUrl(Service::api);

  for (const QString& path : {other.toString() + QStringLiteral("/there"), QStringLiteral("//") + other.authority() + QStringLiteral("/there")}) {
    const HttpResult result = call(request, path);
    ASSERT_FALSE(result) << path.toStdString();
    EXPECT_EQ(result.error().delivery, Delivery::notSent);
  }
  EXPECT_EQ(sim->hits("/there"), 0);

  // The same origin written out is fine.
  EXPECT_TRUE(call(request, self.toString() + QStringLiteral("/here")));
  EXPECT_TRUE(call(request, QStringLiteral("//") + self.authority() + QStringLiteral("/here")));
  EXPECT_EQ(sim->hits("/here"), 2);
}

TEST_F(RequestTest, CallerHeadersThatWouldStartAnotherHeaderAreRefusedUnsent) {
  sim->route("/h", [](const sim::RecordedRequest&) { return HttpReply::success(); });
  Request request(config());
  const struct {
    QByteArray name;
    QByteArray value;
  } refused[] = {
      {"X-Note", "a\r\nUser-Session: x"},
      {"X-Note", "a\nUser-Session: x"},
      {"X-Note", "a\rb"},
      {"X-Note", QByteArray("a\0b", 3)},
      {"X-Note\r\nUser-Session", "x"},
      {"User-Session: x\r\nX-Note", "y"},
      {"X-Note:", "x"},
  };
  for (const auto& c : refused) {
    CallOptions options;
    options.method = QStringLiteral("POST");
    options.headers.set(c.name, c.value);
    const HttpResult result = call(request, QStringLiteral("/h"), options);
    ASSERT_FALSE(result) << c.name.toStdString();
    EXPECT_EQ(result.error().delivery, Delivery::notSent) << c.name.toStdString();
  }
  EXPECT_EQ(sim->hits("/h"), 0);
  // A plain header still goes out as given.
  CallOptions plain;
  plain.headers.set("X-Note", "a: b");
  ASSERT_TRUE(call(request, QStringLiteral("/h"), plain));
  EXPECT_EQ(sim->requests("/h").first().header("X-Note"), "a: b");
  EXPECT_FALSE(sim->requests("/h").first().hasHeader("User-Session"));
}

TEST_F(RequestTest, RedirectsAreNotFollowedToAnotherOrigin) {
  sim->route("/there", [](const sim::RecordedRequest&) { return HttpReply::success(); });
  QUrl target = sim->baseUrl(Service::trade);
  target.setPath(QStringLiteral("/there"));
  sim->enqueue("/moved", HttpReply::raw(302).withHeader("Location", target.toEncoded()));
  Request request(config());
  const HttpResult result = call(request, QStringLiteral("/moved"));
  ASSERT_FALSE(result);
  EXPECT_EQ(result.error().kind, HttpErrorKind::badResponse);
  EXPECT_EQ(sim->hits("/there"), 0);
}

TEST_F(RequestTest, CancellingEndsTheCallAsCancelled) {
  sim->enqueue("/slow", HttpReply::success().after(3000));
  Request request(config());
  CallOptions options;
  options.cancelToken = CancelToken::create();
  auto token = options.cancelToken;
  QTimer::singleShot(200, [token]() mutable { token.cancel(QStringLiteral("bye")); });
  QElapsedTimer elapsed;
  elapsed.start();
  const HttpResult result = call(request, QStringLiteral("/slow"), options);
  ASSERT_FALSE(result);
  EXPECT_EQ(result.error().kind, HttpErrorKind::cancel);
  EXPECT_LT(elapsed.elapsed(), 2000);

  // Cancelled before it starts: nothing is sent.
  CallOptions early;
  early.cancelToken = CancelToken::create();
  early.cancelToken.cancel();
  const HttpResult none = call(request, QStringLiteral("/never"), early);
  ASSERT_FALSE(none);
  EXPECT_EQ(none.error().delivery, Delivery::notSent);
  EXPECT_EQ(sim->hits("/never"), 0);
}

TEST_F(RequestTest, ShutdownDropsRequestsOnTheWireAndALaterRequestGetsAFreshManager) {
  sim->enqueue("/slow", HttpReply::success().after(3000));
  Request request(config());
  auto resumed = std::make_shared<bool>(false);
  async::spawn([](Request& r, std::shared_ptr<bool> flag) -> QCoro::Task<void> {
    (void)co_await r.request(QStringLiteral("/slow"));
    *flag = true;
  }(request, resumed));
  ASSERT_TRUE(test::waitUntil([&] { return sim->hits("/slow") == 1; }));

  // The manager (and with it its HTTP thread) is gone when shutdown returns;
  // the waiter is not resumed, even after the answer would have come.
  QPointer<QNetworkAccessManager> before(&NetworkEngine::manager());
  NetworkEngine::shutdown();
  EXPECT_TRUE(before.isNull());
  NetworkEngine::shutdown();  // a second call finds nothing to do
  test::drainEvents(50);
  EXPECT_FALSE(*resumed);

  sim->enqueue("/after", HttpReply::success(Json{{"ok", true}}));
  const HttpResult later = call(request, QStringLiteral("/after"));
  EXPECT_TRUE(later) << later.error().message.toStdString();
}

}  // namespace
