#include "app/core/utils/request/broker_request.h"

#include "app/config/deployment_settings.h"
#include "app/config/settings.h"
#include "app_core/request/network_engine.h"
#include "async/blocking_wait.h"
#include "clock/fake_clock.h"
#include "error_guard/error_guard.h"
#include "simulator/simulator_fixture.h"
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
    hooks.showNetworkToast = [this](const QString& m, const std::optional<QString>& c, const QString& p) {
      toasts.push_back({m, c, p});
    };
    BrokerRequestHooks::install(hooks);
    RequestManager::reset();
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
       Delivery::answered, QStringLiteral("请求失败，错误码：204")},
      {"500", HttpReply::raw(500, "boom"), false, ErrorType::network, std::nullopt, QStringLiteral("服务器异常"),
       Delivery::answered, QStringLiteral("服务器异常")},
      {"502", HttpReply::raw(502, "bad gateway"), false, ErrorType::network, std::nullopt, QStringLiteral("网关错误"),
       Delivery::unknown, QStringLiteral("网关错误")},
      {"504", HttpReply::raw(504, "gateway timeout"), false, ErrorType::network, std::nullopt,
       QStringLiteral("网关超时"), Delivery::unknown, QStringLiteral("网关超时")},
      {"not JSON", HttpReply::malformed(), false, ErrorType::parser, std::nullopt, QStringLiteral("响应数据解析异常"),
       Delivery::answered, QStringLiteral("响应数据解析异常")},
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
  EXPECT_FALSE(seen.hasHeader("User-Session"));
  EXPECT_FALSE(seen.hasHeader("X-Sign"));
  EXPECT_FALSE(seen.hasHeader("X-Timestamp"));
  EXPECT_NE(seen.header("Host"), "evil.example");
  EXPECT_EQ(seen.header("X-Custom"), "kept");
  EXPECT_EQ(BrokerRequest::withoutInternalKeys(*options.extra), (Json{{"needUserSession", true}}));
  EXPECT_TRUE(BrokerRequest::userSessionConfirmed());
}

}  // namespace
