// The cache chain driven through its Interceptor hooks, with a network whose
// answers the test gives by hand.
#include "fake_network.h"

#include "clock/fake_clock.h"
#include "response_cache/dio_cache_manager.h"
#include "response_cache/interceptor_wrapper.h"
#include "response_cache/request_options_helper.h"

#include <gtest/gtest.h>

using namespace qorvi;
using namespace qorvi::response_cache;
using namespace qorvi::response_cache::test;
using namespace std::chrono_literals;

namespace {

QString sourceOf(const Response& response) {
  return json::qstr(response.requestOptions.extra.value("qorv_dio_data_from_flag", Json()));
}

class ChainTest : public ::testing::Test {
protected:
  RequestOptions request(const char* method, const char* path, CacheStrategyPtr strategy = nullptr,
                         std::optional<Json> body = std::nullopt) {
    RequestOptions o;
    o.baseUrl = QUrl(QStringLiteral("https://api.example.test"));
    o.path = QString::fromLatin1(path);
    o.method = QString::fromLatin1(method);
    if (body) {
      o.bodyBytes = json::toBytes(*body);
      o.body = std::move(body);
    }
    o.extra = CacheStrategy::intoExtra(Json::object(), strategy).value();
    o.internals.identity = "uid-1|acc-1";
    return o;
  }
  std::shared_ptr<Outcome> send(RequestOptions options) { return start(*chain, network, std::move(options)); }

  clock::FakeClock fake{QDateTime(QDate(2024, 5, 6), QTime(2, 0), Qt::UTC)};
  clock::ScopedDefaultClock scoped{fake};
  std::shared_ptr<ResponseStore> store = std::make_shared<ResponseStore>();
  std::shared_ptr<DeduplicateInterceptor> deduplicate = std::make_shared<DeduplicateInterceptor>();
  std::shared_ptr<InterceptorWrapper> chain = std::make_shared<InterceptorWrapper>(std::vector<ControllableInterceptorPtr>{
      std::make_shared<GenerateKeyInterceptor>(), deduplicate, std::make_shared<CacheInterceptor>(store)});
  FakeNetwork network;
};

TEST_F(ChainTest, RequestsNamingNoRuleAlwaysReachTheNetwork) {
  for (const char* method : {"POST", "GET"}) {
    SCOPED_TRACE(method);
    const std::size_t before = network.hits();
    auto first = send(request(method, "/account/newOrder/v3", nullptr, Json{{"qty", 100}}));
    auto twin = send(request(method, "/account/newOrder/v3", nullptr, Json{{"qty", 100}}));
    ASSERT_EQ(network.hits(), before + 2) << "an identical request under way does not hold a state change";
    network.answer(before, 200, Json{{"code", 0}, {"data", {{"orderId", "1"}}}});
    network.answer(before + 1, 200, Json{{"code", 0}, {"data", {{"orderId", "2"}}}});
    ASSERT_TRUE(first->done() && twin->done());
    EXPECT_EQ((*twin->response().data)["data"]["orderId"], "2");
    EXPECT_NE(sourceOf(twin->response()), "repeat");

    auto again = send(request(method, "/account/newOrder/v3", nullptr, Json{{"qty", 100}}));
    EXPECT_EQ(network.hits(), before + 3) << "and an answer is never served from memory";
    network.answer(before + 2, 200, Json{{"code", 0}});
  }
  EXPECT_EQ(store->size(), 0u);
  EXPECT_EQ(deduplicate->keysUnderWay(), 0u);
}

TEST_F(ChainTest, OptedInAnswerIsServedFromTheStoreWithinItsLifetime) {
  auto first = send(request("POST", "/quote/list", CacheStrategy::expires(2), Json{{"page", 1}}));
  network.answer(0, 200, Json{{"code", 0}, {"rows", {1, 2}}});
  ASSERT_TRUE(first->done());
  EXPECT_EQ(sourceOf(first->response()), "remote");

  fake.advance(1s);
  auto second = send(request("POST", "/quote/list", CacheStrategy::expires(2), Json{{"page", 1}}));
  ASSERT_TRUE(second->done());
  EXPECT_EQ(network.hits(), 1u);
  EXPECT_EQ(sourceOf(second->response()), "cache");
  EXPECT_FALSE(second->responseHooksRan) << "the client's response hooks skip an answer from the store";
  EXPECT_TRUE(RequestOptionsHelper::handledByChain(second->response().requestOptions));
  EXPECT_EQ(second->response().data, first->response().data) << "one shared, immutable body";

  fake.advance(2s);
  auto third = send(request("POST", "/quote/list", CacheStrategy::expires(2), Json{{"page", 1}}));
  EXPECT_EQ(network.hits(), 2u) << "3 s old: expired";
  network.answer(1, 200, Json{{"code", 0}});
}

TEST_F(ChainTest, AnswersThatMustNotBeStoredGoToTheNetworkAgain) {
  auto first = send(request("GET", "/q", CacheStrategy::expires(60)));
  network.answer(0, 200, Json{{"code", "50000"}, {"msg", "session"}});
  ASSERT_TRUE(first->done() && first->result->ok());
  auto second = send(request("GET", "/q", CacheStrategy::expires(60)));
  network.fail(1, HttpErrorKind::connectionError);
  ASSERT_TRUE(second->done() && !second->result->ok());
  auto third = send(request("GET", "/q", CacheStrategy::expires(60)));
  EXPECT_EQ(network.hits(), 3u) << "neither a failing code nor a failure is stored";
  network.answer(2, 200, Json{{"code", 0}});
}

TEST_F(ChainTest, ConcurrentOptedInTwinsShareOneCallAndKeepTheirOwnOptions) {
  std::vector<std::shared_ptr<Outcome>> outcomes;
  for (int i = 0; i < 3; ++i) {
    RequestOptions o = request("GET", "/quote/detail", CacheStrategy::expires(2));
    o.extra["caller"] = i;
    outcomes.push_back(send(std::move(o)));
  }
  ASSERT_EQ(network.hits(), 1u);
  EXPECT_FALSE(outcomes[1]->done());
  network.answer(0, 200, Json{{"code", 0}, {"price", 10}});
  const std::vector<QString> sources = {QStringLiteral("remote"), QStringLiteral("repeat"), QStringLiteral("repeat")};
  for (int i = 0; i < 3; ++i) {
    ASSERT_TRUE(outcomes[std::size_t(i)]->done());
    const Response& response = outcomes[std::size_t(i)]->response();
    EXPECT_EQ(sourceOf(response), sources[std::size_t(i)]);
    EXPECT_EQ(response.requestOptions.extra["caller"], i);
    EXPECT_EQ(response.data, outcomes[0]->response().data);
  }
  EXPECT_EQ(deduplicate->keysUnderWay(), 0u);

  // Merge-only: no store, but twins under way still share the call.
  auto a = send(request("GET", "/merge", CacheStrategy::none(true)));
  auto b = send(request("GET", "/merge", CacheStrategy::none(true)));
  EXPECT_EQ(network.hits(), 2u);
  network.answer(1, 200, Json{{"code", 0}});
  EXPECT_EQ(sourceOf(b->response()), "repeat");
  auto c = send(request("GET", "/merge", CacheStrategy::none(true)));
  EXPECT_EQ(network.hits(), 3u);
  network.answer(2, 200, Json{{"code", 0}});

  // The plain "none" never merges.
  auto d = send(request("GET", "/plain", CacheStrategy::none()));
  auto e = send(request("GET", "/plain", CacheStrategy::none()));
  EXPECT_EQ(network.hits(), 5u);
  network.answer(3, 200, Json{{"code", 0}});
  network.answer(4, 200, Json{{"code", 0}});
}

TEST_F(ChainTest, TwinsFailTheWayTheRequestSentFails) {
  std::vector<std::shared_ptr<Outcome>> outcomes;
  for (int i = 0; i < 3; ++i) {
    outcomes.push_back(send(request("GET", "/quote/detail", CacheStrategy::expires(2))));
  }
  network.fail(0, HttpErrorKind::connectionError, Delivery::notSent);
  for (const auto& outcome : outcomes) {
    ASSERT_TRUE(outcome->done());
    ASSERT_FALSE(outcome->result->ok());
    EXPECT_EQ(outcome->error().kind, HttpErrorKind::connectionError);
    EXPECT_EQ(outcome->error().delivery, Delivery::notSent);
  }
  EXPECT_EQ(network.hits(), 1u);
  EXPECT_EQ(store->size(), 0u);
  EXPECT_EQ(deduplicate->keysUnderWay(), 0u);
}

TEST_F(ChainTest, CancellingTheRequestSentSendsTheFirstTwinInstead) {
  RequestOptions sent = request("GET", "/quote/detail", CacheStrategy::expires(2));
  sent.cancelToken = CancelToken::create();
  CancelToken token = sent.cancelToken;
  auto first = send(std::move(sent));
  auto second = send(request("GET", "/quote/detail", CacheStrategy::expires(2)));
  auto third = send(request("GET", "/quote/detail", CacheStrategy::expires(2)));
  ASSERT_EQ(network.hits(), 1u);

  token.cancel(QStringLiteral("left the page"));
  network.fail(0, HttpErrorKind::cancel, Delivery::notSent);
  ASSERT_TRUE(first->done());
  EXPECT_EQ(first->error().kind, HttpErrorKind::cancel);
  EXPECT_FALSE(second->done()) << "a twin is not failed with a cancellation it did not ask for";
  EXPECT_FALSE(third->done());
  ASSERT_EQ(network.hits(), 2u) << "the first twin is sent";

  network.answer(1, 200, Json{{"code", 0}});
  ASSERT_TRUE(second->done() && third->done());
  EXPECT_EQ(sourceOf(second->response()), "remote");
  EXPECT_EQ(sourceOf(third->response()), "repeat");
  EXPECT_EQ(deduplicate->keysUnderWay(), 0u);
}

TEST_F(ChainTest, AWaitingTwinCancelledByItsCallerLeavesAtOnce) {
  auto first = send(request("GET", "/quote/detail", CacheStrategy::expires(2)));
  RequestOptions waiting = request("GET", "/quote/detail", CacheStrategy::expires(2));
  waiting.cancelToken = CancelToken::create();
  CancelToken token = waiting.cancelToken;
  auto second = send(std::move(waiting));
  auto third = send(request("GET", "/quote/detail", CacheStrategy::expires(2)));

  token.cancel(QStringLiteral("closed"));
  ASSERT_TRUE(second->done());
  EXPECT_EQ(second->error().kind, HttpErrorKind::cancel);
  EXPECT_EQ(second->error().delivery, Delivery::notSent);
  EXPECT_FALSE(third->done());

  network.answer(0, 200, Json{{"code", 0}});
  ASSERT_TRUE(first->done() && third->done());
  EXPECT_EQ(sourceOf(third->response()), "repeat");
  EXPECT_EQ(network.hits(), 1u);
}

TEST_F(ChainTest, CallerCannotChooseAnotherRequestsKeyOrSource) {
  auto first = send(request("GET", "/a", CacheStrategy::expires(60)));
  network.answer(0, 200, Json{{"code", 0}, {"who", "a"}});
  const QString keyOfA = *RequestOptionsHelper::key(first->response().requestOptions);

  RequestOptions forged = request("GET", "/b", CacheStrategy::expires(60));
  forged.extra["dio_cache_request_value_key"] = keyOfA.toStdString();
  forged.extra["qorv_dio_data_from_flag"] = "cache";
  forged.extra["ControllableInterceptorHandleResponse"] = true;
  auto second = send(std::move(forged));
  ASSERT_EQ(network.hits(), 2u);
  network.answer(1, 200, Json{{"code", 0}, {"who", "b"}});
  ASSERT_TRUE(second->done());
  EXPECT_EQ((*second->response().data)["who"], "b");
  EXPECT_EQ(sourceOf(second->response()), "remote");
  EXPECT_TRUE(second->responseHooksRan);
}

TEST_F(ChainTest, AnotherIdentityNeverSharesAnAnswer) {
  auto first = send(request("GET", "/asset", CacheStrategy::expires(60)));
  network.answer(0, 200, Json{{"code", 0}, {"cash", 1}});
  RequestOptions otherAccount = request("GET", "/asset", CacheStrategy::expires(60));
  otherAccount.internals.identity = "uid-1|acc-2";
  auto second = send(std::move(otherAccount));
  EXPECT_EQ(network.hits(), 2u);
  network.answer(1, 200, Json{{"code", 0}, {"cash", 2}});
  EXPECT_EQ((*second->response().data)["cash"], 2);
}

// A step that completes its handler twice.
class TwiceStep final : public ControllableInterceptor {
protected:
  void onRequestWhenEnable(RequestOptions&& options, const RequestHandler& handler) override {
    handler.next(options);
    handler.next(std::move(options));
  }
};

TEST_F(ChainTest, AHandlerCompletedTwiceFailsTheRequest) {
  InterceptorWrapper faulty({std::make_shared<GenerateKeyInterceptor>(), deduplicate, std::make_shared<TwiceStep>()});
  auto outcome = start(faulty, network, request("GET", "/twice", CacheStrategy::expires(2)));
  ASSERT_TRUE(outcome->done());
  ASSERT_FALSE(outcome->result->ok());
  EXPECT_EQ(outcome->error().message,
            QStringLiteral("The `handler` has already been called, make sure each handler gets called only once."));
  EXPECT_TRUE(outcome->errorHooksRan);
  EXPECT_EQ(network.hits(), 0u);
  EXPECT_EQ(deduplicate->keysUnderWay(), 0u) << "the reverse pass went back through the merging step";
}

TEST(DioCacheManager, OneSetOfStepsPerEngineAndClearForgetsEveryAnswer) {
  DioCacheManager::init();
  DioCacheManager& manager = DioCacheManager::shared();
  DioCacheManager::init();
  EXPECT_EQ(&manager, &DioCacheManager::shared());
  manager.clear();

  // Two clients' wrappers share the merging table and the store.
  const auto appClient = manager.interceptor();
  const auto tradeClient = manager.interceptor();
  ASSERT_NE(appClient, tradeClient);
  FakeNetwork network;
  RequestOptions o;
  o.baseUrl = QUrl(QStringLiteral("https://api.example.test"));
  o.path = QStringLiteral("/shared");
  o.method = QStringLiteral("GET");
  o.extra = *CacheStrategy::intoExtra(Json::object(), CacheStrategy::expires(60));
  auto a = start(*appClient, network, o);
  auto b = start(*tradeClient, network, o);
  EXPECT_EQ(network.hits(), 1u);
  network.answer(0, 200, Json{{"code", 0}});
  EXPECT_EQ(sourceOf(b->response()), "repeat");
  auto c = start(*tradeClient, network, o);
  EXPECT_EQ(sourceOf(c->response()), "cache");

  manager.clear();
  auto d = start(*appClient, network, o);
  EXPECT_EQ(network.hits(), 2u) << "after a change of user, account or session: a new call";
  network.answer(1, 200, Json{{"code", 0}});
  EXPECT_EQ(manager.store().size(), 1u);
  manager.clear();
}

}  // namespace
