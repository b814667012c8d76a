#include "app/core/utils/request/broker_request.h"

#include "app/core/utils/request/request_window_method.h"
#include "app/core/utils/request/stack_trace_interceptor.h"
#include "app/core/utils/request/trade_post_guard.h"

#include "app/config/deployment_settings.h"
#include "app/config/settings.h"
#include "app_core/request/network_engine.h"
#include "async/blocking_wait.h"
#include "clock/fake_clock.h"
#include "error_guard/error_guard.h"
#include "response_cache/dio_cache_manager.h"
#include "simulator/simulator_fixture.h"
#include "request_test_support.h"
#include "support/test_support.h"

#include <QTcpServer>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using namespace qorvi;
using namespace qorvi::core;
using app_core::request::CancelToken;
using app_core::request::Delivery;
using app_core::request::NetworkEngine;
using qorvi::sim::HttpReply;

namespace {

struct Toast {
  QString message;
  std::optional<QString> code;
  QString path;
};

class BrokerRequestTest : public sim::SimulatorFixture {
protected:
  void SetUp() override {
    SimulatorFixture::SetUp();
    ErrorGuard::instance().setWindowFlag(QStringLiteral("main"));
    pointAt(sim->localSettings());
    NetworkEngine::setTrustedCaCertificates({sim->caCertificate()});
    BrokerRequestHooks hooks;
    headerStep.into(hooks);
    hooks.showNetworkToast = [this](const QString& m, const std::optional<QString>& c, const QString& p) {
      toasts.push_back({m, c, p});
    };
    BrokerRequestHooks::install(hooks);
    RequestManager::reset();
    response_cache::DioCacheManager::shared().clear();
  }
  void TearDown() override {
    BrokerRequestHooks::install({});
    RequestManager::reset();
    NetworkEngine::setTrustedCaCertificates({});
    config::DeploymentSettings::setShared(config::DeploymentSettings::defaults());
    SimulatorFixture::TearDown();
  }

  void pointAt(const Json& settings) {
    auto loaded = config::DeploymentSettings::fromJsonText(json::toBytes(settings), sim->stateDir(), QStringLiteral("sim"));
    ASSERT_TRUE(loaded.errors.isEmpty()) << loaded.errors.join(u'\n').toStdString();
    config::DeploymentSettings::setShared(loaded.settings);
  }

  template <class T = Json>
  Result<T, CError> post(const QString& path, BrokerPostOptions options = {}, BrokerRequest::Formatter<T> f = {}) {
    return async::blockingWait(BrokerRequest::post<T>(path, std::move(options), f), std::chrono::seconds(60));
  }

  rtest::ScriptedHeaderStep headerStep;
  std::vector<Toast> toasts;
};

TEST_F(BrokerRequestTest, AnswersMapToResultsToastsAndDelivery) {
  struct Row {
    const char* name;
    HttpReply reply;
    bool withFormatter;
    std::optional<ErrorType> type;  // nullopt: Success
    std::optional<QString> code;
    std::optional<QString> msg;
    Delivery delivery;
    std::optional<QString> toast;
  };
  const std::vector<Row> rows = {
      {"success", HttpReply::json(Json{{"code", 0}}), false, std::nullopt, {}, {}, Delivery::answered, {}},
      {"biz without message", HttpReply::json(Json{{"code", "123"}, {"msg", nullptr}}), false, ErrorType::biz,
       QStringLiteral("123"), std::nullopt, Delivery::answered, QStringLiteral("服务器错误，状态码：123")},
      {"silent code", HttpReply::failure(QStringLiteral("50110"), QStringLiteral("x")), false, ErrorType::biz,
       QStringLiteral("50110"), QStringLiteral("x"), Delivery::answered, std::nullopt},
      {"204", HttpReply::raw(204), false, ErrorType::network, QStringLiteral("204"), QStringLiteral("请求失败，错误码：204"),
       Delivery::unknown, QStringLiteral("请求失败，错误码：204")},
      {"500", HttpReply::raw(500, "boom"), false, ErrorType::network, std::nullopt, QStringLiteral("服务器异常"),
       Delivery::unknown, QStringLiteral("服务器异常")},
      {"502", HttpReply::raw(502, "bad gateway"), false, ErrorType::network, std::nullopt, QStringLiteral("网关错误"),
       Delivery::unknown, QStringLiteral("网关错误")},
      {"504", HttpReply::raw(504, "gateway timeout"), false, ErrorType::network, std::nullopt,
       QStringLiteral("网关超时"), Delivery::unknown, QStringLiteral("网关超时")},
      {"not JSON", HttpReply::malformed(), false, ErrorType::parser, std::nullopt, QStringLiteral("响应数据解析异常"),
       Delivery::unknown, QStringLiteral("响应数据解析异常")},
      {"list payload with formatter", HttpReply::json(Json{{"code", "0"}, {"result", {1}}}), true, ErrorType::parser,
       std::nullopt, QStringLiteral("数据解析异常"), Delivery::answered, std::nullopt},
      {"dropped after reading", HttpReply::drop(), false, ErrorType::network, std::nullopt,
       QStringLiteral("网络异常，请稍后重试！"), Delivery::unknown, QStringLiteral("网络异常，请稍后重试！")},
  };
  const BrokerRequest::Formatter<Json> formatter = [](const Json& payload) { return payload; };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    toasts.clear();
    const QString path = QStringLiteral("/mapping/") + QString::fromLatin1(row.name).replace(u' ', u'_');
    sim->enqueue(path, row.reply);
    const auto result = post(path, {}, row.withFormatter ? formatter : BrokerRequest::Formatter<Json>{});
    if (!row.type) {
      EXPECT_TRUE(result.isSuccess());
      EXPECT_TRUE(toasts.empty());
      continue;
    }
    ASSERT_TRUE(result.isFailure());
    const CError& e = result.failure();
    EXPECT_EQ(e.type, *row.type);
    EXPECT_EQ(e.code, row.code);
    EXPECT_EQ(e.msg, row.msg);
    EXPECT_EQ(e.delivery, row.delivery);
    EXPECT_EQ(e.isOutcomeUnknown(), row.delivery == Delivery::unknown);
    if (row.toast) {
      ASSERT_EQ(toasts.size(), 1u);
      EXPECT_EQ(toasts[0].message, *row.toast);
      EXPECT_EQ(toasts[0].path, path);
    } else {
      EXPECT_TRUE(toasts.empty());
    }
    // The form web pages read keeps its four keys.
    EXPECT_EQ(e.toJson().size(), 4u);
  }
}

TEST_F(BrokerRequestTest, TransportFailuresBeforeSendingAreNotSent) {
  // Untrusted certificate: nothing reaches the broker.
  NetworkEngine::setTrustedCaCertificates({});
  const auto untrusted = post(QStringLiteral("/account/newOrder/v3"));
  ASSERT_TRUE(untrusted.isFailure());
  EXPECT_EQ(untrusted.failure().delivery, Delivery::notSent);
  EXPECT_EQ(sim->hits("/account/newOrder/v3"), 0);
  NetworkEngine::setTrustedCaCertificates({sim->caCertificate()});

  // A closed port.
  QTcpServer probe;
  ASSERT_TRUE(probe.listen(QHostAddress::LocalHost));
  const quint16 closed = probe.serverPort();
  probe.close();
  Json settings = sim->localSettings();
  for (auto& [name, env] : settings["environments"].items()) {
    env["api"] = "127.0.0.1:" + std::to_string(closed);
  }
  pointAt(settings);
  RequestManager::reset();
  toasts.clear();
  const auto refused = post(QStringLiteral("/x"));
  ASSERT_TRUE(refused.isFailure());
  EXPECT_EQ(refused.failure().type, ErrorType::network);
  EXPECT_EQ(refused.failure().msg, QStringLiteral("网络异常，请稍后重试！"));
  EXPECT_EQ(refused.failure().delivery, Delivery::notSent);
}

TEST_F(BrokerRequestTest, OnlyReadsAreServedAgainOrMergedByDefault) {
  sim->route(sim::kEchoPath, [n = 0](const sim::RecordedRequest&) mutable { return HttpReply::success(Json{{"hit", ++n}}); });
  // A read twice within 2 s: the second answer is the first one's.
  const auto first = async::blockingWait(BrokerRequest::get(QString::fromLatin1(sim::kEchoPath), Json{{"id", 1}}));
  const auto second = async::blockingWait(BrokerRequest::get(QString::fromLatin1(sim::kEchoPath), Json{{"id", 1}}));
  ASSERT_TRUE(first.isSuccess() && second.isSuccess());
  EXPECT_EQ(second.success(), first.success());
  EXPECT_EQ(sim->hits(QString::fromLatin1(sim::kEchoPath)), 1);

  // The same post twice reaches the broker twice.
  BrokerPostOptions options;
  options.data = Json{{"id", 1}};
  ASSERT_TRUE(post(QString::fromLatin1(sim::kEchoPath), options).isSuccess());
  ASSERT_TRUE(post(QString::fromLatin1(sim::kEchoPath), options).isSuccess());
  EXPECT_EQ(sim->hits(QString::fromLatin1(sim::kEchoPath)), 3);

  // Two identical orders at once: two orders, two numbers.
  BrokerPostOptions order;
  order.data = Json{{"accountNo", "A1"}, {"symbol", "00700"}, {"qty", 100}};
  std::vector<Result<Json, CError>> results;
  auto place = [&]() -> QCoro::Task<void> {
    QCoro::Task<Result<Json, CError>> sent = TradeRequest::post(QString::fromLatin1(sim::kNewOrderPath), order);
    results.push_back(co_await std::move(sent));
  };
  auto a = place();
  auto b = place();
  ASSERT_TRUE(test::waitUntil([&] { return results.size() == 2; }, 30000));
  EXPECT_EQ(sim->hits(QString::fromLatin1(sim::kNewOrderPath)), 2);
  ASSERT_TRUE(results[0].isSuccess() && results[1].isSuccess());
  EXPECT_NE(results[0].success()["orderId"], results[1].success()["orderId"]);

  // An order POST is never served from the store, whatever rule it names.
  BrokerPostOptions cached = order;
  cached.cacheStrategy = response_cache::CacheStrategy::expires(60);
  for (int i = 0; i < 2; ++i) {
    QCoro::Task<Result<Json, CError>> sent = TradeRequest::post(QString::fromLatin1(sim::kNewOrderPath), cached);
    ASSERT_TRUE(async::blockingWait(std::move(sent)).isSuccess());
  }
  EXPECT_EQ(sim->hits(QString::fromLatin1(sim::kNewOrderPath)), 4);
}

TEST_F(BrokerRequestTest, NoOrderIsMergedWithATwinWhateverItsCallerNames) {
  // Each order path answers with its own running number.
  const QString shouted = QStringLiteral("/ACCOUNT/NEWORDER/V3/");
  const QString ipo = QStringLiteral("/account/newIPOOrder/v1");
  for (const QString& path : {shouted, ipo}) {
    sim->route(path, [n = 0](const sim::RecordedRequest&) mutable {
      return HttpReply::success(Json{{"orderId", std::to_string(++n)}});
    });
  }
  const QString order = QString::fromLatin1(sim::kNewOrderPath);
  struct Row {
    const char* name;
    QString path;
    bool trade;
    response_cache::CacheStrategyPtr strategy;
    std::optional<Json> extra;
  };
  const Row rows[] = {
      {"merge asked by the rule", order, true, response_cache::CacheStrategy::none(true), std::nullopt},
      {"merge asked by the extra flag", order, true, nullptr, Json{{"dio_cache_request_duplicate_flag", true}}},
      {"caching rule and extra flag", order, true, response_cache::CacheStrategy::expires(60),
       Json{{"dio_cache_request_duplicate_flag", true}}},
      {"upper case and a trailing slash", shouted, true, response_cache::CacheStrategy::none(true), std::nullopt},
      {"a subscription on the application client", ipo, false, response_cache::CacheStrategy::none(true),
       Json{{"dio_cache_request_duplicate_flag", true}}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const int before = sim->hits(row.path);
    BrokerPostOptions options;
    options.data = Json{{"accountNo", "A1"}, {"symbol", "00700"}, {"qty", 100}};
    options.cacheStrategy = row.strategy;
    options.extra = row.extra;
    options.isTradeRequest = row.trade;
    std::vector<Result<Json, CError>> results;
    auto place = [&]() -> QCoro::Task<void> {
      QCoro::Task<Result<Json, CError>> sent = BrokerRequest::post(row.path, options);
      results.push_back(co_await std::move(sent));
    };
    auto a = place();
    auto b = place();
    ASSERT_TRUE(test::waitUntil([&] { return results.size() == 2; }, 30000));
    EXPECT_EQ(sim->hits(row.path) - before, 2);
    ASSERT_TRUE(results[0].isSuccess() && results[1].isSuccess());
    EXPECT_NE(results[0].success()["orderId"], results[1].success()["orderId"]);
  }
}

TEST(OrderPaths, EveryFamilyInAnyCaseWithOrWithoutATrailingSlash) {
  for (const char* path : {"/account/newOrder/v3", "/account/modifyOrder/v1", "/account/cancelOrder/v1",
                           "/account/newSplitOrder/v1", "/fund/fundTradeOrderCancel/v1", "/account/newIPOOrder/v1",
                           "/account/cancelIPOOrder/v1", "/ACCOUNT/NEWORDER/V3/", "/account/newOrder/v4?x=1",
                           "https://trade.example/account/cancelOrder/v1/"}) {
    EXPECT_TRUE(TradePostGuard::isOrderPath(QString::fromLatin1(path))) << path;
  }
  for (const char* path : {"/account/loadOrder/v1", "/account/loadOrderHis/v1", "/fund/getAccountFundTradeOrderList/v1",
                           "/account/order/stocks", "/account/splitAlgo/v1", "/v1/order/latest", "/account/list/v1"}) {
    EXPECT_FALSE(TradePostGuard::isOrderPath(QString::fromLatin1(path))) << path;
  }
}

TEST_F(BrokerRequestTest, ATradeRequestThatNeedsASessionIsCancelledUnsent) {
  BrokerPostOptions options;
  options.extra = Json{{"trade_session_require", true}};
  const auto result = async::blockingWait(TradeRequest::post(QStringLiteral("/trade/needsSession"), options));
  ASSERT_TRUE(result.isFailure());
  EXPECT_EQ(result.failure().type, ErrorType::network);
  EXPECT_EQ(result.failure().msg, QStringLiteral("请求已被取消，请重新请求"));
  EXPECT_EQ(result.failure().delivery, Delivery::notSent);
  EXPECT_EQ(sim->hits("/trade/needsSession"), 0);
  EXPECT_TRUE(toasts.empty());
}

TEST_F(BrokerRequestTest, CancelAndTheThirtySecondDeadline) {
  sim->enqueue("/slow", HttpReply::silent());
  BrokerPostOptions options;
  options.cancelToken = CancelToken::create();
  auto token = options.cancelToken;
  QTimer::singleShot(300, [token]() mutable { token.cancel(); });
  const auto cancelled = post(QStringLiteral("/slow"), options);
  ASSERT_TRUE(cancelled.isFailure());
  EXPECT_EQ(cancelled.failure().type, ErrorType::network);
  EXPECT_EQ(cancelled.failure().msg, QStringLiteral("请求已被取消，请重新请求"));
  EXPECT_FALSE(cancelled.failure().code.has_value());
  EXPECT_TRUE(toasts.empty());

  // The clients' time-outs are 30000 ms on the injectable clock.
  clock::FakeClock fake;
  clock::ScopedDefaultClock scoped(fake);
  RequestManager::reset();
  sim->enqueue("/silent", HttpReply::silent());
  bool done = false;
  Result<Json, CError> result = Failure<CError>{CError{}};
  auto run = [&]() -> QCoro::Task<void> {
    result = co_await BrokerRequest::post(QStringLiteral("/silent"));
    done = true;
  };
  auto task = run();
  ASSERT_TRUE(test::waitUntil([&] { return sim->hits("/silent") == 1; }));
  QTest::qWait(100);
  fake.advance(std::chrono::milliseconds(29900));
  QTest::qWait(50);
  EXPECT_FALSE(done);
  fake.advance(std::chrono::milliseconds(200));
  ASSERT_TRUE(test::waitUntil([&] { return done; }));
  ASSERT_TRUE(result.isFailure());
  EXPECT_EQ(result.failure().code, QStringLiteral("49999"));
  EXPECT_FALSE(result.failure().msg.has_value());
  EXPECT_EQ(result.failure().delivery, Delivery::unknown);
  EXPECT_TRUE(toasts.empty());
}

TEST_F(BrokerRequestTest, CallersCannotChooseReservedHeadersOrInternalKeys) {
  sim->route("/h", [](const sim::RecordedRequest&) { return HttpReply::success(); });
  BrokerPostOptions options;
  options.customHeader = Json{{"User-Session", "forged"}, {"Host", "evil.example"}, {"X-Sign", "forged"},
                              {"X-Timestamp", "1"}, {"Trade-Session", "TS1"}, {"X-Custom", "kept"}};
  options.extra = Json{{"dio_cache_request_value_key", "someone-elses-key"}, {"needUserSession", true}};
  ASSERT_TRUE(post(QStringLiteral("/h"), options).isSuccess());
  const auto seen = sim->requests("/h").first();
  // The header step writes its own values; a caller's never reach the wire.
  EXPECT_NE(seen.header("User-Session"), "forged");
  EXPECT_NE(seen.header("X-Sign"), "forged");
  EXPECT_NE(seen.header("X-Timestamp"), "1");
  EXPECT_NE(seen.header("Host"), "evil.example");
  EXPECT_EQ(seen.header("X-Custom"), "kept");
  EXPECT_EQ(BrokerRequest::withoutInternalKeys(*options.extra), (Json{{"needUserSession", true}}));
  EXPECT_TRUE(BrokerRequest::userSessionConfirmed());
}

// A map body goes out with every member its builder gave it, null ones and
// nested ones included, from the main window and through a sub-window's relay.
TEST_F(BrokerRequestTest, NullMembersGoOutAsTheBuilderWroteThem) {
  sim->route("/nulls", [](const sim::RecordedRequest&) { return HttpReply::success(); });
  const Json body{{"boardCode", nullptr}, {"baseTypes", Json::array({1, nullptr})}, {"inner", {{"a", nullptr}, {"b", 1}}}};
  BrokerPostOptions options;
  options.data = body;
  ASSERT_TRUE(post(QStringLiteral("/nulls"), options).isSuccess());
  const auto seen = sim->requests("/nulls");
  ASSERT_EQ(seen.size(), 1);
  EXPECT_EQ(seen[0].body, QByteArray(R"({"boardCode":null,"baseTypes":[1,null],"inner":{"a":null,"b":1}})"));
  const Json relayed = RequestInMain::message(QStringLiteral("/nulls"), std::nullopt, std::nullopt, body, std::nullopt,
                                              false, QStringLiteral("post"), std::nullopt);
  EXPECT_EQ(json::dump(relayed),
            R"({"path":"/nulls","method":"post","data":{"boardCode":null,"baseTypes":[1,null],"inner":{"a":null,"b":1}},)"
            R"("isTradeRequest":false})");
}

TEST(StackExcerpt, KeepsFramesThreeToTwelveAndNamesThemWhenRead) {
  EXPECT_EQ(parseStackString(QStringLiteral("a#0 x\n#1 y\n#2 z\n")), QString());
  EXPECT_EQ(parseStackString(QStringLiteral("#0 a\n#1 b\n#2 c\n#3 d\n")), QStringLiteral("3 d\n"));
  QString trace;
  for (int i = 0; i < 20; ++i) {
    trace += QStringLiteral("#%1 f%1\n").arg(i);
  }
  QString expected;
  for (int i = 3; i <= 12; ++i) {
    expected += QStringLiteral("%1 f%1\n").arg(i);
  }
  EXPECT_EQ(parseStackString(trace), expected);

  StackTraceInterceptor step;
  const auto passed = async::blockingWait(step.onRequest(app_core::request::RequestOptions{}));
  const auto* next = std::get_if<app_core::request::StepNext<app_core::request::RequestOptions>>(&passed);
  ASSERT_NE(next, nullptr);
  ASSERT_TRUE(next->value.internals.stackFrames);
  EXPECT_FALSE(next->value.internals.stackFrames->empty());
  EXPECT_TRUE(StackTraceInterceptor::stackText(next->value).startsWith(QStringLiteral("3# ")));
}

}  // namespace
