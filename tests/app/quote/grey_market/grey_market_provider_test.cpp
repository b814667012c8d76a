#include "app/quote/grey_market/grey_market_quote_provider.h"

#include "app/core/events/events.h"
#include "app/quote/cache/cache_manager.h"
#include "app/quote/grey_market/grey_market_method_group.h"
#include "app_core/log/qorv_log.h"
#include "async/blocking_wait.h"
#include "clock/clock.h"
#include "clock/fake_clock.h"
#include "simulator/grey_market_routes.h"
#include "streams/event_bus.h"
#include "support/test_support.h"
#include "app/module/utils/broker_sim_fixture.h"

#include <QElapsedTimer>
#include <QTimeZone>
#include <gtest/gtest.h>

namespace qorvi::quote {
namespace {

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;

const QString kKey = QStringLiteral("2359");
const QString kQuotePath = QString::fromLatin1(sim::kGreyQuotePrefix) + kKey;
const QString kStreamPath = QString::fromLatin1(sim::kGreyStreamPrefix) + kKey;
const QString kLoginPath = QString::fromLatin1(sim::kGreyLoginPath);

Json quoteJson(const char* code, const char* name, const QString& price) {
  return Json{{"shortStockCode", code}, {"tcChineseName", name}, {"nominalPrice", price.toStdString()}};
}

// Every line the logger would write, whatever the build's filter.
class AllLogLines final {
public:
  AllLogLines() {
    app_core::Logger& logger = app_core::QORVLog::logger();
    logger.setFilter([](app_core::LogLevel) { return true; });
    logger.setOutput([this](app_core::LogLevel, const QString& line) { lines << line; });
  }
  ~AllLogLines() { app_core::QORVLog::logger().reset(); }
  QStringList lines;
};

class GreyMarketProviderTest : public module::test::BrokerSimFixture {
protected:
  void SetUp() override {
    BrokerSimFixture::SetUp();
    CacheManager::shared().resetForTesting();
  }
  void TearDown() override {
    provider.reset();
    test::drainEvents();
    CacheManager::shared().resetForTesting();
    BrokerSimFixture::TearDown();
  }

  GreyMarketQuoteProvider& make() {
    provider = std::make_unique<GreyMarketQuoteProvider>(bus);
    return *provider;
  }
  [[nodiscard]] GreyMarketStates& states() const { return provider->states(); }
  [[nodiscard]] GreyText priceOf(const QString& key) const {
    const auto it = states().quotes->find(key);
    return it == states().quotes->end() ? std::nullopt : it.value()->nominalPrice;
  }
  [[nodiscard]] bool running(const QString& key) const {
    const auto record = provider->completerOf(key);
    return record && !record->isCompleted();
  }
  // Passwords of the two formats the settings check; none when empty.
  void useGreyPasswords(const QString& test, const QString& prod) {
    Json settings = sim->localSettings();
    settings["secrets"].erase("greyMarketPasswordTest");
    settings["secrets"].erase("greyMarketPasswordProd");
    if (!test.isEmpty()) settings["secrets"]["greyMarketPasswordTest"] = test.toStdString();
    if (!prod.isEmpty()) settings["secrets"]["greyMarketPasswordProd"] = prod.toStdString();
    auto loaded = config::DeploymentSettings::fromJsonText(json::toBytes(settings), sim->stateDir(), QStringLiteral("sim"));
    ASSERT_TRUE(loaded.errors.isEmpty()) << loaded.errors.join(u'\n').toStdString();
    config::DeploymentSettings::setShared(loaded.settings);
  }

  streams::EventBus bus;
  std::unique_ptr<GreyMarketQuoteProvider> provider;
};

TEST_F(GreyMarketProviderTest, LogsInWithTheSettingsPasswordAndOnceMoreAfterARefusal) {
  AllLogLines log;
  sim->greyMarket().setQuote(kKey, quoteJson("2359", "維昇", QStringLiteral("5.3")));
  make();
  const GreyResult first = async::blockingWait(provider->fetchGreyMarketQuote(QStringLiteral("02359.HK")));
  ASSERT_TRUE(first.isSuccess()) << first.failure().msg.value_or(QString()).toStdString();
  EXPECT_EQ(first.success()->nominalPrice, QStringLiteral("5.3"));
  EXPECT_EQ(priceOf(kKey), QStringLiteral("5.3"));
  ASSERT_EQ(sim->greyMarket().logins(), 1);
  const QString token = sim->greyMarket().issuedTokens().first();
  EXPECT_EQ(sim->requests(kQuotePath).first().header("Authorization"), "Bearer " + token.toUtf8());
  EXPECT_FALSE(sim->requests(kLoginPath).first().hasHeader("X-Request-Sign"));

  // An expired token is refused: one login more, one retry, and the quote comes.
  sim->greyMarket().expireTokens();
  sim->greyMarket().setQuote(kKey, quoteJson("2359", "維昇", QStringLiteral("5.4")));
  const GreyResult second = async::blockingWait(provider->fetchGreyMarketQuote(kKey));
  ASSERT_TRUE(second.isSuccess());
  EXPECT_EQ(sim->greyMarket().logins(), 2);
  EXPECT_EQ(sim->hits(kQuotePath), 3);
  EXPECT_EQ(priceOf(kKey), QStringLiteral("5.4"));

  // Refused again after the new login: no third login, a failure.
  sim->enqueue(kQuotePath, sim::HttpReply::json(Json::object(), 401));
  sim->enqueue(kQuotePath, sim::HttpReply::json(Json::object(), 403));
  EXPECT_TRUE(async::blockingWait(provider->fetchGreyMarketQuote(kKey)).isFailure());
  EXPECT_EQ(sim->greyMarket().logins(), 3);

  // The stream's token rides in the query; neither it nor the password is logged.
  const auto subscription = provider->subscribeQuote(kKey);
  ASSERT_TRUE(test::waitUntil([&] { return sim->hits(kStreamPath) == 1; }));
  subscription->cancel();
  ASSERT_TRUE(test::waitUntil([&] { return !running(kKey); }));
  const QString joined = log.lines.join(u'\n');
  EXPECT_TRUE(joined.contains(QStringLiteral("/mktdata/sse/greymkt/2359")));
  QStringList secrets = sim->greyMarket().issuedTokens();
  secrets << sim->secrets().greyMarketPasswordTest;
  for (const QString& secret : secrets) {
    EXPECT_FALSE(joined.contains(secret)) << secret.toStdString();
  }
}

TEST_F(GreyMarketProviderTest, WithoutAnAcceptedPasswordThereIsNoToken) {
  make();
  useGreyPasswords(QStringLiteral("Xy000000"), QStringLiteral("XYZAB000000"));
  const GreyResult refused = async::blockingWait(provider->fetchGreyMarketQuote(kKey));
  ASSERT_TRUE(refused.isFailure());
  EXPECT_EQ(refused.failure().msg, QStringLiteral("get token fail"));
  EXPECT_EQ(sim->hits(kLoginPath), 1);
  EXPECT_TRUE(states().token->isEmpty());

  useGreyPasswords(QString(), QString());
  EXPECT_EQ(async::blockingWait(provider->fetchGreyMarketQuote(kKey)).failure().msg, QStringLiteral("get token fail"));
  EXPECT_EQ(sim->hits(kLoginPath), 1);  // nothing to log in with: no attempt
  EXPECT_EQ(sim->hits(kQuotePath), 0);
}

TEST_F(GreyMarketProviderTest, AnEmptyAnswerFallsBackToTheBrokerInDecimal) {
  sim->greyMarket().setQuote(kKey, Json{{"shortStockCode", nullptr}, {"englishName", "null"}, {"lotSize", ""}});
  sim->greyMarket().setHq(QStringLiteral("02359.HK"), Json{{"code", "2359"},
                                                            {"name", "VISEN"},
                                                            {"close", 1.2},
                                                            {"preClose", "0.9"},
                                                            {"lastPrice", 1.2},
                                                            {"changeRate", 0.3333},
                                                            {"volume", 1000},
                                                            {"turnover", "abc"}});
  make();
  const GreyResult result = async::blockingWait(provider->fetchGreyMarketQuote(QStringLiteral("02359.HK")));
  ASSERT_TRUE(result.isSuccess()) << result.failure().msg.value_or(QString()).toStdString();
  const GreyMarketQuote& quote = result.success();
  EXPECT_EQ(quote->shortStockCode, QStringLiteral("2359"));
  EXPECT_EQ(quote->englishName, QStringLiteral("VISEN"));
  EXPECT_EQ(quote->dollarPriceChange, QStringLiteral("0.3"));  // not 0.29999999999999993
  EXPECT_EQ(quote->offerPrice, QStringLiteral("0.9"));
  EXPECT_EQ(quote->noOfSharesTraded, QStringLiteral("1000.0"));
  EXPECT_EQ(quote->turnover, QStringLiteral("0.0"));
  EXPECT_EQ(quote->percentagePriceChange, QStringLiteral("0.3333"));
  const auto hq = sim->requests(QString::fromLatin1(sim::kGreyMarketHqPath));
  ASSERT_EQ(hq.size(), 1);
  EXPECT_EQ((*hq.first().json())["stockCode"], "02359.HK");
  EXPECT_EQ(priceOf(kKey), QStringLiteral("1.2"));

  // An empty fallback keeps the decoded answer, which carries no code: no state change.
  sim->greyMarket().setQuote(QStringLiteral("88"), Json::object());
  const GreyResult bare = async::blockingWait(provider->fetchGreyMarketQuote(QStringLiteral("88")));
  ASSERT_TRUE(bare.isSuccess());
  EXPECT_FALSE(states().quotes->contains(QStringLiteral("88")));
}

TEST_F(GreyMarketProviderTest, GreyListAndItsSearchThrottle) {
  sim->greyMarket().setGreyList(Json::array({Json{{"stockCode", "2359"}, {"stockName", "VISEN"}}, Json{{"stockCode", nullptr}}}));
  make();
  const auto result = async::blockingWait(provider->fetchGreyMarketList());
  ASSERT_TRUE(result.isSuccess());
  ASSERT_EQ(states().quoteList->size(), 2);
  const GreyMarketQuote& listed = states().quoteList->first();
  EXPECT_EQ(listed.stockCode(), QStringLiteral("02359.hk"));
  EXPECT_EQ(listed->englishName, QStringLiteral("VISEN"));
  EXPECT_TRUE(states().isInGreyList(QStringLiteral("02359.HK")));
  EXPECT_FALSE(states().isInGreyList(QStringLiteral("2359")));
  EXPECT_EQ(states().quote(QStringLiteral("02359.HK")).stockCode(), QStringLiteral("02359.hk"));
  EXPECT_EQ(states().quote(QStringLiteral("99999.hk")), GreyMarketQuote());
  const auto asked = sim->requests(QString::fromLatin1(sim::kGreyMarketListPath));
  const QString today = qorvi::test::now().toTimeZone(QTimeZone("Asia/Hong_Kong")).toString(u"yyyyMMdd");
  EXPECT_EQ(json::qstr((*asked.first().json())["tradeDate"]), today);

  // A non-us, non-mainland symbol outside the list is never in grey-trade mode.
  EXPECT_FALSE(async::blockingWait(provider->isGreyTradeMode(QStringLiteral("02359.us"))));
  EXPECT_FALSE(async::blockingWait(provider->isGreyTradeMode(QStringLiteral("00700.hk"))));

  async::blockingWait(provider->fetchGreyMarketListOnSearch());
  async::blockingWait(provider->fetchGreyMarketListOnSearch());
  EXPECT_EQ(sim->hits(QString::fromLatin1(sim::kGreyMarketListPath)), 2);

  // A trade-account sign-in fetches the list; a sign-out does not.
  bus.fire(events::TradeAccountStatusChangedEvent{false});
  test::drainEvents();
  EXPECT_EQ(sim->hits(QString::fromLatin1(sim::kGreyMarketListPath)), 2);
  bus.fire(events::TradeAccountStatusChangedEvent{true});
  EXPECT_TRUE(test::waitUntil([&] { return sim->hits(QString::fromLatin1(sim::kGreyMarketListPath)) == 3; }));

  // A malformed answer is a failure and keeps the list.
  sim->enqueue(QString::fromLatin1(sim::kGreyMarketListPath), sim::HttpReply::success(Json{{"output", "x"}}));
  EXPECT_TRUE(async::blockingWait(provider->fetchGreyMarketList()).isFailure());
  EXPECT_EQ(states().quoteList->size(), 2);
}

TEST_F(GreyMarketProviderTest, StreamEventsSurviveAnyCutAndABadPayloadSkipsOnlyItself) {
  const QByteArray first = sim::greyMarketEvent(quoteJson("2359", "維昇藥業", QStringLiteral("5.1")));
  const QByteArray bad = "data:{\"shortStockCode\":\"1\",\"nominalPrice\":5}\n\ndata:not json\n\n";
  QByteArray crlf = sim::greyMarketEvent(quoteJson("700", "騰訊控股", QStringLiteral("380.2")));
  crlf.replace("\n", "\r\n");
  const QByteArray last = sim::greyMarketEvent(quoteJson("3750", "寧德時代", QStringLiteral("300.0")));
  const QByteArray bytes = first + bad + crlf + last;
  const int insideCharacter = int(bytes.indexOf("藥")) + 1;
  const int insideMarker = int(bytes.indexOf("data:", first.size() + bad.size())) + 3;
  const int insideLast = int(bytes.indexOf("寧")) + 2;
  sim->greyMarket().queueStream(kKey, sim::HttpReply::eventStream(bytes, {insideCharacter, insideMarker, insideLast}, 30,
                                                                  sim::StreamEnd::open));
  make();
  int changes = 0;
  QObject context;
  provider->listen(&context, [&] { ++changes; });
  const auto subscription = provider->subscribeQuote(QStringLiteral("02359.HK"));
  // The last event is applied at its blank line, with the stream still open.
  ASSERT_TRUE(test::waitUntil([&] { return states().quotes->contains(QStringLiteral("3750")); }));
  EXPECT_TRUE(running(kKey));
  EXPECT_EQ(states().quotes->value(kKey)->tcChineseName, QStringLiteral("維昇藥業"));
  EXPECT_EQ(states().quotes->value(QStringLiteral("700"))->tcChineseName, QStringLiteral("騰訊控股"));
  EXPECT_EQ(states().quotes->value(QStringLiteral("3750"))->tcChineseName, QStringLiteral("寧德時代"));
  EXPECT_FALSE(states().quotes->contains(QStringLiteral("1")));
  EXPECT_GE(changes, 3);
  EXPECT_EQ(sim->hits(kStreamPath), 1);
  EXPECT_EQ(sim->requests(kStreamPath).first().query.queryItemValue(u"key"_s), sim->greyMarket().issuedTokens().first());
  subscription->cancel();
}

TEST_F(GreyMarketProviderTest, OneRunOutlivesAMinuteOfEvents) {
  clock::FakeClock fake;
  clock::ScopedDefaultClock scoped(fake);
  QList<sim::StreamChunk> chunks;
  for (int i = 0; i < 65; ++i) {
    chunks.append({sim::greyMarketEvent(quoteJson("2359", "維昇", QString::number(i))), i == 0 ? 0 : 100});
  }
  sim->greyMarket().queueStream(kKey, sim::HttpReply::eventStream(chunks, sim::StreamEnd::open));
  make();
  const auto subscription = provider->subscribeQuote(kKey);
  for (int i = 0; i < 65; ++i) {
    // Two events may come in one read; the later one is the quote then.
    ASSERT_TRUE(test::waitUntil([&] { return priceOf(kKey) && priceOf(kKey)->toInt() >= i; })) << i;
    fake.advance(1s);  // one event a second on the clock every limit reads
  }
  EXPECT_TRUE(running(kKey));
  EXPECT_EQ(sim->hits(kStreamPath), 1);
  subscription->cancel();
}

TEST_F(GreyMarketProviderTest, SilenceEndsARunAndTheDaemonReopensIt) {
  clock::FakeClock fake;
  clock::ScopedDefaultClock scoped(fake);
  sim->greyMarket().queueStream(kKey, sim::HttpReply::eventStream({{sim::greyMarketEvent(quoteJson("2359", "維昇", u"1"_s)), 0}},
                                                                  sim::StreamEnd::open));
  make();
  const auto subscription = provider->subscribeQuote(kKey);
  ASSERT_TRUE(test::waitUntil([&] { return priceOf(kKey) == u"1"_s; }));
  const auto firstRun = provider->completerOf(kKey);
  for (int s = 0; s < 29; ++s) fake.advance(1s);
  test::drainEvents();
  EXPECT_FALSE(firstRun->isCompleted());
  for (int s = 0; s < 12 && !firstRun->isCompleted(); ++s) {
    fake.advance(1s);
    test::drainEvents();
  }
  ASSERT_TRUE(firstRun->isCompleted());
  EXPECT_FALSE(firstRun->succeeded);
  for (int s = 0; s < 6; ++s) {
    fake.advance(1s);
    test::drainEvents();
  }
  EXPECT_TRUE(test::waitUntil([&] { return sim->hits(kStreamPath) == 2; }));
  EXPECT_TRUE(test::waitUntil([&] { return running(kKey); }));
  subscription->cancel();
}

TEST_F(GreyMarketProviderTest, CancellingTheLastSubscriptionEndsTheRunForGood) {
  clock::FakeClock fake;
  clock::ScopedDefaultClock scoped(fake);
  make();
  // Two callers while the login is on its way: one login, one run.
  const auto a = provider->subscribeQuote(QStringLiteral("02359.HK"));
  const auto b = provider->subscribeQuote(kKey);
  ASSERT_TRUE(test::waitUntil([&] { return running(kKey); }));
  test::waitUntil([&] { return sim->hits(kStreamPath) > 1; }, 300);
  EXPECT_EQ(sim->hits(kStreamPath), 1);
  EXPECT_EQ(sim->greyMarket().logins(), 1);
  EXPECT_EQ(provider->subscriptionCount(kKey), 2);

  a->cancel();
  test::drainEvents();
  EXPECT_TRUE(running(kKey));
  b->cancel();
  ASSERT_TRUE(test::waitUntil([&] { return !running(kKey); }));
  for (int s = 0; s < 20; ++s) fake.advance(1s);
  test::waitUntil([&] { return sim->hits(kStreamPath) > 1; }, 300);
  EXPECT_EQ(sim->hits(kStreamPath), 1);

  // A new subscription opens a new run.
  const auto c = provider->subscribeQuote(kKey);
  ASSERT_TRUE(test::waitUntil([&] { return sim->hits(kStreamPath) == 2 && running(kKey); }));
  c->cancel();
}

TEST_F(GreyMarketProviderTest, ARefusedStreamTokenLogsInOnceMore) {
  make();
  ASSERT_TRUE(async::blockingWait(provider->getToken()).isSuccess());
  sim->greyMarket().expireTokens();
  sim->greyMarket().queueStream(kKey, sim::HttpReply::eventStream({{sim::greyMarketEvent(quoteJson("2359", "維昇", u"2"_s)), 0}},
                                                                  sim::StreamEnd::open));
  const auto subscription = provider->subscribeQuote(kKey);
  ASSERT_TRUE(test::waitUntil([&] { return priceOf(kKey) == u"2"_s; }));
  EXPECT_EQ(sim->greyMarket().logins(), 2);
  EXPECT_EQ(sim->hits(kStreamPath), 2);
  EXPECT_TRUE(running(kKey));
  subscription->cancel();
}

TEST_F(GreyMarketProviderTest, OtherWindowsSubscriptionsAreHeldUntilTheWindowGoes) {
  make();
  GreyMarketMethodGroup group(*provider);
  const Json a = async::blockingWait(group.onCall(7, u"subscribe"_s, Json{{"code", "02359.HK"}}));
  const Json b = async::blockingWait(group.onCall(7, u"subscribe"_s, Json{{"code", "2359"}}));
  const Json other = async::blockingWait(group.onCall(8, u"subscribe"_s, Json{{"code", "2359"}}));
  ASSERT_TRUE(a.contains("id") && b.contains("id") && other.contains("id"));
  ASSERT_TRUE(test::waitUntil([&] { return running(kKey); }));
  EXPECT_EQ(provider->subscriptionCount(kKey), 3);

  // Window 8 cannot cancel what window 7 holds.
  (void)async::blockingWait(group.onCall(8, u"cancel"_s, Json{{"id", a["id"]}}));
  EXPECT_EQ(provider->subscriptionCount(kKey), 3);
  (void)async::blockingWait(group.onCall(7, u"cancel"_s, Json{{"id", a["id"]}}));
  EXPECT_EQ(provider->subscriptionCount(kKey), 2);
  provider->releaseWindow(7);
  EXPECT_EQ(provider->subscriptionCount(kKey), 1);
  EXPECT_TRUE(running(kKey));
  provider->releaseWindow(8);
  EXPECT_TRUE(test::waitUntil([&] { return !running(kKey); }));

  sim->greyMarket().setQuote(kKey, quoteJson("2359", "維昇", u"7"_s));
  const Json fetched = async::blockingWait(group.onCall(8, u"fetchQuote"_s, Json{{"code", "02359.HK"}}));
  ASSERT_TRUE(fetched.contains("quote"));
  EXPECT_EQ(fetched["quote"]["nominalPrice"], "7");
}

TEST_F(GreyMarketProviderTest, SharedDataRoundTripsBetweenProviders) {
  make();
  GreyQuoteMap quotes;
  quotes.insert(kKey, GreyMarketQuote({.shortStockCode = kKey, .nominalPrice = u"5"_s}));
  states().quotes = quotes;
  states().quoteList = QList<GreyMarketQuote>{GreyMarketQuote({.shortStockCode = kKey})};
  const Json shared = provider->sharedData();
  ASSERT_TRUE(shared["quoteList"].is_string() && shared["quotes"].is_string());
  EXPECT_FALSE(shared.contains("token"));

  GreyMarketQuoteProvider other(bus);
  other.onDataShared(shared);
  EXPECT_EQ(other.states().quotes.value(), quotes);
  EXPECT_TRUE(other.states().isInGreyList(u"02359.hk"_s));
  // A broken copy changes nothing.
  other.onDataShared(Json{{"quotes", "{\"1\":{\"nominalPrice\":1}}"}});
  EXPECT_EQ(other.states().quotes.value(), quotes);
}

}  // namespace
}  // namespace qorvi::quote
