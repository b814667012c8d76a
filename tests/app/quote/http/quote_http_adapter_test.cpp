#include "app/quote/cache/cache_manager.h"
#include "app/quote/http/http_manager.h"
#include "app/quote/http/quote_api.h"
#include "app_core/log/qorv_log.h"
#include "clock/fake_clock.h"
#include "quote_sim_fixture.h"
#include "simulator/quote_routes.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

namespace qorvi::quote::test {
namespace {

using sim::HttpReply;
using sim::Service;

const QString kQuotePath = QStringLiteral("/v3/stock/quote");

QuoteRequest<Json> jsonRequest(const QString& path, std::optional<Json> body = Json::object()) {
  return QuoteRequest<Json>(path, std::move(body));
}

class QuoteHttpAdapterTest : public QuoteSimFixture {};

TEST(QuoteApiPaths, VariantPerMarket) {
  EXPECT_EQ(QuoteAPI::getSecurityStatictPath(MarketType::hk), "/v4/stock/basic/info");
  EXPECT_EQ(QuoteAPI::getSecurityStatictPath(MarketType::sz), "/v1/stock/basic/info");
  EXPECT_EQ(QuoteAPI::getKlinePath(MarketType::sh), QuoteAPI::getKlinePath(MarketType::us));
  EXPECT_EQ(QuoteAPI::getKlinePath(MarketType::unknown), "");
  EXPECT_EQ(QuoteAPI::getcCpitalDistributionPath(MarketType::hk), "/v3/capital/distribution");
  EXPECT_EQ(QuoteAPI::getMiniTimeSharPath(MarketType::us), "/v1/chart/trend/mini");
  EXPECT_TRUE(QuoteInterceptors::unSupportPaths().contains(QuoteAPI::getPlateRankPath(MarketType::hk)));
  EXPECT_FALSE(QuoteInterceptors::unSupportPaths().contains(QuoteAPI::getPlateRankPath(MarketType::sh)));
}

TEST(QuoteRequestMap, RoundTripsWithoutFormatter) {
  QuoteRequest<int> r(QStringLiteral("/v1/x"), Json{{"a", 1}}, [](const Json&) { return 1; });
  r.customHeader = Json{{"token", "t"}};
  const QuoteRequestData back = QuoteRequestData::fromMap(r.toMap());
  EXPECT_EQ(back.path, "/v1/x");
  EXPECT_EQ(back.method, "post");
  EXPECT_EQ(*back.data, (Json{{"a", 1}}));
  EXPECT_EQ(*back.customHeader, (Json{{"token", "t"}}));
  EXPECT_THROW((void)QuoteRequestData::fromMap(Json{{"method", "post"}}), std::invalid_argument);
}


TEST_F(QuoteHttpAdapterTest, TableIsBuiltInOrderOnTheEnvironmentsHosts) {
  EXPECT_EQ(HttpManager::shared().keys(), (QStringList{"hk", "ipo", "us", "hs", "f10"}));
  EXPECT_EQ(HttpManager::shared().requestAdapter("ipo")->baseUrl().path(), "/api");
  EXPECT_EQ(HttpManager::shared().marketRequest("sz"), HttpManager::shared().requestAdapter("hs"));
  EXPECT_EQ(HttpManager::shared().marketRequest("cn"), nullptr);
  EXPECT_EQ(HttpManager::shared().marketRequest("HK"), nullptr);
  EXPECT_EQ(QuoteHttpConfig::getBaseUrl(Env::prod, MarketType::sz), sim->baseUrl(Service::quoteHs).toString());
  EXPECT_EQ(QuoteHttpConfig::getBaseUrl(Env::dev, MarketType::unknown), "");
}

// The envelope's evaluation, answer by answer.
TEST_F(QuoteHttpAdapterTest, EnvelopeTable) {
  struct Case {
    const char* name;
    HttpReply reply;
    std::optional<Json> value;
    std::optional<QString> code;
    std::optional<QString> msg;
  };
  std::vector<Case> cases = {
      {"number 0 and an object body", HttpReply::json({{"code", 0}, {"body", {{"a", 1}}}}), Json{{"a", 1}}, {}, {}},
      {"200 with a data list", HttpReply::json({{"code", "200"}, {"data", {1, 2}}}), Json{1, 2}, {}, {}},
      {"500 with msg", HttpReply::json({{"code", "500"}, {"msg", "boom"}}), {}, QString("500"), QString("boom")},
      {"500 without msg", HttpReply::json({{"code", "500"}}), {}, QString("500"), std::nullopt},
      {"no code", HttpReply::json({{"msg", "who"}}), {}, QString("null"), QString("who")},
      {"204", HttpReply::raw(204), {}, QString("204"), QuoteEnvelopeReader::httpErrorText(204)},
      {"not JSON", HttpReply::malformed(), {}, std::nullopt, QString("响应数据解析异常")},
      {"a JSON list", HttpReply::json(Json::array({1})), {}, std::nullopt, QString("响应数据解析异常")},
      {"msg not a text", HttpReply::json({{"code", "0"}, {"msg", 5}}), {}, std::nullopt, QString("响应数据解析异常")},
      {"gzip", sim::quoteGzipped({{"z", true}}), Json{{"z", true}}, {}, {}},
      {"404", HttpReply::raw(404), {}, std::nullopt, QString("请求出错")},  // its text is the catalogue's
  };
  for (auto& c : cases) {
    sim->enqueue(kQuotePath, c.reply);
    const auto result = wait(HttpManager::shared().request(jsonRequest(kQuotePath)));
    if (c.value) {
      ASSERT_TRUE(result.isSuccess()) << c.name << ": " << result.failure().msg.value_or("-").toStdString();
      EXPECT_EQ(result.success(), *c.value) << c.name;
    } else {
      ASSERT_TRUE(result.isFailure()) << c.name;
      EXPECT_EQ(result.failure().code, c.code) << c.name;
      if (std::string(c.name) != "404") {
        EXPECT_EQ(result.failure().msg, c.msg) << c.name;
      }
    }
  }
  EXPECT_TRUE(QuoteEnvelopeReader::httpErrorText(204).endsWith(QStringLiteral("：204")));
}

TEST_F(QuoteHttpAdapterTest, FormatterFailureAndWrongResultType) {
  QuoteRequest<int> r(kQuotePath, Json{{"symbols", {"00700.hk"}}}, [](const Json& payload) {
    if (!payload.is_object()) throw std::runtime_error("not an object");
    return 1;
  });
  auto result = wait(HttpManager::shared().request(r));
  ASSERT_TRUE(result.isFailure());
  EXPECT_EQ(result.failure().msg, "数据解析异常");
  EXPECT_FALSE(result.failure().code);
  // A typed request without a formatter cannot build its value.
  QuoteRequest<int> bare(kQuotePath, Json{{"symbols", {"00700.hk"}}});
  EXPECT_EQ(wait(HttpManager::shared().request(bare)).failure().msg, "数据解析异常");
}

// Every adapter logs its requests and answers (the curl form included); the
// "token" header that signs the path is shown masked, never its value.
TEST_F(QuoteHttpAdapterTest, TheLogOfARealRequestMasksItsToken) {
  QStringList lines;
  app_core::QORVLog::logger().setFilter([](app_core::LogLevel) { return true; });
  app_core::QORVLog::logger().setOutput([&lines](app_core::LogLevel, const QString& line) { lines << line; });
  const auto result = wait(HttpManager::shared().request(jsonRequest(kQuotePath, Json{{"symbols", {"00700.hk"}}})));
  app_core::QORVLog::logger().reset();
  ASSERT_TRUE(result.isSuccess()) << result.failure().msg.value_or("-").toStdString();
  const QString token = QString::fromUtf8(sim->requests(kQuotePath).last().header("token"));
  ASSERT_GE(token.size(), 16);
  const QString log = lines.join(u'\n');
  EXPECT_TRUE(log.contains(QStringLiteral("--header 'token: "))) << "the request's headers were not logged";
  EXPECT_FALSE(log.contains(token)) << "the token reached the log";
  // Its digest alone neither ("hongchuan&<md5>&<ms>").
  const QString digest = token.section(u'&', 1, 1);
  ASSERT_EQ(digest.size(), 32);
  EXPECT_FALSE(log.contains(digest)) << "the token's digest reached the log";
}

TEST_F(QuoteHttpAdapterTest, RealRouteAnswersWithTheTokenVerified) {
  const auto result = wait(HttpManager::shared().request(jsonRequest(kQuotePath, Json{{"symbols", {"00700.hk"}}})));
  ASSERT_TRUE(result.isSuccess()) << result.failure().msg.value_or("-").toStdString();
  ASSERT_TRUE(result.success().is_array());
  ASSERT_EQ(result.success().size(), 1u);
  EXPECT_EQ(result.success()[0]["symbol"], "00700.hk");
  const auto sent = sim->requests(kQuotePath).first();
  EXPECT_EQ(sent.header("Content-Type").left(16), "application/json");
  EXPECT_TRUE(sim::quoteTokenProblem(sent.header("token"), kQuotePath, sim->secrets().quotePassword).isEmpty());

  // IPO: signed over the path without the base's "/api".
  const auto ipo = wait(HttpManager::shared().requestIpo(jsonRequest("/makeNew/getToBeListedList", std::nullopt)));
  ASSERT_TRUE(ipo.isSuccess()) << ipo.failure().msg.value_or("-").toStdString();
  EXPECT_EQ(ipo.success().size(), 1u);
}

TEST_F(QuoteHttpAdapterTest, CallersTokenIsKept) {
  auto r = jsonRequest(kQuotePath, Json{{"symbols", {"00700.hk"}}});
  r.customHeader = Json{{"token", "mine"}};
  const auto result = wait(HttpManager::shared().request(r));
  ASSERT_TRUE(result.isFailure());
  EXPECT_EQ(result.failure().code, "401");  // the simulator refuses it, unchanged
  EXPECT_EQ(sim->requests(kQuotePath).first().header("token"), "mine");
}

TEST_F(QuoteHttpAdapterTest, TimeModeInjectionPerAdapter) {
  setLevels(QuoteLevel::delay, QuoteLevel::realtime, QuoteLevel::bmp);
  struct Case {
    MarketType market;
    QString path;
    Json body;
    Json sentTimeMode;  // null: absent
  };
  const std::vector<Case> cases = {
      {MarketType::hk, "/v3/stock/quote", Json::object(), 1},
      {MarketType::hk, "/v3/stock/quote", Json{{"timeMode", 0}}, 0},
      {MarketType::hk, "/v3/rank/industry", Json{{"timeMode", 1}}, 0},
      {MarketType::hk, "/v3/rank/stock", Json{{"timeMode", 1}}, 0},
      {MarketType::hk, "/v3/etf/list", Json::object(), 0},
      {MarketType::hk, "/v3/stock/quote", Json{{"timeMode", nullptr}}, 1},  // a null counts as absent
      {MarketType::us, "/v1/stock/quote", Json::object(), 0},
      {MarketType::sz, "/v1/stock/quote", Json::object(), 0},
  };
  for (const auto& c : cases) {
    sim->clearRequests();
    (void)wait(HttpManager::shared().request(jsonRequest(c.path, c.body), c.market));
    const Json sent = onlyBody(c.path);
    EXPECT_EQ(sent.value("timeMode", Json()), c.sentTimeMode) << c.path.toStdString() << " " << json::dump(c.body);
  }
  // Unconfigured US counts as delayed; a list body is left alone; IPO adds nothing.
  QuoteService::shared().syncQuoteRightConf(QuoteRightConfig({}, {}));
  sim->clearRequests();
  (void)wait(HttpManager::shared().request(jsonRequest("/v1/stock/quote"), MarketType::us));
  EXPECT_EQ(onlyBody("/v1/stock/quote")["timeMode"], 1);
  sim->clearRequests();
  (void)wait(HttpManager::shared().request(jsonRequest("/v1/stock/quote", Json::array({"a"})), MarketType::us));
  EXPECT_EQ(onlyBody("/v1/stock/quote"), Json::array({"a"}));
  (void)wait(HttpManager::shared().requestIpo(jsonRequest("/makeNew/listedV", Json{{"flag", "home"}})));
  EXPECT_EQ(onlyBody("/api/makeNew/listedV"), (Json{{"flag", "home"}}));
}

// A body's null members go out as its builder wrote them, from the main
// window and through a sub-window's relay alike; a null time mode still gets
// the adapter's.
TEST_F(QuoteHttpAdapterTest, NullMembersGoOutAsTheBuilderWroteThem) {
  setLevels(QuoteLevel::delay, QuoteLevel::realtime, QuoteLevel::bmp);
  const QString path = QStringLiteral("/v3/stockConnect/rank/traded");
  const Json body = Json::parse(R"({"date": null, "timeMode": null, "market": "ALL", "inner": {"a": null}})");
  for (const bool relayed : {false, true}) {
    sim->clearRequests();
    QuoteRequest<Json> r = jsonRequest(path, body);
    if (relayed) {
      (void)wait(HttpManager::shared().requestByType(QStringLiteral("hk"), r.toMap()));
    } else {
      (void)wait(HttpManager::shared().request(r, MarketType::hk));
    }
    const auto seen = sim->requests(path);
    ASSERT_EQ(seen.size(), 1);
    EXPECT_EQ(seen.first().body.toStdString(), R"({"date":null,"timeMode":1,"market":"ALL","inner":{"a":null}})")
        << relayed;
  }
}

TEST_F(QuoteHttpAdapterTest, UnknownMarketFailsWithoutARequest) {
  const auto result = wait(HttpManager::shared().request(jsonRequest(kQuotePath), MarketType::unknown));
  ASSERT_TRUE(result.isFailure());
  EXPECT_EQ(result.failure().msg, "Market must be not unknown");
  EXPECT_EQ(sim->requests().size(), 0);
}

TEST_F(QuoteHttpAdapterTest, RawPostPicksTheAdapterByMarketText) {
  auto raw = wait(QuoteHttpClient::post("SZ", "/v1/index/quote", Json{{"symbols", {"000001.sh"}}}));
  ASSERT_TRUE(raw.has_value());
  ASSERT_TRUE(raw->ok());
  EXPECT_EQ(raw->value().statusCode, 200);
  EXPECT_EQ(sim->hits(Service::quoteHs), 1);
  const auto sent = sim->requests("/v1/index/quote").first();
  EXPECT_EQ(sent.header("Accept"), "application/json;charset=UTF-8");
  EXPECT_EQ(wait(QuoteHttpClient::post("cn", "/v1/index/quote", Json::object())), std::nullopt);
}

TEST_F(QuoteHttpAdapterTest, ReceiveTimeOutHasNeitherCodeNorMessage) {
  clock::FakeClock fake(qorvi::test::now());
  clock::ScopedDefaultClock scoped(fake);
  sim->enqueue(kQuotePath, HttpReply::silent());
  bool done = false;
  QuoteResult<Json> result = app_core::Failure<QuoteError>{QuoteError::message("unset")};
  auto run = [&]() -> QCoro::Task<void> {
    result = co_await HttpManager::shared().request(jsonRequest(kQuotePath));
    done = true;
  };
  auto task = run();
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return sim->hits(kQuotePath) == 1; }));
  fake.advance(std::chrono::milliseconds(QuoteHttpAdapter::kReceiveTimeoutMs + 1));
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return done; }));
  ASSERT_TRUE(result.isFailure());
  EXPECT_EQ(result.failure(), QuoteError{});
}

// A test resets the quote cache for the next one: an answer still out then
// belongs to the engine before and must not land in the fresh cache.
TEST_F(QuoteHttpAdapterTest, AnAnswerToARequestSentBeforeACacheResetIsDropped) {
  sim->script(kQuotePath, sim::ScriptedReply{.delayMs = 300});
  const Json body{{"symbols", {"00005.hk"}}};
  std::optional<QuoteResult<Json>> result;
  auto run = [&]() -> QCoro::Task<void> { result = co_await HttpManager::shared().request(jsonRequest(kQuotePath, body)); };
  auto task = run();
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return sim->hits(kQuotePath) == 1; }));
  CacheManager::shared().resetForTesting();
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return result.has_value(); }));
  EXPECT_TRUE(result->isFailure());
  // A request sent after the reset is answered as usual.
  const auto after = wait(HttpManager::shared().request(jsonRequest(kQuotePath, body)));
  EXPECT_TRUE(after.isSuccess());
}

}  // namespace
}  // namespace qorvi::quote::test

namespace qorvi::quote::test {
namespace {

TEST(QuoteRelayPaths, OnlyThisApisOwnPaths) {
  for (const char* ok : {"/v3/stock/quote", "/makeNew/listedV", "/v1/x?y=1"}) EXPECT_TRUE(HttpManager::isRelayablePath(ok)) << ok;
  for (const char* bad : {"//other.host/x", "https://other.host/x", "/a/../b", "/a/%2e%2e/b", "v3/x", "", "/\\\\host/x", "http:/x"}) {
    EXPECT_FALSE(HttpManager::isRelayablePath(bad)) << bad;
  }
}

TEST_F(QuoteHttpAdapterTest, RelayedRequestsAreCheckedBeforeSending) {
  const auto relayed = [this](const QString& key, Json request) { return wait(HttpManager::shared().requestByType(key, std::move(request))); };
  QuoteRequestData good;
  good.path = "/v3/stock/quote";
  good.data = Json{{"symbols", {"00700.hk"}}};
  const auto answered = relayed("hk", good.toMap());
  ASSERT_TRUE(answered.ok());
  EXPECT_EQ(answered->statusCode, 200);
  EXPECT_EQ(onlyBody("/v3/stock/quote")["timeMode"], 1);  // the main window's interceptors ran
  QuoteRequestData other = good;
  other.path = "//other.host/x";
  EXPECT_FALSE(relayed("hk", other.toMap()).ok());
  other.path = "https://127.0.0.1/x";
  EXPECT_FALSE(relayed("hk", other.toMap()).ok());
  QuoteRequestData put = good;
  put.method = "put";
  EXPECT_FALSE(relayed("hk", put.toMap()).ok());
  EXPECT_FALSE(relayed("nope", good.toMap()).ok());
  EXPECT_FALSE(relayed("hk", Json{{"method", "post"}}).ok());
  EXPECT_EQ(sim->requests().size(), 1);
}

}  // namespace
}  // namespace qorvi::quote::test
