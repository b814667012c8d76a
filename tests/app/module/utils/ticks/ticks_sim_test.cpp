// The tick lists against the simulator's day tape over TLS: the start from
// the cache, reloads, older pages with their cursor, the live pushes with the
// same-second, mainland, security-change and cap rules, and the full list's
// pages and pushes.
#include "../../../quote/live_quote_sim_fixture.h"
#include "app/module/utils/ticks/ticks.h"
#include "app/module/utils/ticks/statistics_handicap.h"
#include "app/module/utils/ticks/tick_trade.h"
#include "app/module/utils/ticks/ticks_detail.h"
#include "app/providers/refresh/refresh_manager.h"
#include "async/spawn.h"
#include "clock/fake_clock.h"
#include "simulator/simulator.h"
#include "simulator/tick_tape.h"
#include "support/painted_texts.h"
#include "support/test_support.h"

#include <QTest>
#include <gtest/gtest.h>

namespace qorvi::module::ticks {
namespace {

using quote::TradeModel;
using quote::USTradePhaseType;
using sim::FeedKind;
using sim::Market;

class TicksSimTest : public quote::test::LiveQuoteSimFixture {
protected:
  void addPeers() override { pusher = std::make_unique<sim::TradePusher>(*feed); }
  void removePeers() override { pusher.reset(); }

  [[nodiscard]] int listRequests() const {
    return static_cast<int>(sim->requests(QStringLiteral("/v3/trade/list")).size() +
                            sim->requests(QStringLiteral("/v1/trade/list")).size());
  }
  // A member of a request body; null when the body leaves it out (the
  // request omits empty cursor fields, and a const Json's [] on a missing
  // key is undefined).
  [[nodiscard]] static Json field(const Json& body, const char* key) {
    return body.is_object() && body.contains(key) ? body.at(key) : Json();
  }
  [[nodiscard]] Json lastListBody() const {
    auto all = sim->requests(QStringLiteral("/v3/trade/list"));
    all += sim->requests(QStringLiteral("/v1/trade/list"));
    return all.isEmpty() ? Json() : all.back().json().value_or(Json());
  }
  // Waits for the first reload and the trade subscription, then reloads: the
  // subscription's first trade is on the tape at once, but its push may come
  // before or after the first page, so only a page asked after it surely
  // holds it and a late push of it changes nothing.
  void settle(Ticks& ticks, const QString& symbol, Market market = Market::hk) {
    ASSERT_TRUE(test::waitUntil([&] { return listRequests() > 0 && ticks.ticks().size() >= 20; }));
    ASSERT_TRUE(test::waitUntil([&] { return holdsTrades(market, symbol); }));
    ASSERT_TRUE(QCoro::waitFor(ticks._reloadData()));
    test::drainEvents();
  }
  [[nodiscard]] bool holdsTrades(Market market, const QString& symbol) const {
    for (const auto& s : feed->subscriptions(market)) {
      if (s.kind == FeedKind::trade && s.symbol.compare(symbol, Qt::CaseInsensitive) == 0) return true;
    }
    return false;
  }
  // Pushes `count` live trades of the tape to the subscribers at once.
  void pushTape(Market market, const QString& symbol, int count) {
    auto& tape = sim::TickTape::of(sim->universe());
    for (int i = 0; i < count; ++i) {
      const auto trade = tape.next(symbol, feed->lastPrice(symbol).last);
      ASSERT_EQ(feed->pushKind(market, FeedKind::trade, symbol, tape.pushFields(symbol, trade)), 1);
    }
  }

  std::unique_ptr<sim::TradePusher> pusher;
};

TEST_F(TicksSimTest, TheSidePanelAsksTheLastTradingDaysLevelsAndNeverASession) {
  struct Case {
    QString symbol;
    quote::MarketType market;
    QString path;
  };
  for (const Case& c : {Case{QStringLiteral("00700.hk"), quote::MarketType::hk, QStringLiteral("/v3/trade/statistics/detail")},
                        Case{QStringLiteral("AAPL.us"), quote::MarketType::us, QStringLiteral("/v1/trade/statistics/detail")}}) {
    const qsizetype before = sim->requests(c.path).size();
    StatisticsHandicap panel(c.symbol, c.market);
    panel.resize(300, 400);
    panel.show();
    ASSERT_TRUE(test::waitUntil([&] { return sim->requests(c.path).size() > before && !panel.rows().empty(); }))
        << c.symbol.toStdString();
    const Json body = sim->requests(c.path).back().json().value_or(Json());
    EXPECT_EQ(json::qstr(field(body, "symbol")).toLower(), c.symbol.toLower());
    EXPECT_EQ(field(body, "type"), Json(4));
    EXPECT_EQ(field(body, "pageSize"), Json(StatisticsHandicap::kPageSize));
    EXPECT_EQ(json::qstr(field(body, "sortField")), QStringLiteral("price"));
    EXPECT_FALSE(body.contains("sessionId")) << c.symbol.toStdString();
    EXPECT_TRUE(QDate::fromString(json::qstr(field(body, "date")), QStringLiteral("yyyy-MM-dd")).isValid());
    EXPECT_GT(panel.preClose(), 0) << c.symbol.toStdString();
  }
}

TEST_F(TicksSimTest, WithoutTradingDaysTheSidePanelAsksTheMarketsTodayAndShowsItsFirstLevelAtTheBottom) {
  // 01:30 UTC on the 2nd is still the 1st in New York.
  clock::FakeClock clock(QDateTime(QDate(2024, 1, 2), QTime(1, 30), Qt::UTC));
  const QString path = QStringLiteral("/v1/trade/statistics/detail");
  sim->enqueue(QStringLiteral("/v1/utils/tradeStatus"), sim::HttpReply::quote(Json{{"list", Json::array()}}));
  // More levels than the panel's height holds, the first the highest price.
  Json levels = Json::array();
  for (int i = 0; i < 40; ++i) {
    levels.push_back({{"symbol", "AAPL.us"}, {"date", "2024-01-01"}, {"price", 200 - i}, {"volume", 100},
                      {"buyVolume", 100}, {"totalPercent", 2.5}});
  }
  sim->enqueue(path, sim::HttpReply::quote(Json{{"list", levels}}));
  StatisticsHandicap panel(QStringLiteral("AAPL.us"), quote::MarketType::us, nullptr, clock);
  panel.resize(160, 200);
  panel.show();
  ASSERT_TRUE(test::waitUntil([&] { return panel.rows().size() == 40u; }));
  EXPECT_EQ(json::qstr(sim->requests(path).back().json().value_or(Json())["date"]), QStringLiteral("2024-01-01"));
  table::GridView* view = panel.view();
  ASSERT_TRUE(test::waitUntil([&] { return view->verticalOffset() > 0; }));
  EXPECT_EQ(view->verticalOffset(), view->maxVerticalOffset());
  // The first level is the bottom row; the last ones are scrolled out above.
  view->viewport()->repaint();
  const QString first = StatisticsHandicap::priceText(QStringLiteral("AAPL.us"), 200);
  const QString last = StatisticsHandicap::priceText(QStringLiteral("AAPL.us"), 161);
  std::optional<QRectF> firstAt;
  for (const auto& t : test::paintedTexts(view->viewport())) {
    EXPECT_NE(t.text, last);
    if (t.text == first) firstAt = t.rect;
  }
  ASSERT_TRUE(firstAt.has_value());
  EXPECT_GT(firstAt->bottom(), view->viewport()->height() - StatisticsHandicap::kRowHeight);
}

TEST_F(TicksSimTest, ThePanelsRefreshFailsWhenItsStatisticsFailAndAWindowRefreshReachesBothHalves) {
  const QString symbol = QStringLiteral("00700.hk");
  TickTrade panel(symbol, quote::MarketType::hk);
  panel.resize(480, TickTrade::kHeight);
  panel.show();
  settle(*panel.ticks(), symbol);
  ASSERT_TRUE(test::waitUntil([&] { return !panel.statistics()->rows().empty(); }));
  // The reload the socket's connection asks for lands first.
  QTest::qWait(500);
  const auto levels = panel.statistics()->rows().size();
  bool refreshed = false;
  for (int i = 0; i < 3 && !refreshed; ++i) refreshed = QCoro::waitFor(panel.loadData());
  ASSERT_TRUE(refreshed);
  sim->enqueue(QStringLiteral("/v3/trade/statistics/detail"),
               sim::HttpReply::quote(nullptr, QStringLiteral("9999"), QStringLiteral("busy")));
  const int lists = listRequests();
  EXPECT_FALSE(QCoro::waitFor(panel.loadData()));
  EXPECT_EQ(listRequests(), lists + 1);  // the ticks reloaded all the same
  EXPECT_EQ(panel.statistics()->rows().size(), levels);
  // A refresh of the window reaches both halves while they are on screen.
  ASSERT_TRUE(test::waitUntil([&] { return panel.statistics()->refreshContainer()->isRegistered(); }));
  const auto details = sim->requests(QStringLiteral("/v3/trade/statistics/detail")).size();
  QCoro::waitFor(providers::RefreshManager::shared().refresh());
  EXPECT_EQ(listRequests(), lists + 2);
  EXPECT_EQ(sim->requests(QStringLiteral("/v3/trade/statistics/detail")).size(), details + 1);
}

TEST_F(TicksSimTest, AHongKongListStartsFromTheCacheNewestLastThenReloadsAHundred) {
  const QString symbol = QStringLiteral("00700.hk");
  auto& cached = quote::CacheManager::shared().getTradeTickerList(symbol);
  TradeModel a;
  a.tickerId = 2;
  a.time = QStringLiteral("2020-01-02 10:00:01");
  TradeModel b = a;
  b.tickerId = 1;
  b.time = QStringLiteral("2020-01-02 10:00:00");
  cached = {a, b};  // newest first, as the server's first page
  Ticks ticks(symbol, std::nullopt);
  ASSERT_EQ(ticks.ticks().size(), 2);
  EXPECT_EQ(ticks.ticks().at(0).tick.tickerId, 1);
  EXPECT_EQ(ticks.ticks().at(1).tick.tickerId, 2);
  // A reload the socket's connection starts meanwhile supersedes this one.
  bool loaded = false;
  for (int i = 0; i < 3 && !loaded; ++i) loaded = QCoro::waitFor(ticks.loadData());
  ASSERT_TRUE(loaded);
  const Json body = lastListBody();
  EXPECT_EQ(field(body, "pageSize"), 100);
  EXPECT_EQ(field(body, "sessionId"), 2);
  EXPECT_TRUE(field(body, "time").is_null());
  EXPECT_TRUE(field(body, "tickerId").is_null()) << [&] {
    std::string all;
    for (const auto& r : sim->requests(QStringLiteral("/v3/trade/list"))) all += json::dump(r.json().value_or(Json())) + "\n";
    return all;
  }();
  // The reload's trades follow the held ones; the held ones stay.
  EXPECT_EQ(ticks.ticks().at(0).tick.tickerId, 1);
  EXPECT_GE(ticks.ticks().size(), 102);
  // Oldest first, newest at the end.
  for (int i = 3; i < ticks.ticks().size(); ++i) {
    EXPECT_LE(*ticks.ticks().at(i - 1).tick.time, *ticks.ticks().at(i).tick.time);
  }
}

TEST_F(TicksSimTest, PreAndAfterMarketListsStartEmptyEvenWithACache) {
  const QString symbol = QStringLiteral("AAPL.us");
  TradeModel t;
  t.tickerId = 1;
  t.time = QStringLiteral("2020-01-02 10:00:00");
  quote::CacheManager::shared().getTradeTickerList(symbol) = {t};
  for (auto phase : {USTradePhaseType::preMarket, USTradePhaseType::afterMarket}) {
    Ticks ticks(symbol, phase);
    EXPECT_TRUE(ticks.ticks().empty());
  }
  Ticks intraday(symbol, USTradePhaseType::middleMarket);
  EXPECT_EQ(intraday.ticks().size(), 1);
}

TEST_F(TicksSimTest, AReloadOfNothingClearsAndAFailedOneKeepsTheTicks) {
  const QString symbol = QStringLiteral("00700.hk");
  Ticks ticks(symbol, std::nullopt);
  ticks.resize(300, 200);
  ticks.show();
  ASSERT_TRUE(test::waitUntil([&] { return ticks.ticks().size() >= 100; }));
  // The reload the socket's connection asks for lands first.
  QTest::qWait(500);
  sim->enqueue(QStringLiteral("/v3/trade/list"), sim::HttpReply::quote(nullptr, QStringLiteral("9999"), QStringLiteral("busy")));
  EXPECT_FALSE(QCoro::waitFor(ticks.loadData()));
  EXPECT_FALSE(ticks.ticks().empty());
  sim->enqueue(QStringLiteral("/v3/trade/list"), sim::HttpReply::quote(Json{{"list", Json::array()}}));
  EXPECT_TRUE(QCoro::waitFor(ticks.loadData()));
  EXPECT_TRUE(ticks.ticks().empty());
}

TEST_F(TicksSimTest, AnOlderPageUsesTheOldestTickAsCursorAndASecondScrollSendsNothing) {
  const QString symbol = QStringLiteral("00700.hk");
  Ticks ticks(symbol, std::nullopt);
  ticks.resize(300, 200);
  ticks.show();
  ASSERT_TRUE(test::waitUntil([&] { return ticks.ticks().size() >= 100; }));
  const TradeModel oldest = *ticks.ticks().oldest();
  const int before = ticks.ticks().size();
  const int requests = listRequests();
  sim->enqueue(QStringLiteral("/v3/trade/list"),
               sim::HttpReply::quote(sim::TickTape::of(sim->universe()).tradeList(
                                           {{"symbol", "00700.hk"}, {"tickerId", *oldest.tickerId}, {"pageSize", 20}, {"time", oldest.time->toStdString()}}))
                   .after(300));
  auto first = ticks._loadMoreData();
  EXPECT_TRUE(ticks.isLoading());
  EXPECT_FALSE(QCoro::waitFor(ticks._loadMoreData()));  // while one runs
  EXPECT_TRUE(QCoro::waitFor(std::move(first)));
  EXPECT_EQ(listRequests(), requests + 1);
  const Json body = lastListBody();
  EXPECT_EQ(field(body, "pageSize"), 20);
  EXPECT_EQ(json::qstr(field(body, "tickerId")), QString::number(*oldest.tickerId));
  EXPECT_EQ(json::qstr(field(body, "time")), *oldest.time);
  // 20 answered, the anchor among them: 19 new in front, the anchor moved to
  // the page's place (right after them).
  EXPECT_EQ(ticks.ticks().size(), before + 19);
  EXPECT_EQ(ticks.ticks().at(19).tick.tickerId, oldest.tickerId);
  EXPECT_LT(*ticks.ticks().at(0).tick.tickerId, *oldest.tickerId);
}

TEST_F(TicksSimTest, ABurstOfSameSecondTradesKeepsEveryTrade) {
  const QString symbol = QStringLiteral("00700.hk");
  Ticks ticks(symbol, std::nullopt);
  ticks.resize(300, 200);
  ticks.show();
  settle(ticks, symbol);
  const int before = ticks.ticks().size();
  pushTape(Market::hk, symbol, 50);  // one loop turn: mostly one second
  ASSERT_TRUE(test::waitUntil([&] { return ticks.ticks().size() == before + 50; }));
  EXPECT_TRUE(ticks.lastPushedKey().has_value());
}

TEST_F(TicksSimTest, ThreeMainlandTradesOfOneSecondAreThreeRows) {
  const QString symbol = QStringLiteral("000001.sz");
  Ticks ticks(symbol, std::nullopt);
  ticks.show();
  settle(ticks, symbol, Market::hs);
  const int before = ticks.ticks().size();
  const QString second = *ticks.ticks().newest()->time;
  for (int volume : {100, 200, 300}) {
    const sim::frames::Fields f{{"time", second.toStdString()}, {"price", 12.34}, {"volume", volume}, {"direction", "B"}};
    ASSERT_EQ(feed->pushKind(Market::hs, FeedKind::trade, symbol, f), 1);
  }
  ASSERT_TRUE(test::waitUntil([&] { return ticks.ticks().size() == before + 3; }));
}

TEST_F(TicksSimTest, SwitchingSecurityLeavesNoneOfTheFirstsTicks) {
  Ticks ticks(QStringLiteral("00700.hk"), std::nullopt);
  ticks.show();
  ASSERT_TRUE(test::waitUntil([&] { return !ticks.ticks().empty(); }));
  ticks.setSymbol(QStringLiteral("09988.hk"), std::nullopt);
  EXPECT_TRUE(ticks.ticks().empty());
  ASSERT_TRUE(test::waitUntil([&] { return !ticks.ticks().empty(); }));
  for (int i = 0; i < ticks.ticks().size(); ++i) {
    EXPECT_EQ(ticks.ticks().at(i).tick.symbol, QStringLiteral("09988.hk"));
  }
}

// The side panel switched while the old security's levels are on their way:
// they never show; the new security's do.
TEST_F(TicksSimTest, SwitchingTheSidePanelDropsTheOldSecuritysLateLevels) {
  const QString path = QStringLiteral("/v3/trade/statistics/detail");
  StatisticsHandicap panel(QStringLiteral("00700.hk"), quote::MarketType::hk);
  panel.resize(300, 400);
  panel.show();
  ASSERT_TRUE(test::waitUntil([&] { return !panel.rows().empty(); }));
  sim->script(path, sim::ScriptedReply{.match = [](const sim::RecordedRequest& r) {
                                         return json::qstr(field(r.json().value_or(Json()), "symbol")).toLower() ==
                                                QStringLiteral("00700.hk");
                                       },
                                       .delayMs = 500});
  const qsizetype asked = sim->requests(path).size();
  async::spawn(panel.loadData());
  ASSERT_TRUE(test::waitUntil([&] { return sim->requests(path).size() > asked; }));
  panel.setSymbol(QStringLiteral("09988.hk"), quote::MarketType::hk);
  EXPECT_EQ(panel.symbol(), QStringLiteral("09988.hk"));
  EXPECT_TRUE(panel.rows().empty()) << "the old levels go at once";
  ASSERT_TRUE(test::waitUntil([&] { return !panel.rows().empty(); }));
  QTest::qWait(700);  // the old answer is in
  ASSERT_FALSE(panel.rows().empty());
  for (const StatisticsDetails& level : panel.rows()) {
    EXPECT_EQ(level.symbol.value_or(QString()).toLower(), QStringLiteral("09988.hk"));
  }
}

TEST_F(TicksSimTest, SixThousandPushesAtTheNewestEndHoldFiveThousand) {
  const QString symbol = QStringLiteral("00700.hk");
  Ticks ticks(symbol, std::nullopt);
  ticks.resize(300, 200);
  ticks.show();
  settle(ticks, symbol);
  for (int batch = 0; batch < 12; ++batch) {
    pushTape(Market::hk, symbol, 500);
    test::drainEvents();
  }
  ASSERT_TRUE(test::waitUntil([&] { return ticks.ticks().size() == TickList::kDefaultCap; }));
  EXPECT_TRUE(ticks.nearNewest());
  EXPECT_TRUE(test::waitUntil([&] { return ticks.view()->verticalOffset() == ticks.view()->maxVerticalOffset(); }));
}

TEST_F(TicksSimTest, AUsPreMarketListTakesOnlyPreMarketPushes) {
  const QString symbol = QStringLiteral("AAPL.us");
  Ticks ticks(symbol, USTradePhaseType::preMarket);
  ticks.show();
  ASSERT_TRUE(test::waitUntil([&] { return listRequests() > 0; }));
  ASSERT_TRUE(test::waitUntil([&] {
    for (const auto& s : feed->subscriptions(Market::us)) {
      if (s.kind == FeedKind::trade) return true;
    }
    return false;
  }));
  EXPECT_EQ(lastListBody()["sessionId"], -1);
  test::drainEvents();
  const QString time = QStringLiteral("2099-01-02 08:00:00");
  for (auto [id, session] : {std::pair{900001, 1}, std::pair{900002, -1}, std::pair{900003, -2}}) {
    const sim::frames::Fields f{{"time", time.toStdString()}, {"price", 150.0}, {"volume", 100},     {"direction", "S"},
                                {"tickerId", id},             {"type", "0"},   {"sessionId", session}};
    ASSERT_EQ(feed->pushKind(Market::us, FeedKind::trade, symbol, f), 1);
  }
  // During the pre-market the feed's own trades may arrive too: the scripted
  // ones are told apart by their serials.
  ASSERT_TRUE(test::waitUntil([&] { return ticks.ticks().contains(QStringLiteral("900002")); }));
  test::drainEvents();
  EXPECT_FALSE(ticks.ticks().contains(QStringLiteral("900001")));
  EXPECT_FALSE(ticks.ticks().contains(QStringLiteral("900003")));
  EXPECT_EQ(ticks.ticks().newest()->tickerId, 900002);
}

// --- the full list ---

TEST_F(TicksSimTest, AFullListWithInitialTicksRequestsNothing) {
  TradeModel t;
  t.tickerId = 5;
  t.time = QStringLiteral("2020-01-02 10:00:00");
  t.symbol = QStringLiteral("00700.hk");
  TicksDetail list(QStringLiteral("00700.hk"), std::nullopt, std::vector<TradeModel>{t});
  list.show();
  test::drainEvents();
  EXPECT_EQ(listRequests(), 0);
  EXPECT_EQ(list.ticks().size(), 1);
}

TEST_F(TicksSimTest, FullListPagesDropTheAnchorByTimeOnTheMainlandAndBySerialElsewhere) {
  for (const QString symbol : {QStringLiteral("000001.sz"), QStringLiteral("00700.hk")}) {
    TicksDetail list(symbol, std::nullopt);
    list.resize(360, 600);
    list.show();
    // As in settle(): the list is the newest page and nothing else.
    ASSERT_TRUE(test::waitUntil([&] { return holdsTrades(isAStock(symbol) ? Market::hs : Market::hk, symbol); }))
        << symbol.toStdString();
    ASSERT_TRUE(test::waitUntil([&] { return QCoro::waitFor(list._reloadData()); })) << symbol.toStdString();
    test::drainEvents();
    ASSERT_EQ(list.ticks().size(), TicksDetail::kPageSize) << symbol.toStdString();
    const TradeModel anchor = *list.ticks().oldest();
    const auto countAnchorTime = [&] {
      int n = 0;
      for (int i = 0; i < list.ticks().size(); ++i) n += list.ticks().at(i).tick.time == anchor.time;
      return n;
    };
    const int sameSecondBefore = countAnchorTime();
    ASSERT_TRUE(QCoro::waitFor(list._loadMoreData()));
    if (symbol.endsWith(QLatin1String(".sz"))) {
      // Every trade of the anchor's second left the page.
      EXPECT_EQ(countAnchorTime(), sameSecondBefore);
      EXPECT_GT(list.ticks().size(), TicksDetail::kPageSize);
    } else {
      // The anchor came again and was dropped: 19 older ticks joined, and
      // ticks of the anchor's second other than the anchor stay.
      EXPECT_EQ(list.ticks().size(), TicksDetail::kPageSize + 19);
      int anchors = 0;
      for (int i = 0; i < list.ticks().size(); ++i) anchors += list.ticks().at(i).tick.tickerId == anchor.tickerId;
      EXPECT_EQ(anchors, 1);
    }
  }
}

TEST_F(TicksSimTest, AFullListInsertsAPushOfTheNewestSecond) {
  const QString symbol = QStringLiteral("00700.hk");
  TicksDetail list(symbol, std::nullopt);
  list.resize(360, 600);
  list.show();
  ASSERT_TRUE(test::waitUntil([&] { return list.ticks().size() == TicksDetail::kPageSize; }));
  const QString second = *list.ticks().newest()->time;
  const sim::frames::Fields f{{"time", second.toStdString()}, {"price", 300.0}, {"volume", 100}, {"direction", "B"},
                              {"tickerId", 4000000000u},      {"type", "0"},    {"cancelFlag", "N"}};
  ASSERT_TRUE(test::waitUntil([&] {
    for (const auto& s : feed->subscriptions(Market::hk)) {
      if (s.kind == FeedKind::trade) return true;
    }
    return false;
  }));
  ASSERT_EQ(feed->pushKind(Market::hk, FeedKind::trade, symbol, f), 1);
  ASSERT_TRUE(test::waitUntil([&] { return list.ticks().size() == TicksDetail::kPageSize + 1; }));
  EXPECT_EQ(list.ticks().newest()->tickerId, 4000000000LL);
}

}  // namespace
}  // namespace qorvi::module::ticks
