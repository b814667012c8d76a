#include "simulator/market_feed.h"

#include "app/quote/_proto/common/common_push.pb.h"
#include "app/quote/_proto/hk/hk_push.pb.h"
#include "app/quote/_proto/hs/hs_push.pb.h"
#include "app/quote/_proto/us/us_push.pb.h"
#include "clock/fake_clock.h"
#include "simulator/feed_generator.h"
#include "simulator/intraday_feed.h"
#include "simulator/market_book.h"
#include "simulator/market_book_routes.h"
#include "simulator/simulator_fixture.h"
#include "simulator/universe.h"
#include "simulator/us_rank_book.h"
#include "simulator/user_book.h"
#include "simulator/watchlist_book.h"
#include "simulator/watchlist_row_kinds.h"
#include "support/test_support.h"

#include <QRegularExpression>
#include <QSet>
#include <QSignalSpy>
#include <QMap>
#include <QWebSocket>
#include <map>
#include <memory>
#include <set>
#include <gtest/gtest.h>

using qorvi::Json;
using qorvi::test::waitUntil;
using namespace qorvi::sim;
namespace pbc = qorvi::quote::pb::common;
namespace pbhk = qorvi::quote::pb::hk;
namespace pbhs = qorvi::quote::pb::hs;
namespace pbus = qorvi::quote::pb::us;

namespace {

// Decodes a frame as T and insists every field it carries belongs to T.
template <typename T>
T decode(const QByteArray& frame, const char* code) {
  T m;
  EXPECT_TRUE(m.ParseFromArray(frame.data(), static_cast<int>(frame.size()))) << T::descriptor()->full_name();
  EXPECT_EQ(m.protocol(), code) << T::descriptor()->full_name();
  EXPECT_TRUE(m.GetReflection()->GetUnknownFields(m).empty())
      << T::descriptor()->full_name() << " carries fields of another layout";
  return m;
}

class MarketFeedTest : public SimulatorFixture {
protected:
  void SetUp() override {
    SimulatorFixture::SetUp();
    feed = std::make_unique<MarketFeed>(*sim);
    feed->setClock(&clock);
  }
  void TearDown() override {
    feed.reset();
    SimulatorFixture::TearDown();
  }

  [[nodiscard]] QString password() const { return sim->secrets().quotePassword; }

  // The envelope the terminal writes, signed now on the test's clock.
  [[nodiscard]] Json envelope(int command) const {
    Json j = Json::object();
    j["version"] = "1.0.0";
    j["token"] = quoteToken(QString::number(command), clock.msSinceEpoch(), password()).toStdString();
    j["command"] = command;
    return j;
  }
  [[nodiscard]] Json symbols(int command, std::initializer_list<const char*> list, int timeMode = 0) const {
    Json j = envelope(command);
    j["symbols"] = Json::array();
    for (const char* s : list) j["symbols"].push_back(s);
    j["timeMode"] = timeMode;
    return j;
  }

  static SocketRequest request(Market market, int connection, const QString& text) {
    SocketRequest r;
    r.market = market;
    r.connection = connection;
    r.text = text;
    r.json = qorvi::json::parse(text.toStdString());
    if (r.json && r.json->is_object() && r.json->contains("command") && (*r.json)["command"].is_number_integer()) {
      r.command = (*r.json)["command"].get<int>();
    }
    return r;
  }
  QList<SocketFrame> send(Market market, int connection, const Json& j) {
    return feed->respond(request(market, connection, QString::fromStdString(j.dump())));
  }

  static pbc::Response response(const QList<SocketFrame>& frames) {
    EXPECT_FALSE(frames.isEmpty());
    return frames.isEmpty() ? pbc::Response() : decode<pbc::Response>(frames.front().data, "1006");
  }

  qorvi::clock::FakeClock clock;
  std::unique_ptr<MarketFeed> feed;
};

TEST_F(MarketFeedTest, ChecksEveryRequestAndRefusesWithABinaryResponse) {
  const auto withToken = [&](Json j, const QString& token) {
    j["token"] = token.toStdString();
    return j;
  };
  const qint64 now = clock.msSinceEpoch();
  const qint64 window = feed->freshnessWindow();
  const Json good = symbols(1, {"00700.hk"});
  const QString digest = quoteTokenDigest(QStringLiteral("1"), now, password());
  QString flipped = digest;
  flipped[0] = flipped[0] == u'0' ? u'1' : u'0';

  struct Row {
    const char* name;
    std::variant<Json, QString> request;
    const char* code;  // "0": accepted
  };
  Json badVersion = good;
  badVersion["version"] = "1.0.1";
  Json noVersion = good;
  noVersion.erase("version");
  Json unknown = withToken(good, quoteToken(QStringLiteral("11"), now, password()));
  unknown["command"] = 11;
  Json noSymbols = good;
  noSymbols.erase("symbols");
  Json noTimeMode = good;
  noTimeMode.erase("timeMode");
  Json badTrend = symbols(7, {"00700.hk"});
  badTrend["trendType"] = 3;
  const std::vector<Row> rows = {
      {"good", good, "0"},
      {"ms at the edge of the window", withToken(good, quoteToken("1", now - window, password())), "0"},
      {"bad version", badVersion, "400"},
      {"no version", noVersion, "400"},
      {"unknown command", unknown, "400"},
      {"bad digest", withToken(good, QStringLiteral("hongchuan&") + flipped + u'&' + QString::number(now)), "401"},
      {"digest of another command", withToken(good, quoteToken("2", now, password())), "401"},
      {"digest in capitals", withToken(good, QStringLiteral("hongchuan&") + digest.toUpper() + u'&' + QString::number(now)), "401"},
      {"another app id", withToken(good, QStringLiteral("other&") + digest + u'&' + QString::number(now)), "401"},
      {"no ms", withToken(good, QStringLiteral("hongchuan&") + digest), "401"},
      {"stale ms", withToken(good, quoteToken("1", now - window - 1, password())), "401"},
      {"ms from the future", withToken(good, quoteToken("1", now + window + 1, password())), "401"},
      {"wrong password", withToken(good, quoteToken("1", now, QStringLiteral("000000") == password() ? "111111" : "000000")), "401"},
      {"not JSON", QStringLiteral("{\"version\":"), "400"},
      {"a JSON array", QStringLiteral("[1]"), "400"},
      {"no symbols", noSymbols, "400"},
      {"no timeMode", noTimeMode, "400"},
      {"trendType 3", badTrend, "400"},
  };
  int connection = 100;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    ++connection;
    const QString text = std::holds_alternative<QString>(row.request)
                             ? std::get<QString>(row.request)
                             : QString::fromStdString(std::get<Json>(row.request).dump());
    const QList<SocketFrame> frames = feed->respond(request(Market::hk, connection, text));
    ASSERT_FALSE(frames.isEmpty());
    EXPECT_TRUE(frames.front().binary);
    const pbc::Response r = response(frames);
    EXPECT_EQ(r.code(), row.code);
    if (std::string(row.code) == "0") {
      EXPECT_EQ(r.msg(), "ok");
      EXPECT_EQ(feed->subscriptions(Market::hk, connection).size(), 1);
    } else {
      EXPECT_FALSE(r.msg().empty());
      EXPECT_EQ(frames.size(), 1) << "a refusal pushes nothing";
      EXPECT_TRUE(feed->subscriptions(Market::hk, connection).isEmpty());
    }
  }
  EXPECT_EQ(feed->refusals().size(), static_cast<qsizetype>(rows.size()) - 2);

  // The heartbeat keeps its own answer; a refused one gets the Response.
  Json beat = envelope(0);
  beat["heartBeat"] = "heartBeat";
  const auto answer = send(Market::us, 1, beat);
  ASSERT_EQ(answer.size(), 1);
  EXPECT_EQ(answer.front().data, QByteArray::fromHex("0a0431303030"));
  clock.advance(std::chrono::milliseconds(window + 1));
  EXPECT_EQ(response(send(Market::us, 1, beat)).code(), "401");
}

TEST_F(MarketFeedTest, KeepsASetPerConnection) {
  QSignalSpy changed(feed.get(), &MarketFeed::subscriptionsChanged);
  send(Market::hk, 1, symbols(1, {"00700.hk", "09988.hk"}));
  send(Market::hk, 1, symbols(1, {"00700.HK"}));  // the same entry, whatever the case
  EXPECT_EQ(changed.size(), 1);
  Json k6 = symbols(9, {"00700.hk"});
  k6["candleMode"] = 1;
  k6["type"] = 6;
  Json k11 = k6;
  k11["type"] = 11;
  send(Market::hk, 1, k6);
  send(Market::hk, 1, k11);
  send(Market::hk, 2, symbols(1, {"00700.hk"}, 1));
  EXPECT_EQ(feed->subscriptionTexts(Market::hk),
            (QStringList{"1 00700.hk timeMode=0", "1 00700.hk timeMode=1", "1 09988.hk timeMode=0",
                         "9 00700.hk candleMode=1 type=11 timeMode=0", "9 00700.hk candleMode=1 type=6 timeMode=0"}));

  // Unsubscribe takes exactly its entries: its connection, command, symbol and parameters.
  Json unK6 = k6;
  unK6 = symbols(10, {"00700.hk"});
  unK6["candleMode"] = 1;
  unK6["type"] = 6;
  send(Market::hk, 1, unK6);
  send(Market::hk, 1, symbols(2, {"00700.hk"}));
  changed.clear();
  send(Market::hk, 1, symbols(2, {"03690.hk"}));  // never subscribed: accepted, nothing changes
  EXPECT_TRUE(changed.isEmpty());
  QStringList one;
  for (const auto& s : feed->subscriptions(Market::hk, 1)) one << s.text();
  EXPECT_EQ(one, (QStringList{"1 09988.hk timeMode=0", "9 00700.hk candleMode=1 type=11 timeMode=0"}));
  ASSERT_EQ(feed->subscriptions(Market::hk, 2).size(), 1);
  EXPECT_TRUE(feed->subscriptions(Market::us).isEmpty());

  // A later timeMode replaces the earlier one in place.
  send(Market::hk, 2, symbols(1, {"00700.hk"}, 0));
  EXPECT_EQ(feed->subscriptions(Market::hk, 2).front().timeMode, 0);

  // Market-wide entries by their parameters.
  Json plate = envelope(24);
  plate["sum"] = 5;
  plate["type"] = 0;
  plate["sortType"] = 1;
  send(Market::us, 3, plate);
  send(Market::us, 3, plate);
  Json status = envelope(14);
  status["timeMode"] = 1;
  send(Market::us, 3, status);
  EXPECT_EQ(feed->subscriptionTexts(Market::us), (QStringList{"14 * timeMode=1", "24 * sortType=1 sum=5 type=0"}));
}

// One row per command: the first push after a subscribe is the right message
// in the socket's own layout, parameters echoed, field 100 where it exists.
TEST_F(MarketFeedTest, FirstPushFollowsTheSocketsLayout) {
  const QRegularExpression timeShape(QStringLiteral(R"(^\d{4}-\d\d-\d\d \d\d:\d\d:\d\d$)"));
  struct Row {
    const char* name;
    Market market;
    Json request;
    std::function<void(const QByteArray&)> check;
  };
  const auto with = [](Json j, const Json& extra) {
    for (auto it = extra.begin(); it != extra.end(); ++it) j[it.key()] = it.value();
    return j;
  };
  const std::vector<Row> rows = {
      {"hk snapshot", Market::hk, symbols(1, {"00700.hk"}), [&](const QByteArray& f) {
         const auto m = decode<pbhk::Snap>(f, "1001");
         EXPECT_EQ(m.symbol(), "00700.hk");
         EXPECT_TRUE(m.has_shortshares() && m.has_avgprice() && m.has_last() && m.has_volume());
         EXPECT_TRUE(timeShape.match(QString::fromStdString(m.time())).hasMatch());
       }},
      {"hs snapshot", Market::hs, symbols(1, {"600519.sh"}), [](const QByteArray& f) {
         const auto m = decode<pbhs::Snap>(f, "1001");
         EXPECT_TRUE(m.has_change() && m.has_avgprice());
       }},
      {"us snapshot", Market::us, symbols(1, {"AAPL.us"}), [](const QByteArray& f) {
         const auto m = decode<pbus::Snap>(f, "1001");
         // The fake clock reads 01:30 UTC: 20:30 in New York, closed. The
         // first picture is the regular day's last minute, and says so.
         EXPECT_EQ(m.sessionid(), 1);
       }},
      {"hk extended", Market::hk, symbols(18, {"00700.hk"}), [](const QByteArray& f) {
         const auto m = decode<pbhk::ExtendSnap>(f, "1010");
         EXPECT_TRUE(m.has_totalasset() && m.has_ffepsreported() && m.has_tradingcurrency());
         EXPECT_EQ(m.tradingcurrency(), "HKD");
       }},
      {"hs extended", Market::hs, symbols(18, {"000001.sz"}), [](const QByteArray& f) {
         const auto m = decode<pbhs::ExtendSnap>(f, "1010");
         EXPECT_TRUE(m.has_limitup() && m.has_limitdown() && m.has_ask() && m.has_bid());
       }},
      {"us extended", Market::us, symbols(18, {"AAPL.us"}, 1), [](const QByteArray& f) {
         const auto m = decode<pbus::ExtendSnap>(f, "1010");
         EXPECT_TRUE(m.has_sessionid() && m.has_premium() && m.has_totalliabilities());
         EXPECT_EQ(m.timemode(), 1);
       }},
      {"hk index", Market::hk, symbols(20, {"HSI.hk"}), [](const QByteArray& f) {
         EXPECT_EQ(decode<pbhk::IndexQuote>(f, "1011").symbol(), "HSI.hk");
       }},
      {"hk trade", Market::hk, symbols(3, {"00700.hk"}), [&](const QByteArray& f) {
         const auto m = decode<pbhk::Trade>(f, "1003");
         EXPECT_GT(m.tickerid(), 0u);
         EXPECT_EQ(m.type(), "0");
         EXPECT_EQ(m.cancelflag(), "N");
         EXPECT_TRUE(timeShape.match(QString::fromStdString(m.time())).hasMatch());
       }},
      {"hs trade", Market::hs, symbols(3, {"000858.sz"}), [](const QByteArray& f) {
         EXPECT_TRUE(decode<pbhs::Trade>(f, "1003").has_direction());
       }},
      {"us trade", Market::us, symbols(3, {"TSLA.us"}, 1), [](const QByteArray& f) {
         const auto m = decode<pbus::Trade>(f, "1003");
         EXPECT_TRUE(m.has_sessionid() && m.tickerid() > 0);
         EXPECT_EQ(m.timemode(), 1);
       }},
      {"trade statistics", Market::hs, symbols(28, {"600519.sh"}), [](const QByteArray& f) {
         const auto m = decode<pbc::TradeStatisticsList>(f, "1015");
         EXPECT_EQ(m.symbol(), "600519.sh");
         EXPECT_GT(m.list_size(), 0);
       }},
      {"hk order book", Market::hk, symbols(5, {"00700.hk"}), [](const QByteArray& f) {
         const auto m = decode<pbhk::OrderStr>(f, "1002");
         ASSERT_EQ(m.asklist_size(), 10);
         ASSERT_EQ(m.bidlist_size(), 10);
         EXPECT_TRUE(m.asklist(0).has_number());
         EXPECT_GT(m.asklist(0).price(), m.bidlist(0).price());
       }},
      {"hs order book", Market::hs, symbols(5, {"600036.sh"}), [](const QByteArray& f) {
         const auto m = decode<pbhs::OrderStr>(f, "1002");
         ASSERT_EQ(m.asklist_size(), 5);  // five levels on the mainland
         EXPECT_TRUE(m.asklist(0).GetReflection()->GetUnknownFields(m.asklist(0)).empty()) << "no order count";
       }},
      {"us order book", Market::us, symbols(5, {"MSFT.us"}), [](const QByteArray& f) {
         const auto m = decode<pbus::OrderStr>(f, "1002");
         EXPECT_TRUE(m.has_askprice() && m.has_bidprice() && m.has_askvolume() && m.has_bidvolume());
       }},
      {"hk time sharing", Market::hk, with(symbols(7, {"00700.hk"}), {{"trendType", 5}}), [](const QByteArray& f) {
         EXPECT_EQ(decode<pbhk::Trend>(f, "1004").trendtype(), 5u);
       }},
      {"us time sharing", Market::us, with(symbols(7, {"AAPL.us"}), {{"trendType", 1}}), [](const QByteArray& f) {
         const auto m = decode<pbus::Trend>(f, "1004");
         EXPECT_EQ(m.trendtype(), 1u);
         EXPECT_EQ(m.sessionid(), -2);
       }},
      {"hk kline", Market::hk, with(symbols(9, {"00700.hk"}, 1), {{"candleMode", 2}, {"type", 11}}),
       [](const QByteArray& f) {
         const auto m = decode<pbhk::Kline>(f, "1005");
         EXPECT_EQ(m.type(), 11u);
         EXPECT_EQ(m.candlemode(), 2u);
         EXPECT_TRUE(m.has_timemode());
         EXPECT_EQ(m.timemode(), 1);
       }},
      {"hs kline", Market::hs, with(symbols(9, {"000001.sz"}), {{"candleMode", 0}, {"type", 7}}),
       [](const QByteArray& f) {
         const auto m = decode<pbhs::Kline>(f, "1005");
         EXPECT_EQ(m.type(), 7u);
         EXPECT_TRUE(m.has_candlemode() && m.has_timemode());
       }},
      {"us kline", Market::us, with(symbols(9, {"AAPL.us"}), {{"candleMode", 1}, {"type", 1}}),
       [](const QByteArray& f) { EXPECT_EQ(decode<pbus::Kline>(f, "1005").candlemode(), 1u); }},
      {"broker queue", Market::hk, symbols(12, {"00700.hk"}), [](const QByteArray& f) {
         const auto m = decode<pbhk::OrderBrokerStr>(f, "1007");
         EXPECT_GT(m.sell().detail_size(), 0);
         EXPECT_GT(m.buy().detail_size(), 0);
       }},
      {"hs trading status", Market::hs, with(envelope(14), {{"timeMode", 0}}), [](const QByteArray& f) {
         const auto m = decode<pbhk::TradingSessionStatusList>(f, "1008");
         ASSERT_EQ(m.list_size(), 2);
         EXPECT_EQ(m.list(0).market(), "SH");
         EXPECT_EQ(m.list(1).market(), "SZ");
       }},
      {"capital flow", Market::hk, with(envelope(16), {{"symbol", "00700.hk"}}), [](const QByteArray& f) {
         const auto m = decode<pbc::CapitalFlow>(f, "1009");
         EXPECT_EQ(m.symbol(), "00700.hk");
         EXPECT_TRUE(m.has_totalfunds());
       }},
      {"hk industry ranking", Market::hk, with(envelope(24), {{"sum", 3}, {"type", 0}}), [](const QByteArray& f) {
         const auto m = decode<pbhk::IndustryRankList>(f, "1013");
         EXPECT_EQ(m.list_size(), 3);
         EXPECT_EQ(m.sum(), 3u);
         EXPECT_TRUE(m.has_type());
       }},
      {"us plate ranking", Market::us, with(envelope(24), {{"sum", 5}, {"type", 2}, {"sortType", 0}}),
       [](const QByteArray& f) {
         const auto m = decode<pbus::IndustryRankList>(f, "1013");
         ASSERT_EQ(m.list_size(), 5);
         EXPECT_EQ(m.type(), 2u);
         EXPECT_TRUE(m.has_sorttype());
         EXPECT_EQ(m.sorttype(), 0u);
         EXPECT_LT(m.list(0).changerate(), m.list(4).changerate()) << "ascending";
         EXPECT_TRUE(m.list(0).has_last());
         EXPECT_EQ(m.list(0).numerictype(), 2u);
         EXPECT_EQ(m.list(0).type(), "etf");
       }},
      {"hk stock ranking", Market::hk, with(envelope(26), {{"number", 20}}), [](const QByteArray& f) {
         const auto m = decode<pbhk::RankingList>(f, "1014");
         EXPECT_EQ(m.list_size(), 20);
       }},
      {"us stock rank", Market::us, with(envelope(26), {{"sum", 10}, {"type", 1}, {"sortType", 1}}),
       [](const QByteArray& f) {
         const auto m = decode<pbus::RankingList>(f, "1014");
         ASSERT_EQ(m.list_size(), 10);
         EXPECT_EQ(m.sum(), 10u);
         EXPECT_EQ(m.type(), 1u);
         EXPECT_TRUE(m.has_sessionid());
         EXPECT_FALSE(m.list(0).namecn().empty());
         EXPECT_FALSE(m.list(0).nameen().empty());
       }},
      {"hk stock status", Market::hk, symbols(30, {"00700.hk"}), [](const QByteArray& f) {
         EXPECT_TRUE(decode<pbhk::StockStatus>(f, "1016").has_ipostatus());
       }},
      {"us stock status", Market::us, symbols(30, {"AAPL.us"}), [](const QByteArray& f) {
         EXPECT_TRUE(decode<pbus::StockStatus>(f, "1016").has_securitystatus());
       }},
      {"broker statistics", Market::hk, with(envelope(32), {{"symbol", "00700.hk"}}), [](const QByteArray& f) {
         const auto m = decode<pbhk::BrokerRankingList>(f, "1018");
         EXPECT_GT(m.buylist_size(), 0);
         EXPECT_GT(m.selllist_size(), 0);
       }},
      {"warrant quote on the US socket", Market::us, symbols(34, {"AAPL.us"}, 1), [](const QByteArray& f) {
         EXPECT_EQ(decode<pbhk::WarrantQuote>(f, "1020").timemode(), 1);
       }},
      // The record of the A/H pair (premium_book.h).
      {"market premium", Market::hk, symbols(36, {"601318.sh"}), [](const QByteArray& f) {
         const auto m = decode<pbhk::MarketPremium>(f, "1021");
         EXPECT_EQ(m.symbol(), "601318.sh");
         EXPECT_EQ(m.cnsymbol(), "601318.sh");
         EXPECT_EQ(m.hksymbol(), "02318.hk");
         EXPECT_TRUE(m.has_timemode());
       }},
  };
  int connection = 0;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const auto frames = send(row.market, ++connection, row.request);
    ASSERT_EQ(response(frames).code(), "0") << response(frames).msg();
    ASSERT_EQ(frames.size(), 2);
    EXPECT_TRUE(frames[1].binary);
    row.check(frames[1].data);
  }

  // One push per symbol; an index quote only for what can be an index.
  EXPECT_EQ(send(Market::hk, 900, symbols(1, {"00700.hk", "09988.hk", "03690.hk"})).size(), 4);
  EXPECT_EQ(send(Market::hk, 900, symbols(20, {"00700.hk", "HSI.hk"})).size(), 2);
}

// The terminal's China-concept push (type 1) lists what the rank route
// answers for kind "C" in the same session: the same symbols, order and rates.
TEST_F(MarketFeedTest, TheUsChinaConceptRankingFollowsTheRankRoute) {
  for (const int sortType : {1, 0}) {
    SCOPED_TRACE(sortType);
    Json request = envelope(26);
    request["sum"] = 10;
    request["type"] = 1;
    request["sortType"] = sortType;
    const auto frames = send(Market::us, 40 + sortType, request);
    ASSERT_EQ(response(frames).code(), "0") << response(frames).msg();
    ASSERT_EQ(frames.size(), 2);
    const auto m = decode<pbus::RankingList>(frames[1].data, "1014");
    const Json expected =
        us_rank::stockRank(sim->universe(),
                           Json{{"kind", "C"}, {"sortField", "changeRate"}, {"sortType", sortType},
                                {"sessionId", m.sessionid()}, {"pageSize", 10}},
                           clock.nowUtc())
            .value("list", Json::array());
    ASSERT_EQ(expected.size(), 10u) << "the book lists at least ten China-concept stocks";
    ASSERT_EQ(m.list_size(), 10);
    for (int i = 0; i < m.list_size(); ++i) {
      EXPECT_EQ(m.list(i).symbol(), expected[std::size_t(i)].value("symbol", std::string())) << i;
      EXPECT_DOUBLE_EQ(m.list(i).changerate(), expected[std::size_t(i)].value("changeRate", 0.0)) << i;
      EXPECT_EQ(m.list(i).namecn(), expected[std::size_t(i)].value("nameCn", std::string())) << i;
    }
    if (sortType == 1) EXPECT_GE(m.list(0).changerate(), m.list(9).changerate());
    else EXPECT_LE(m.list(0).changerate(), m.list(9).changerate());
  }
}

TEST_F(MarketFeedTest, FiveMinuteBarsComeFromTheIntradayModelAndStopWhileTheMarketIsShut) {
  const auto with = [](Json j, const Json& extra) {
    for (auto it = extra.begin(); it != extra.end(); ++it) j[it.key()] = it.value();
    return j;
  };
  // Tuesday 10:02:30 in Hong Kong.
  clock.setWallTime(QDateTime(QDate(2024, 1, 2), QTime(2, 2, 30), Qt::UTC));
  const auto frames = send(Market::hk, 1, with(symbols(9, {"00700.hk"}), {{"candleMode", 1}, {"type", 6}}));
  ASSERT_EQ(frames.size(), 2);
  const auto first = decode<pbhk::Kline>(frames[1].data, "1005");
  const auto live = currentIntradayBar(sim->universe(), *sim->universe().find(QStringLiteral("00700.hk")), clock.nowUtc());
  ASSERT_TRUE(live);
  EXPECT_EQ(first.date(), "2024-01-02 10:05:00");
  EXPECT_EQ(first.type(), 6u);
  EXPECT_DOUBLE_EQ(first.close(), live->bar.close / 1000.0);
  EXPECT_DOUBLE_EQ(first.high(), live->bar.high / 1000.0);
  EXPECT_DOUBLE_EQ(first.preclose(), live->preClose / 1000.0);
  EXPECT_EQ(first.volume(), quint32(live->bar.volume));
  // Three minutes on: the next bucket.
  clock.advance(std::chrono::minutes(3));
  QByteArray next;
  EXPECT_EQ(feed->pushGenerated(Market::hk, FeedKind::kline, QStringLiteral("00700.hk"), false,
                                [&](const QByteArray& f) { return next = f; }),
            1);
  EXPECT_EQ(decode<pbhk::Kline>(next, "1005").date(), "2024-01-02 10:10:00");
  // Lunch, and before the bell: nothing for a five-minute subscriber.
  clock.setWallTime(QDateTime(QDate(2024, 1, 2), QTime(4, 30), Qt::UTC));
  EXPECT_EQ(feed->pushGenerated(Market::hk, FeedKind::kline, QStringLiteral("00700.hk")), 0);
  clock.setWallTime(QDateTime(QDate(2024, 1, 2), QTime(0, 30), Qt::UTC));
  EXPECT_EQ(send(Market::hk, 2, with(symbols(9, {"00700.hk"}), {{"candleMode", 1}, {"type", 6}})).size(), 1);
}

TEST_F(MarketFeedTest, ServesSubscribersOverTheSocketAndForgetsClosedConnections) {
  struct Client {
    QWebSocket ws;
    QList<QByteArray> frames;
  };
  Client a;
  Client b;
  for (Client* c : {&a, &b}) {
    QObject::connect(&c->ws, &QWebSocket::binaryMessageReceived, &c->ws, [c](const QByteArray& f) { c->frames << f; });
    c->ws.setSslConfiguration(sim->clientSslConfiguration());
    c->ws.open(sim->socketUrl(Market::hk));
  }
  ASSERT_TRUE(waitUntil([&] { return sim->connectionCount(Market::hk) == 2; }));
  ASSERT_TRUE(waitUntil([&] { return a.ws.state() == QAbstractSocket::ConnectedState && b.ws.state() == QAbstractSocket::ConnectedState; }));
  QSignalSpy changed(feed.get(), &MarketFeed::subscriptionsChanged);

  a.ws.sendTextMessage(QString::fromStdString(symbols(1, {"00700.hk", "09988.hk"}).dump()));
  b.ws.sendTextMessage(QString::fromStdString(symbols(1, {"09988.hk"}).dump()));
  ASSERT_TRUE(waitUntil([&] { return a.frames.size() == 3 && b.frames.size() == 2; }));
  EXPECT_EQ(decode<pbc::Response>(a.frames[0], "1006").code(), "0");
  EXPECT_EQ(decode<pbhk::Snap>(a.frames[1], "1001").symbol(), "00700.hk");
  EXPECT_EQ(decode<pbhk::Snap>(a.frames[2], "1001").symbol(), "09988.hk");

  // A scripted push reaches only the subscribers of its symbol, as given.
  EXPECT_EQ(feed->pushKind(Market::hk, FeedKind::snapshot, "00700.HK", {{"last", 321.5}}), 1);
  EXPECT_EQ(feed->pushKind(Market::hk, FeedKind::snapshot, "09988.hk", {{"last", 80.0}},
                           [](const QByteArray& f) { return feed_frames::withExtraField(f); }),
            2);
  EXPECT_EQ(feed->pushKind(Market::hk, FeedKind::trade, "00700.hk", {}), 0);
  ASSERT_TRUE(waitUntil([&] { return a.frames.size() == 5 && b.frames.size() == 3; }));
  const auto only = decode<pbhk::Snap>(a.frames[3], "1001");
  EXPECT_EQ(only.symbol(), "00700.hk");
  EXPECT_EQ(only.last(), 321.5);
  EXPECT_FALSE(only.has_volume());
  pbhk::Snap extra;
  ASSERT_TRUE(extra.ParseFromArray(b.frames[2].data(), static_cast<int>(b.frames[2].size())));
  EXPECT_EQ(extra.last(), 80.0);
  EXPECT_FALSE(extra.GetReflection()->GetUnknownFields(extra).empty());

  // A closed connection forgets all it held; the other keeps its own.
  const int before = static_cast<int>(changed.size());
  a.ws.close();
  ASSERT_TRUE(waitUntil([&] { return sim->connectionCount(Market::hk) == 1; }));
  EXPECT_EQ(changed.size(), before + 1);
  EXPECT_EQ(feed->subscriptionTexts(Market::hk), QStringList{"1 09988.hk timeMode=0"});
}

TEST(FeedFramesTest, ScriptedFramesHaveTheirShapes) {
  EXPECT_EQ(feed_frames::quoteReset(), QByteArray::fromHex("0a0431303139"));
  pbc::BaseMsg base;
  const QByteArray vcm = feed_frames::vcm(QStringLiteral("00700.hk"));
  ASSERT_TRUE(base.ParseFromArray(vcm.data(), static_cast<int>(vcm.size())));
  EXPECT_EQ(base.protocol(), "1012");

  // Cut anywhere in its last field, a frame must no longer decode.
  for (const QByteArray& frame : {frames::hk::snap({{"last", 1.5}}), frames::hk::snap({{"symbol", "00700.hk"}}),
                                  frames::hk::snap({{"volume", 300}}), protocolOnlyFrame("1001")}) {
    pbhk::Snap m;
    const QByteArray cut = feed_frames::truncated(frame);
    EXPECT_FALSE(m.ParseFromArray(cut.data(), static_cast<int>(cut.size()))) << frame.toHex().toStdString();
  }

  const QByteArray stamped = feed_frames::stamped(feed_frames::withExtraField(frames::us::snap({{"last", 2.0}})), 0x0102030405060708ULL);
  EXPECT_EQ(stamped.right(10), QByteArray::fromHex("b93e0807060504030201"));
  EXPECT_EQ(feed_frames::stampOf(stamped), 0x0102030405060708ULL);
  EXPECT_EQ(feed_frames::stampOf(frames::us::snap({{"last", 2.0}})), std::nullopt);
  EXPECT_EQ(feed_frames::stampOf(feed_frames::truncated(stamped)), std::nullopt);
  pbus::Snap snap;
  ASSERT_TRUE(snap.ParseFromArray(stamped.data(), static_cast<int>(stamped.size())));
  EXPECT_EQ(snap.last(), 2.0);
}

TEST(FeedGeneratorTest, ReadsAMix) {
  const auto mix = FeedGenerator::parseMix(QStringLiteral("snapshot@hk:50, extendSnapshot:15,trade"));
  ASSERT_TRUE(mix);
  ASSERT_EQ(mix->size(), 3);
  EXPECT_EQ((*mix)[0].kind, FeedKind::snapshot);
  EXPECT_EQ((*mix)[0].market, Market::hk);
  EXPECT_EQ((*mix)[0].weight, 50);
  EXPECT_EQ((*mix)[1].market, std::nullopt);
  EXPECT_EQ((*mix)[2].weight, 1);
  for (const char* bad : {"", "snap:1", "trade:x", "trade@eu:1", "trade:-1"}) {
    QString error;
    EXPECT_FALSE(FeedGenerator::parseMix(QString::fromLatin1(bad), &error)) << bad;
    EXPECT_FALSE(error.isEmpty()) << bad;
  }
}

TEST_F(MarketFeedTest, GeneratorKeepsItsRateAndMixAndStampsEachFrame) {
  QWebSocket ws;
  QList<QByteArray> frames;
  QObject::connect(&ws, &QWebSocket::binaryMessageReceived, &ws, [&](const QByteArray& f) { frames << f; });
  ws.setSslConfiguration(sim->clientSslConfiguration());
  ws.open(sim->socketUrl(Market::hk));
  ASSERT_TRUE(waitUntil([&] { return ws.state() == QAbstractSocket::ConnectedState; }));
  ws.sendTextMessage(QString::fromStdString(symbols(1, {"00700.hk", "09988.hk"}).dump()));
  ws.sendTextMessage(QString::fromStdString(symbols(3, {"00700.hk", "09988.hk"}).dump()));
  ASSERT_TRUE(waitUntil([&] { return frames.size() == 6; }));
  frames.clear();

  FeedGenerator::Options options;
  options.rate = 200;
  options.mix = {{FeedKind::snapshot, 3, Market::hk}, {FeedKind::trade, 1, Market::hk}};
  options.symbols = {"00700.hk", "09988.hk", "AAPL.us"};
  options.clock = &clock;
  options.stamp = [this] { return static_cast<quint64>(clock.monotonicMs()) * 1'000'000; };
  options.tickMs = 5;
  FeedGenerator generator(*feed, options);
  generator.start();
  clock.advance(std::chrono::milliseconds(1000));
  EXPECT_EQ(generator.generated(), 200);
  EXPECT_EQ(generator.sent(), 200);
  ASSERT_TRUE(waitUntil([&] { return frames.size() == 200; }));

  int snaps = 0;
  int trades = 0;
  quint64 previous = 0;
  for (const QByteArray& f : frames) {
    const auto stamp = feed_frames::stampOf(f);
    ASSERT_TRUE(stamp);
    EXPECT_GE(*stamp, previous);
    EXPECT_GT(*stamp, 0u);
    EXPECT_LE(*stamp, 1000u * 1'000'000);
    EXPECT_EQ(*stamp % 5'000'000, 0u) << "stamped on its tick";
    previous = *stamp;
    pbc::BaseMsg base;
    ASSERT_TRUE(base.ParseFromArray(f.data(), static_cast<int>(f.size())));
    snaps += base.protocol() == "1001";
    trades += base.protocol() == "1003";
  }
  EXPECT_EQ(snaps, 150);
  EXPECT_EQ(trades, 50);
  // A live update carries a few fields, not the whole picture.
  pbhk::Snap update;
  ASSERT_TRUE(update.ParseFromArray(frames.front().data(), static_cast<int>(frames.front().size())));
  EXPECT_EQ(update.symbol(), "00700.hk");
  EXPECT_TRUE(update.has_last() && update.has_changerate());
  EXPECT_FALSE(update.has_open());

  generator.stop();
  clock.advance(std::chrono::milliseconds(1000));
  EXPECT_EQ(generator.generated(), 200);
}

// A client merges each snapshot push into what it holds: every push carries
// the day's high and low with its last, and the last never lies outside them.
TEST_F(MarketFeedTest, EverySnapshotPushCarriesAHighAndLowAroundItsLast) {
  QWebSocket ws;
  QList<QByteArray> frames;
  QObject::connect(&ws, &QWebSocket::binaryMessageReceived, &ws, [&](const QByteArray& f) { frames << f; });
  ws.setSslConfiguration(sim->clientSslConfiguration());
  ws.open(sim->socketUrl(Market::hk));
  ASSERT_TRUE(waitUntil([&] { return ws.state() == QAbstractSocket::ConnectedState; }));
  ws.sendTextMessage(QString::fromStdString(symbols(1, {"00700.hk", "09988.hk", "01810.hk"}).dump()));
  ASSERT_TRUE(waitUntil([&] { return frames.size() == 4; }));

  FeedGenerator::Options options;
  options.rate = 300;
  options.mix = {{FeedKind::snapshot, 1, Market::hk}};
  options.clock = &clock;
  options.tickMs = 5;
  FeedGenerator generator(*feed, options);
  generator.start();
  clock.advance(std::chrono::milliseconds(2000));
  generator.stop();
  ASSERT_TRUE(waitUntil([&] { return frames.size() == 4 + 600; }));
  std::map<std::string, double> highs;
  int snaps = 0;
  for (const QByteArray& f : frames) {
    pbhk::Snap s;
    if (!s.ParseFromArray(f.data(), static_cast<int>(f.size())) || s.protocol() != "1001") continue;
    ++snaps;
    ASSERT_TRUE(s.has_last() && s.has_high() && s.has_low()) << s.symbol() << " push " << snaps;
    EXPECT_LE(s.low(), s.last()) << s.symbol() << " push " << snaps;
    EXPECT_GE(s.high(), s.last()) << s.symbol() << " push " << snaps;
    // The day's high only rises.
    EXPECT_GE(s.high(), highs[s.symbol()]) << s.symbol();
    highs[s.symbol()] = s.high();
  }
  EXPECT_EQ(snaps, 3 + 600);
}

// The extended quote agrees with the last shown: its market value is the
// last times the shares, its 52-week range holds the last, in the subscribe
// picture and in every live push after it, for stocks, funds and warrants.
TEST_F(MarketFeedTest, ExtendedQuotesAgreeWithTheLastShown) {
  clock.setWallTime(QDateTime(QDate(2026, 3, 17), QTime(14, 20), QTimeZone("Asia/Hong_Kong")).toUTC());
  QWebSocket ws;
  QList<QByteArray> frames;
  QObject::connect(&ws, &QWebSocket::binaryMessageReceived, &ws, [&](const QByteArray& f) { frames << f; });
  ws.setSslConfiguration(sim->clientSslConfiguration());
  ws.open(sim->socketUrl(Market::hk));
  ASSERT_TRUE(waitUntil([&] { return ws.state() == QAbstractSocket::ConnectedState; }));
  const MarketBook& book = sim->universe().book();
  QStringList picked{QStringLiteral("00700.hk"), QStringLiteral("02800.hk"), book.warrants().front().symbol};
  for (const Security& s : sim->universe().securities(Exchange::hk)) {
    if (picked.size() >= 24) break;
    if (s.kind == SecurityKind::stock && !picked.contains(s.symbol)) picked << s.symbol;
  }
  Json snapshots = envelope(1), extended = envelope(18);
  snapshots["symbols"] = extended["symbols"] = Json::array();
  for (const QString& symbol : picked) {
    snapshots["symbols"].push_back(symbol.toStdString());
    extended["symbols"].push_back(symbol.toStdString());
  }
  snapshots["timeMode"] = extended["timeMode"] = 0;
  ws.sendTextMessage(QString::fromStdString(snapshots.dump()));
  ASSERT_TRUE(waitUntil([&] { return frames.size() == picked.size() + 1; }));
  ws.sendTextMessage(QString::fromStdString(extended.dump()));
  ASSERT_TRUE(waitUntil([&] { return frames.size() == 2 * (picked.size() + 1); }));

  FeedGenerator::Options options;
  options.rate = 400;
  options.mix = {{FeedKind::snapshot, 3, Market::hk}, {FeedKind::extendSnapshot, 1, Market::hk}};
  options.clock = &clock;
  options.tickMs = 5;
  FeedGenerator generator(*feed, options);
  generator.start();
  clock.advance(std::chrono::milliseconds(3000));
  generator.stop();
  ASSERT_TRUE(waitUntil([&] { return frames.size() == 2 * (picked.size() + 1) + 1200; }));

  std::map<std::string, double> last;
  int checked = 0;
  for (const QByteArray& f : frames) {
    pbc::BaseMsg base;
    if (!base.ParseFromArray(f.data(), static_cast<int>(f.size()))) continue;
    if (base.protocol() == "1001") {
      pbhk::Snap snap;  // live pushes carry their send stamp beside the layout
      ASSERT_TRUE(snap.ParseFromArray(f.data(), static_cast<int>(f.size())));
      if (snap.has_last()) last[snap.symbol()] = snap.last();
    } else if (base.protocol() == "1010") {
      pbhk::ExtendSnap e;
      ASSERT_TRUE(e.ParseFromArray(f.data(), static_cast<int>(f.size())));
      ASSERT_TRUE(last.count(e.symbol())) << e.symbol();
      const double price = last[e.symbol()];
      ASSERT_TRUE(e.has_week52high() && e.has_week52low() && e.has_totalmarketvalue()) << e.symbol();
      EXPECT_LE(e.week52low(), price) << e.symbol();
      EXPECT_GE(e.week52high(), price) << e.symbol();
      EXPECT_GT(e.totalshares(), 0u) << e.symbol();
      EXPECT_NEAR(e.totalmarketvalue(), price * double(e.totalshares()), 1.0) << e.symbol();
      ++checked;
    }
  }
  EXPECT_EQ(checked, picked.size() + 300);
}

// A closed market does not tick: outside its sessions the demo's feed
// pushes nothing for its securities, and no trade is stamped outside them,
// not even the subscribe picture's last trade.
TEST_F(MarketFeedTest, TradesStayInsideTheMarketsSessions) {
  const auto hk = [](QDate day, int hour, int minute) {
    return QDateTime(day, QTime(hour, minute), QTimeZone("Asia/Hong_Kong")).toUTC();
  };
  const auto inSession = [](const std::string& time) {
    const QDateTime at = QDateTime::fromString(QString::fromStdString(time), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    const QTime t = at.time();
    return at.isValid() && at.date().dayOfWeek() <= 5 &&
           ((t >= QTime(9, 30) && t <= QTime(12, 0)) || (t >= QTime(13, 0) && t <= QTime(16, 0)));
  };
  const QDate tuesday(2026, 3, 17);
  struct Moment {
    const char* name;
    QDateTime at;
    bool trades;
  };
  for (const Moment& m : {Moment{"lunch", hk(tuesday, 12, 30), false}, Moment{"before the open", hk(tuesday, 4, 35), false},
                          Moment{"saturday", hk(tuesday.addDays(-3), 11, 0), false},
                          Moment{"afternoon", hk(tuesday, 14, 10), true}}) {
    SCOPED_TRACE(m.name);
    clock.setWallTime(m.at);
    QWebSocket ws;
    QList<QByteArray> frames;
    QObject::connect(&ws, &QWebSocket::binaryMessageReceived, &ws, [&](const QByteArray& f) { frames << f; });
    ws.setSslConfiguration(sim->clientSslConfiguration());
    ws.open(sim->socketUrl(Market::hk));
    ASSERT_TRUE(waitUntil([&] { return ws.state() == QAbstractSocket::ConnectedState; }));
    ws.sendTextMessage(QString::fromStdString(symbols(3, {"00700.hk", "09988.hk"}).dump()));
    ASSERT_TRUE(waitUntil([&] { return frames.size() == 3; }));

    FeedGenerator::Options options;
    options.rate = 100;
    options.mix = {{FeedKind::trade, 1, Market::hk}};
    options.clock = &clock;
    options.tickMs = 5;
    options.marketHours = true;
    FeedGenerator generator(*feed, options);
    generator.start();
    clock.advance(std::chrono::milliseconds(500));
    generator.stop();
    EXPECT_EQ(generator.generated(), 50);
    EXPECT_EQ(generator.sent(), m.trades ? 50 : 0);
    ASSERT_TRUE(waitUntil([&] { return frames.size() == 3 + generator.sent(); }));
    for (const QByteArray& f : frames) {
      pbc::BaseMsg base;
      if (!base.ParseFromArray(f.data(), static_cast<int>(f.size())) || base.protocol() != "1003") continue;
      pbhk::Trade trade;
      ASSERT_TRUE(trade.ParseFromArray(f.data(), static_cast<int>(f.size())));
      EXPECT_TRUE(inSession(trade.time())) << trade.symbol() << " at " << trade.time();
    }
    ws.close();
    ASSERT_TRUE(waitUntil([&] { return feed->subscriptions(Market::hk).isEmpty(); }));
  }
}

TEST_F(MarketFeedTest, WithoutSymbolsTheGeneratorFeedsWhatWasSubscribedAndBookQuotesAgreeWithHttp) {
  QWebSocket ws;
  QList<QByteArray> frames;
  QObject::connect(&ws, &QWebSocket::binaryMessageReceived, &ws, [&](const QByteArray& f) { frames << f; });
  ws.setSslConfiguration(sim->clientSslConfiguration());
  ws.open(sim->socketUrl(Market::hk));
  ASSERT_TRUE(waitUntil([&] { return ws.state() == QAbstractSocket::ConnectedState; }));
  const MarketBook& book = sim->universe().book();
  const QString plate = book.plates(Exchange::hk, true).front()->symbol;
  const QString warrant = book.warrants().front().symbol;
  ws.sendTextMessage(QString::fromStdString(symbols(20, {plate.toUtf8().constData()}).dump()));
  ws.sendTextMessage(QString::fromStdString(symbols(34, {warrant.toUtf8().constData()}).dump()));
  ASSERT_TRUE(waitUntil([&] { return frames.size() == 4; }));

  // The subscribe's own picture: the plate with its rising and falling
  // counts as its HTTP snapshot has them; the warrant with its columns.
  const Json snap = book_routes::snapshot(sim->universe(), *sim->universe().lookup(plate), clock.nowUtc());
  const auto index = decode<pbhk::IndexQuote>(frames[1], "1011");
  EXPECT_EQ(index.symbol(), plate.toStdString());
  EXPECT_EQ(static_cast<int>(index.rise() + index.flat() + index.fall()), book.plate(plate)->constituents.size());
  EXPECT_EQ(index.rise(), snap["rise"].get<quint32>());
  EXPECT_DOUBLE_EQ(index.changerate(), snap["changeRate"].get<double>());
  const auto w = decode<pbhk::WarrantQuote>(frames[3], "1020");
  EXPECT_EQ(w.maturitydate(), book.warrants().front().maturity.toString(Qt::ISODate).toStdString());
  EXPECT_EQ(w.stockowner(), book.warrants().front().underlying.toStdString());
  EXPECT_GT(w.gearingrate(), 0);
  frames.clear();

  FeedGenerator::Options options;
  options.rate = 100;
  options.mix = {{FeedKind::indexQuote, 1, std::nullopt}, {FeedKind::warrantQuote, 1, std::nullopt}};
  options.clock = &clock;
  options.tickMs = 5;
  FeedGenerator generator(*feed, options);
  generator.start();
  clock.advance(std::chrono::milliseconds(200));
  EXPECT_EQ(generator.generated(), 20);
  EXPECT_EQ(generator.sent(), 20);  // every frame went to a subscriber
  ASSERT_TRUE(waitUntil([&] { return frames.size() == 20; }));
  // Unsubscribed, the plate is no longer drawn.
  ws.sendTextMessage(QString::fromStdString(symbols(21, {plate.toUtf8().constData()}).dump()));
  ASSERT_TRUE(waitUntil([&] { return feed->subscriptions(Market::hk).size() == 1; }));
  const qint64 sentBefore = generator.sent();
  clock.advance(std::chrono::milliseconds(200));
  EXPECT_EQ(generator.sent() - sentBefore, 10);  // the warrant's turns only
  generator.stop();
}

// The gainer/loser map's plates: after the subscribe picture each push moves a
// plate's rate, far enough to cross zero, and not in step with the others, so
// the map's tiles change size, rank and side; the level follows the rate.
TEST_F(MarketFeedTest, SubscribedPlatesGetPushesWhoseRatesMoveAcrossZeroAndOutOfStep) {
  QWebSocket ws;
  QList<QByteArray> frames;
  QObject::connect(&ws, &QWebSocket::binaryMessageReceived, &ws, [&](const QByteArray& f) { frames << f; });
  ws.setSslConfiguration(sim->clientSslConfiguration());
  ws.open(sim->socketUrl(Market::hk));
  ASSERT_TRUE(waitUntil([&] { return ws.state() == QAbstractSocket::ConnectedState; }));
  const MarketBook& book = sim->universe().book();
  std::vector<std::string> plates;
  for (const bool isConcept : {false, true}) {
    int taken = 0;
    for (const BookPlate* p : book.plates(Exchange::hk, isConcept)) {
      if (taken == 2) break;
      if (!p->symbol.contains(u'.')) continue;  // the bare exchange codes have tests of their own
      plates.push_back(p->symbol.toStdString());
      ++taken;
    }
    ASSERT_EQ(taken, 2);
  }
  Json sub = envelope(20);
  sub["symbols"] = plates;
  sub["timeMode"] = 0;
  ws.sendTextMessage(QString::fromStdString(sub.dump()));
  ASSERT_TRUE(waitUntil([&] { return frames.size() == 1 + static_cast<int>(plates.size()); }));
  frames.clear();

  FeedGenerator::Options options;
  options.rate = 100;
  options.mix = {{FeedKind::indexQuote, 1, std::nullopt}};
  options.clock = &clock;
  options.tickMs = 5;
  FeedGenerator generator(*feed, options);
  generator.start();
  clock.advance(std::chrono::milliseconds(2000));  // 50 pushes a plate, same minute
  generator.stop();
  ASSERT_TRUE(waitUntil([&] { return frames.size() == 200; }));

  std::map<std::string, double> latest;
  std::map<std::string, std::set<double>> seen;
  std::set<std::vector<std::string>> orders;
  for (const QByteArray& frame : frames) {
    // Generated frames carry the generator's stamp past the layout's fields.
    pbhk::IndexQuote q;
    ASSERT_TRUE(q.ParseFromArray(frame.data(), static_cast<int>(frame.size())));
    ASSERT_EQ(q.protocol(), "1011");
    EXPECT_NEAR(q.last(), q.preclose() * (1.0 + q.changerate() / 100.0), 0.011) << q.symbol();
    EXPECT_NEAR(q.change(), q.last() - q.preclose(), 0.011) << q.symbol();
    latest[q.symbol()] = q.changerate();
    seen[q.symbol()].insert(q.changerate());
    if (latest.size() == plates.size()) {
      std::vector<std::string> order = plates;
      std::sort(order.begin(), order.end(), [&](const auto& a, const auto& b) { return latest[a] > latest[b]; });
      orders.insert(order);
    }
  }
  ASSERT_EQ(seen.size(), plates.size());
  for (const auto& [symbol, rates] : seen) {
    EXPECT_GE(rates.size(), 10u) << symbol;
    EXPECT_LT(*rates.begin(), 0) << symbol;   // falling side
    EXPECT_GT(*rates.rbegin(), 0) << symbol;  // rising side
  }
  EXPECT_GE(orders.size(), 3u);  // the rank changes
}

// The demo's feed at its own rate and mix: every security of the seeded
// watchlists (the demo's list and the row kinds' group) gets pushes of its
// kind once the terminal subscribed it, so the demo's left list moves.
TEST_F(MarketFeedTest, TheDefaultFeedCarriesEverySecurityOfTheSeededWatchlists) {
  UserBook users(*sim);
  users.addUser(QStringLiteral("86-13800000077"), QStringLiteral("seeded"), 77, {});
  WatchlistBook book(*sim, users);
  book.seed(QStringLiteral("seeded"));
  seedRowKinds(book, sim->universe(), QStringLiteral("seeded"));
  QMap<Market, QStringList> snapshots;
  QString index;
  QString warrant;
  for (const auto& g : book.book(QStringLiteral("seeded")).groups) {
    for (const auto& e : g.entries) {
      const auto market = socketMarketOf(e.assetId);
      if (!e.delistDateStr.isEmpty() || !market) continue;  // the delisted entry, the funds
      const Security* s = sim->universe().lookup(e.assetId);
      ASSERT_NE(s, nullptr) << e.assetId.toStdString() << " is not in the listing";
      if (s->kind == SecurityKind::index) {
        index = s->symbol;
      } else {
        if (s->kind == SecurityKind::warrant) warrant = s->symbol;
        if (!snapshots[*market].contains(s->symbol)) snapshots[*market] << s->symbol;
      }
    }
  }
  ASSERT_FALSE(index.isEmpty());
  ASSERT_FALSE(warrant.isEmpty());
  ASSERT_EQ(snapshots.size(), 3) << "Hong Kong, Shanghai/Shenzhen and US shares";

  std::map<Market, std::unique_ptr<QWebSocket>> sockets;
  QMap<QString, int> pushes;  // "protocol symbol"
  for (const auto& [market, list] : snapshots.asKeyValueRange()) {
    auto ws = std::make_unique<QWebSocket>();
    const Market m = market;
    QObject::connect(ws.get(), &QWebSocket::binaryMessageReceived, ws.get(), [&pushes, m](const QByteArray& f) {
      pbc::BaseMsg base;
      if (!base.ParseFromArray(f.data(), static_cast<int>(f.size()))) return;
      // The feed's stamp rides in a field of its own: read the symbol only.
      const auto symbolOf = [&f](auto message) {
        return message.ParseFromArray(f.data(), static_cast<int>(f.size())) ? message.symbol() : std::string();
      };
      std::string symbol;
      if (base.protocol() == "1001") {
        if (m == Market::hk) symbol = symbolOf(pbhk::Snap());
        if (m == Market::hs) symbol = symbolOf(pbhs::Snap());
        if (m == Market::us) symbol = symbolOf(pbus::Snap());
      } else if (base.protocol() == "1011" && m == Market::hk) {
        symbol = symbolOf(pbhk::IndexQuote());
      } else if (base.protocol() == "1020") {
        symbol = symbolOf(pbhk::WarrantQuote());
      }
      if (!symbol.empty()) ++pushes[QString::fromStdString(base.protocol() + " " + symbol).toLower()];
    });
    ws->setSslConfiguration(sim->clientSslConfiguration());
    ws->open(sim->socketUrl(m));
    ASSERT_TRUE(waitUntil([&] { return ws->state() == QAbstractSocket::ConnectedState; }));
    for (const QString& symbol : list) {
      Json sub = envelope(1);
      sub["symbols"] = Json::array({symbol.toStdString()});
      sub["timeMode"] = 0;
      ws->sendTextMessage(QString::fromStdString(sub.dump()));
    }
    if (m == Market::hk) {
      Json sub = envelope(20);
      sub["symbols"] = Json::array({index.toStdString()});
      sub["timeMode"] = 0;
      ws->sendTextMessage(QString::fromStdString(sub.dump()));
      sub = envelope(34);
      sub["symbols"] = Json::array({warrant.toStdString()});
      sub["timeMode"] = 0;
      ws->sendTextMessage(QString::fromStdString(sub.dump()));
    }
    sockets[m] = std::move(ws);
  }
  int wanted = 2;
  for (const QStringList& list : snapshots) wanted += static_cast<int>(list.size());
  int subscribed = 0;
  ASSERT_TRUE(waitUntil([&] {
    subscribed = 0;
    for (Market m : {Market::hk, Market::hs, Market::us}) subscribed += static_cast<int>(feed->subscriptions(m).size());
    return subscribed == wanted;
  })) << subscribed << " of " << wanted;
  qorvi::test::drainEvents();
  pushes.clear();

  FeedGenerator::Options options;
  options.rate = FeedGenerator::kDefaultRate;
  const auto mix = FeedGenerator::parseMix(FeedGenerator::kDefaultMix);
  ASSERT_TRUE(mix);
  options.mix = *mix;
  options.clock = &clock;
  options.tickMs = 5;
  FeedGenerator generator(*feed, options);
  generator.start();
  for (int second = 0; second < 5; ++second) clock.advance(std::chrono::milliseconds(1000));
  generator.stop();
  const auto pushed = [&](const char* protocol, const QString& symbol) {
    return pushes.value((QLatin1String(protocol) + u' ' + symbol).toLower());
  };
  const auto allPushed = [&] {
    for (const QStringList& list : snapshots) {
      for (const QString& symbol : list) {
        if (pushed("1001", symbol) == 0) return false;
      }
    }
    return pushed("1011", index) > 0 && pushed("1020", warrant) > 0;
  };
  EXPECT_TRUE(waitUntil(allPushed, 10000)) << [&] {
    std::string missing;
    for (const QStringList& list : snapshots) {
      for (const QString& symbol : list) {
        if (pushed("1001", symbol) == 0) missing += symbol.toStdString() + " ";
      }
    }
    return missing;
  }();
}

TEST_F(MarketFeedTest, TheBenchmarkGroupHoldsAThousandBookStocksOfTheFourMarketsInTurn) {
  const QStringList group = marketBookGroup(sim->universe(), 1000);
  ASSERT_EQ(group.size(), 1000);
  EXPECT_EQ(QSet<QString>(group.begin(), group.end()).size(), 1000) << "one listing each";
  QMap<Exchange, int> perMarket;
  for (qsizetype i = 0; i < group.size(); ++i) {
    const Security* s = sim->universe().lookup(group[i]);
    ASSERT_NE(s, nullptr) << group[i].toStdString();
    EXPECT_EQ(s->kind, SecurityKind::stock) << group[i].toStdString();
    EXPECT_FALSE(s->nameSc.isEmpty()) << group[i].toStdString();
    ++perMarket[s->exchange];
  }
  EXPECT_EQ(perMarket, (QMap<Exchange, int>{{Exchange::hk, 250}, {Exchange::us, 250}, {Exchange::sh, 250}, {Exchange::sz, 250}}));
  // The four sockets in turn from the first row on, the same for the same seed.
  EXPECT_EQ(sim->universe().lookup(group[1])->exchange, Exchange::us);
  EXPECT_EQ(sim->universe().lookup(group[3])->exchange, Exchange::sz);
  const Universe again(sim->universe().seed());
  EXPECT_EQ(marketBookGroup(again, 1000), group);

  UserBook users(*sim);
  users.addUser(QStringLiteral("86-13800000078"), QStringLiteral("bench"), 78, {});
  WatchlistBook book(*sim, users);
  book.seed(QStringLiteral("bench"));
  EXPECT_EQ(seedMarketBookGroup(book, sim->universe(), QStringLiteral("bench"), 1000), group);
  QStringList held;
  for (const auto& g : book.book(QStringLiteral("bench")).groups) {
    if (g.groupId != 1) continue;
    for (const auto& e : g.entries) held << e.assetId;
  }
  EXPECT_EQ(held, group);
}

TEST(SimulatorThreadTest, FeedsFromAThreadOfItsOwn) {
  SimulatorThread thread;
  QString error;
  ASSERT_TRUE(thread.start(&error)) << error.toStdString();
  const QString password = thread.simulator().secrets().quotePassword;

  QWebSocket ws;
  QList<QByteArray> frames;
  QObject::connect(&ws, &QWebSocket::binaryMessageReceived, &ws, [&](const QByteArray& f) { frames << f; });
  ws.setSslConfiguration(thread.simulator().clientSslConfiguration());
  ws.open(thread.simulator().socketUrl(Market::us));
  ASSERT_TRUE(waitUntil([&] { return ws.state() == QAbstractSocket::ConnectedState; }));
  const qint64 ms = qorvi::test::nowMs();
  ws.sendTextMessage(QStringLiteral(R"({"version":"1.0.0","token":"%1","command":1,"symbols":["AAPL.us"],"timeMode":0})")
                         .arg(quoteToken(QStringLiteral("1"), ms, password)));
  ASSERT_TRUE(waitUntil([&] { return frames.size() == 2; }));
  frames.clear();

  FeedGenerator::Options options;
  options.rate = 500;
  options.symbols = {"AAPL.us"};
  thread.startGenerator(options);
  ASSERT_TRUE(waitUntil([&] { return frames.size() >= 20; }));
  thread.stopGenerator();
  const quint64 now = feed_frames::monotonicNs();
  quint64 previous = 0;
  for (const QByteArray& f : frames) {
    const auto stamp = feed_frames::stampOf(f);
    ASSERT_TRUE(stamp);
    EXPECT_GE(*stamp, previous);
    EXPECT_LE(*stamp, now) << "stamped with this machine's steady clock";
    previous = *stamp;
  }
  EXPECT_GE(thread.sent(), static_cast<qint64>(frames.size()));
}

}  // namespace
