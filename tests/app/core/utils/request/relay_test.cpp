// Broker requests of a sub-window: the main window runs in this process over
// the launcher's multi-window plug-in; the sub-window is a real
// `qorvi multi_window` child running the scripted "relay_probe" window.
#include "app/core/utils/request/request_window_method.h"

#include "app/config/deployment_settings.h"
#include "app/core/utils/request/broker_request.h"
#include "app/core/window/main_engine_fixture.h"
#include "app_core/request/network_engine.h"
#include "clock/fake_clock.h"
#include "error_guard/error_guard.h"
#include "simulator/simulator.h"
#include "request_test_support.h"
#include "simulated_broker.h"
#include "support/test_support.h"

#include <QTest>
#include <gtest/gtest.h>

namespace {

using namespace qorvi;
using namespace qorvi::window;
using qorvi::sim::HttpReply;
using qorvi::sim::Service;
using qorvi::window::wtest::await;

constexpr int kStartTimeoutMs = 60000;

class RelayTest : public testing::Test {
protected:
  static void SetUpTestSuite() {
    qputenv("QORVI_APP_LIBRARY", qorvi::test::builtFile(QStringLiteral(QORVI_RELAY_PROBE_LIBRARY)).toUtf8());
    wtest::MainEngine::instance(qorvi::test::builtFile(QStringLiteral(QORVI_BINARY)));
    core::RequestInMain::registerGroup();
  }

  void SetUp() override {
    sim = std::make_unique<sim::Simulator>();
    ASSERT_TRUE(sim->start());
    core::rtest::useSimulatedBroker(*sim);
    core::BrokerRequestHooks hooks;
    headerStep.into(hooks);
    core::BrokerRequestHooks::install(hooks);
    if (window == 0) {
      WindowManager& manager = WindowManager::instance();
      window = await(manager.createWindow(Json{{"type", "relay_probe"}}, WindowOptions{}));
      ASSERT_TRUE(qorvi::test::waitUntil([&] { return manager.readySubWindowIds().contains(window); }, kStartTimeoutMs));
    }
  }

  void TearDown() override {
    core::rtest::leaveSimulatedBroker();
    sim.reset();
  }

  static void TearDownTestSuite() { await(WindowManager::closeAllSubWindow()); }

  Json relay(const char* name, Json data) {
    return await(WindowManager::instance().invokeMethod(WMethod{QString::fromLatin1(name), QStringLiteral("relay"),
                                                                std::move(data)},
                                                        window));
  }

  core::rtest::ScriptedHeaderStep headerStep;
  std::unique_ptr<sim::Simulator> sim;
  static inline qint64 window = 0;
};

TEST_F(RelayTest, GetsAndPostsAreSentByTheMainWindow) {
  sim->route("/item", [](const sim::RecordedRequest&) { return HttpReply::success(Json{{"name", "腾讯"}}); });
  const Json got = relay("get", Json{{"path", "/item"}, {"params", {{"id", 1}}}});
  EXPECT_EQ(got["ok"], true) << got.dump();
  EXPECT_EQ(got["value"], (Json{{"name", "腾讯"}}));
  ASSERT_EQ(sim->hits("/item"), 1);
  const auto seen = sim->requests("/item").first();
  EXPECT_EQ(seen.method, "GET");
  EXPECT_EQ(seen.query.queryItemValue("id"), "1");

  // A post without a body travels with "data": null and is sent without one.
  const Json posted =
      relay("post", Json{{"path", "/item"},
                         {"customHeader",
                          {{"User-Session", "forged"}, {"Host", "evil.example"}, {"Trade-Session", "TS-held-by-nobody"}}}});
  EXPECT_EQ(posted["ok"], true) << posted.dump();
  const auto second = sim->requests("/item").last();
  EXPECT_EQ(second.method, "POST");
  EXPECT_TRUE(second.body.isEmpty());
  EXPECT_FALSE(second.hasHeader("User-Session"));
  EXPECT_NE(second.header("Host"), "evil.example");
  for (const auto& [name, value] : second.headers) {
    EXPECT_NE(value, "TS-held-by-nobody") << name.toStdString();
  }
  EXPECT_EQ(core::RequestInMain::message(QStringLiteral("/item"), std::nullopt, std::nullopt, std::nullopt,
                                         std::nullopt, false, QStringLiteral("post"), std::nullopt),
            Json::parse(R"({"path": "/item", "method": "post", "data": null, "isTradeRequest": false})"));
}

TEST_F(RelayTest, NoAnswerHandsTheSubWindowACredential) {
  const std::string placeholder = QString(QChar(0x2022)).toStdString();
  sim->route("/issues", [placeholder](const sim::RecordedRequest&) {
    return HttpReply::success(Json{{"accountNo", "A1"},
                                   {"tradeSession", "TS-issued"},
                                   {"userSession", placeholder},
                                   {"list", Json::array({Json{{"secretKey", "K-issued"}, {"token", "J-issued"}}})},
                                   {"inner", {{"openSession", "OS-issued"}, {"tradePrivateKey", "P-issued"}}}});
  });
  const Json got = relay("get", Json{{"path", "/issues"}});
  ASSERT_EQ(got["ok"], true) << got.dump();
  const std::string text = got.dump();
  for (const char* issued : {"TS-issued", "K-issued", "J-issued", "OS-issued", "P-issued"}) {
    EXPECT_EQ(text.find(issued), std::string::npos) << issued;
  }
  EXPECT_EQ(got["value"]["accountNo"], "A1");
  EXPECT_EQ(got["value"]["userSession"], placeholder) << "a placeholder is no credential";
}

TEST_F(RelayTest, FailuresReachTheSubWindowWithTheirDelivery) {
  sim->enqueue("/boom", HttpReply::raw(500, "boom"));
  const Json failed = relay("post", Json{{"path", "/boom"}});
  EXPECT_EQ(failed["ok"], false);
  EXPECT_EQ(failed["error"]["type"], "ErrorType.unknown");
  // A status in place of the broker's envelope: the broker may have acted.
  EXPECT_EQ(failed["delivery"], "unknown");

  // Another origin, written out or as "//host": refused before sending.
  sim->route(Service::foreign, "/foreign", [](const sim::RecordedRequest&) { return HttpReply::success(); });
  QUrl foreign = sim->baseUrl(Service::foreign);
  foreign.setPath(QStringLiteral("/foreign"));
  for (const QString& path : {foreign.toString(), QStringLiteral("//") + foreign.authority() + QStringLiteral("/foreign")}) {
    const Json refused = relay("post", Json{{"path", path.toStdString()}});
    EXPECT_EQ(refused["ok"], false);
    EXPECT_EQ(refused["delivery"], "notSent");
  }
  EXPECT_EQ(sim->hits("/foreign"), 0);

  // The main side refuses a message without a path.
  EXPECT_THROW(await(core::RequestInMain().onCall(1, QStringLiteral("request"), Json(R"({"method": "post"})"))),
               std::runtime_error);
}

TEST_F(RelayTest, ACredentialIssuingPathFromAChildIsRefusedUnsent) {
  // Trade sign-in, binding and the first-login change issue or change trading
  // credentials: only the main window's own dialog sends them.
  for (const char* path : {"/account/signIn/v2", "/account/bind/v2", "/account/changePwdFirstLogin",
                           "/account/signIn/v2/", "/account/signIn/v2?x=1", "/ACCOUNT/bind/v2"}) {
    SCOPED_TRACE(path);
    const Json refused = relay("post", Json{{"path", path}, {"data", {{"accountNo", "A1"}, {"password", "x"}}}});
    EXPECT_EQ(refused["ok"], false);
    EXPECT_EQ(refused["delivery"], "notSent");
  }
  EXPECT_EQ(sim->hits("/account/signIn/v2"), 0);
  EXPECT_EQ(sim->hits("/account/bind/v2"), 0);
  EXPECT_EQ(sim->hits("/account/changePwdFirstLogin"), 0);
}

TEST_F(RelayTest, APostDroppedAfterReadingIsNotSentAgainAndIsUnknown) {
  sim->route("/idem", [](const sim::RecordedRequest&) { return HttpReply::success(); });
  sim->route("/account/newOrder/v3", [](const sim::RecordedRequest&) { return HttpReply::success(); });
  EXPECT_EQ(relay("get", Json{{"path", "/idem"}})["ok"], true);  // a kept-alive connection
  sim->enqueue("/account/newOrder/v3", HttpReply::drop());
  const Json lost = relay("post", Json{{"path", "/account/newOrder/v3"}, {"data", {{"qty", 100}}}});
  EXPECT_EQ(lost["ok"], false);
  EXPECT_EQ(lost["delivery"], "unknown");
  EXPECT_EQ(sim->hits("/account/newOrder/v3"), 1);
}

TEST_F(RelayTest, RelayedOrdersAreNeverMergedWhateverTheirCallerNames) {
  const QString order = QString::fromLatin1(sim::kNewOrderPath);
  const Json asks[] = {
      Json{{"path", order.toStdString()}, {"isTradeRequest", true}, {"mergeTwins", true}},
      Json{{"path", order.toStdString()}, {"isTradeRequest", true}, {"extra", {{"dio_cache_request_duplicate_flag", true}}}},
  };
  for (Json ask : asks) {
    ask["data"] = Json{{"accountNo", "A1"}, {"qty", 100}};
    const int before = sim->hits(order);
    auto first = WindowManager::instance().invokeMethod(WMethod{QStringLiteral("post"), QStringLiteral("relay"), ask}, window);
    auto second = WindowManager::instance().invokeMethod(WMethod{QStringLiteral("post"), QStringLiteral("relay"), ask}, window);
    const Json a = await(std::move(first));
    const Json b = await(std::move(second));
    ASSERT_EQ(a["ok"], true) << a.dump();
    ASSERT_EQ(b["ok"], true) << b.dump();
    EXPECT_EQ(sim->hits(order) - before, 2) << ask.dump();
    EXPECT_NE(a["value"]["orderId"], b["value"]["orderId"]) << ask.dump();
  }
}

TEST_F(RelayTest, AMainWindowTimeOutAfterSendingIsUnknownInTheSubWindow) {
  clock::FakeClock fake;
  clock::ScopedDefaultClock scoped(fake);
  core::RequestManager::reset();
  sim->enqueue("/silent", HttpReply::silent());
  std::optional<Json> answer;
  auto run = [&]() -> QCoro::Task<void> {
    QCoro::Task<Json> asked = WindowManager::instance().invokeMethod(
        WMethod{QStringLiteral("post"), QStringLiteral("relay"), Json{{"path", "/silent"}}}, window);
    answer = co_await std::move(asked);
  };
  QCoro::Task<void> running = run();
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return sim->hits("/silent") == 1; }));
  QTest::qWait(100);
  fake.advance(std::chrono::milliseconds(30100));
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return answer.has_value(); }));
  EXPECT_EQ((*answer)["ok"], false);
  EXPECT_EQ((*answer)["error"]["type"], "ErrorType.unknown");
  EXPECT_EQ((*answer)["delivery"], "unknown");
}

}  // namespace
