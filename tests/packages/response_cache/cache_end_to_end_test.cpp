// The response cache in real requests against the simulated broker over TLS:
// which calls reach the broker, and where each answer came from.
#include "app_core/request/network_engine.h"
#include "app_core/request/request.h"
#include "async/blocking_wait.h"
#include "response_cache/dio_cache_manager.h"
#include "simulator/simulator_fixture.h"

#include <QTcpServer>
#include <gtest/gtest.h>

using namespace qorvi;
using namespace qorvi::app_core::request;
using namespace qorvi::response_cache;

namespace {

class CacheEndToEnd : public sim::SimulatorFixture {
protected:
  void SetUp() override {
    SimulatorFixture::SetUp();
    NetworkEngine::setTrustedCaCertificates({sim->caCertificate()});
    DioCacheManager::shared().clear();
  }
  void TearDown() override {
    DioCacheManager::shared().clear();
    NetworkEngine::setTrustedCaCertificates({});
    SimulatorFixture::TearDown();
  }

  // A client with the engine's cache chain, as the broker clients have it.
  std::unique_ptr<Request> client(QUrl baseUrl = {}) const {
    RequestConfig config;
    config.baseUrl = baseUrl.isEmpty() ? sim->baseUrl(sim::Service::api) : baseUrl;
    return std::make_unique<Request>(
        config, [](Request&) { return std::vector<InterceptorPtr>{DioCacheManager::shared().interceptor()}; });
  }

  static CallOptions options(const char* method, CacheStrategyPtr strategy = nullptr, std::optional<Json> body = {},
                             QByteArray identity = "uid-1|A-1") {
    CallOptions o;
    o.method = QString::fromLatin1(method);
    o.body = std::move(body);
    o.extra = CacheStrategy::intoExtra(Json::object(), strategy).value();
    o.internals.identity = std::move(identity);
    return o;
  }

  static HttpResult call(Request& request, const QString& path, CallOptions o) {
    return async::blockingWait(request.request(path, std::move(o)));
  }

  static QString sourceOf(const HttpResult& result) {
    return json::qstr(result->requestOptions.extra.value("qorv_dio_data_from_flag", Json()));
  }
  static Json resultOf(const HttpResult& result) { return (*result->data).value("result", Json()); }

  const QString echo = QString::fromLatin1(sim::kEchoPath);
};

TEST_F(CacheEndToEnd, RepeatedCallsReachTheBrokerOnlyWhenTheyMust) {
  auto app = client();
  // A read the application client names 2 s for, twice within 2 s.
  const HttpResult first = call(*app, echo, options("GET", CacheStrategy::expires(2)));
  const HttpResult second = call(*app, echo, options("GET", CacheStrategy::expires(2)));
  ASSERT_TRUE(first && second) << (first ? second : first).error().toString().toStdString();
  EXPECT_EQ(sim->hits(echo), 1);
  EXPECT_EQ(sourceOf(second), "cache");

  // A POST naming no rule, twice: both reach the broker.
  const HttpResult post1 = call(*app, echo, options("POST", nullptr, Json{{"a", 1}}));
  const HttpResult post2 = call(*app, echo, options("POST", nullptr, Json{{"a", 1}}));
  ASSERT_TRUE(post1 && post2);
  EXPECT_EQ(sim->hits(echo), 3);
  EXPECT_NE(resultOf(post1)["hit"], resultOf(post2)["hit"]);

  // A POST whose caller opts in with expires(2): once.
  const HttpResult opted1 = call(*app, echo, options("POST", CacheStrategy::expires(2), Json{{"b", 1}}));
  const HttpResult opted2 = call(*app, echo, options("POST", CacheStrategy::expires(2), Json{{"b", 1}}));
  ASSERT_TRUE(opted1 && opted2);
  EXPECT_EQ(sim->hits(echo), 4);
  EXPECT_EQ(sourceOf(opted2), "cache");
}

TEST_F(CacheEndToEnd, ConcurrentIdenticalOrdersAreEachSent) {
  auto trade = client();
  const QString path = QString::fromLatin1(sim::kNewOrderPath);
  const Json order = {{"symbol", "00700.HK"}, {"qty", 100}, {"price", "320.2"}};
  QCoro::Task<HttpResult> a = trade->request(path, options("POST", nullptr, order));
  QCoro::Task<HttpResult> b = trade->request(path, options("POST", nullptr, order));
  const HttpResult first = async::blockingWait(std::move(a));
  const HttpResult second = async::blockingWait(std::move(b));
  ASSERT_TRUE(first && second);
  EXPECT_EQ(sim->hits(path), 2);
  EXPECT_NE(resultOf(first)["orderId"], resultOf(second)["orderId"]);
  EXPECT_NE(sourceOf(first), "repeat");
  EXPECT_NE(sourceOf(second), "repeat");
}

TEST_F(CacheEndToEnd, ConcurrentOptedInReadsShareOneCall) {
  auto app = client();
  std::vector<QCoro::Task<HttpResult>> tasks;
  for (int i = 0; i < 3; ++i) {
    CallOptions o = options("GET", CacheStrategy::expires(2));
    o.extra["caller"] = i;
    tasks.push_back(app->request(echo, std::move(o)));
  }
  std::vector<HttpResult> results;
  for (auto& task : tasks) {
    results.push_back(async::blockingWait(std::move(task)));
  }
  EXPECT_EQ(sim->hits(echo), 1);
  for (int i = 0; i < 3; ++i) {
    const HttpResult& r = results[std::size_t(i)];
    ASSERT_TRUE(r) << r.error().toString().toStdString();
    EXPECT_EQ(sourceOf(r), i == 0 ? "remote" : "repeat");
    EXPECT_EQ(r->requestOptions.extra["caller"], i) << "each with its own options";
  }

  // When the call sent fails to connect, every twin fails that way.
  QTcpServer probe;
  ASSERT_TRUE(probe.listen(QHostAddress::LocalHost));
  const quint16 closedPort = probe.serverPort();
  probe.close();
  auto closed = client(QUrl(QStringLiteral("https://127.0.0.1:%1").arg(closedPort)));
  std::vector<QCoro::Task<HttpResult>> failing;
  for (int i = 0; i < 3; ++i) {
    failing.push_back(closed->request(echo, options("GET", CacheStrategy::expires(2))));
  }
  for (auto& task : failing) {
    const HttpResult r = async::blockingWait(std::move(task));
    ASSERT_FALSE(r);
    EXPECT_EQ(r.error().kind, HttpErrorKind::connectionError);
  }
}

TEST_F(CacheEndToEnd, AnotherIdentityOrAClearedCacheAsksAgain) {
  auto app = client();
  ASSERT_TRUE(call(*app, echo, options("GET", CacheStrategy::expires(60))));
  ASSERT_TRUE(call(*app, echo, options("GET", CacheStrategy::expires(60), {}, "uid-1|A-2")));
  EXPECT_EQ(sim->hits(echo), 2) << "another account";
  DioCacheManager::shared().clear();
  const HttpResult again = call(*app, echo, options("GET", CacheStrategy::expires(60)));
  ASSERT_TRUE(again);
  EXPECT_EQ(sim->hits(echo), 3) << "after a change of user, account or session";
  EXPECT_EQ(sourceOf(again), "remote");
}

TEST_F(CacheEndToEnd, ACallerSuppliedKeyIsIgnored) {
  auto app = client();
  const HttpResult a = call(*app, echo + QStringLiteral("?n=a"), options("GET", CacheStrategy::expires(60)));
  ASSERT_TRUE(a);
  CallOptions forged = options("GET", CacheStrategy::expires(60));
  forged.extra["dio_cache_request_value_key"] = json::str(*a->requestOptions.internals.cacheKey);
  const HttpResult b = call(*app, echo + QStringLiteral("?n=b"), forged);
  ASSERT_TRUE(b);
  EXPECT_EQ(sim->hits(echo), 2);
  EXPECT_EQ(resultOf(b)["query"]["n"], "b");
}

TEST_F(CacheEndToEnd, TheHundredAndFirstKeyEvictsTheLeastRecentlyUsed) {
  auto app = client();
  const auto get = [&](int n) {
    CallOptions o = options("GET", CacheStrategy::expires(600));
    o.queryParameters = Json{{"n", n}};
    const HttpResult r = call(*app, echo, std::move(o));
    EXPECT_TRUE(r);
    return r ? sourceOf(r) : QString();
  };
  for (int n = 0; n < 100; ++n) {
    get(n);
  }
  ASSERT_EQ(sim->hits(echo), 100);
  EXPECT_EQ(get(0), "cache");   // now the most recently used
  EXPECT_EQ(get(100), "remote");  // the 101st key
  EXPECT_EQ(get(0), "cache");
  EXPECT_EQ(get(1), "remote") << "the least recently used was dropped";
  EXPECT_EQ(sim->hits(echo), 102);
}

}  // namespace
