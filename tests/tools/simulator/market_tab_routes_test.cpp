// The simulator's market tab: the A/H pairs and Stock Connect lists in the
// universe, the hot and main-board ranking, the A/H premium, new-listing and
// statistics answers, the Stock Connect figures and which quote service
// answers which path.
#include "simulator/chart_series.h"
#include "simulator/market_book.h"
#include "simulator/market_book_routes.h"
#include "simulator/market_feed.h"
#include "simulator/market_tab_listings.h"
#include "simulator/market_tab_routes.h"
#include "simulator/fund_listing.h"
#include "simulator/search_book.h"
#include "simulator/simulator_fixture.h"
#include "simulator/stock_connect_book.h"
#include "simulator/universe.h"
#include "support/test_support.h"

#include <QDateTime>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSet>
#include <QTimeZone>
#include <QUrlQuery>
#include <gtest/gtest.h>

using namespace qorvi;
using namespace qorvi::sim;
using qorvi::test::waitUntil;

namespace {

const Universe& universeMarketTabRoutes() {
  static const Universe u(20240607);
  return u;
}

QDateTime hkt(QDate day, QTime time) { return QDateTime(day, time, QTimeZone("Asia/Hong_Kong")); }
// A Friday afternoon in Hong Kong.
QDateTime fridayMarketTabRoutes() { return hkt(QDate(2024, 6, 7), QTime(14, 0)); }

QString strMarketTabRoutes(const Json& v) { return v.is_string() ? json::qstr(v) : QString(); }
double num(const Json& v) { return v.is_number() ? v.get<double>() : std::nan(""); }

std::vector<std::string> keysOfMarketTabRoutes(const Json& object) {
  std::vector<std::string> out;
  for (auto it = object.begin(); it != object.end(); ++it) out.push_back(it.key());
  return out;
}

const std::vector<std::string> kEnvelopeKeys = {"endRow", "hasNextPage", "hasPreviousPage", "isFirstPage", "isLastPage", "list",
                                                "navigateFirstPage", "navigateLastPage", "navigatePages", "nextPage", "pageNum",
                                                "pageSize", "pages", "prePage", "size", "startRow", "total"};

TEST(MarketTabListingsTest, PairsConnectListsAndNewListingsAreInTheUniverse) {
  const Universe& u = universeMarketTabRoutes();
  // The hand-written securities keep their records.
  EXPECT_EQ(u.find(QStringLiteral("00700.hk"))->basePrice, 320'400);
  EXPECT_EQ(u.find(QStringLiteral("02318.hk"))->nameSc, QStringLiteral("中国平安"));
  EXPECT_EQ(u.find(QStringLiteral("600036.sh"))->basePrice, 32'800);

  ASSERT_GE(ahPairs().size(), 25);
  QSet<QString> seen;
  for (const AhPair& p : ahPairs()) {
    const Security* h = u.lookup(p.hSymbol);
    const Security* a = u.lookup(p.aSymbol);
    ASSERT_TRUE(h && a) << p.hSymbol.toStdString();
    EXPECT_EQ(h->exchange, Exchange::hk);
    EXPECT_TRUE(a->exchange == Exchange::sh || a->exchange == Exchange::sz) << p.aSymbol.toStdString();
    EXPECT_FALSE(seen.contains(p.hSymbol) || seen.contains(p.aSymbol));
    seen << p.hSymbol << p.aSymbol;
    // The A legs sit near their H shares in the same currency (premiums of tens of percent, not thousands).
    const double ratio = double(a->basePrice) * kCnyToHkd / double(h->basePrice);
    EXPECT_GT(ratio, 0.6) << p.hSymbol.toStdString();
    EXPECT_LT(ratio, 3.5) << p.hSymbol.toStdString();
  }
  EXPECT_EQ(u.find(QStringLiteral("03988.hk"))->nameSc, QStringLiteral("中国银行"));
  EXPECT_EQ(u.find(QStringLiteral("601988.sh"))->nameSc, QStringLiteral("中国银行"));
  EXPECT_EQ(u.find(QStringLiteral("000002.sz"))->nameSc, QStringLiteral("万科A"));

  for (bool south : {true, false}) {
    const QStringList& list = connectEligible(south);
    EXPECT_EQ(list.size(), 45);
    EXPECT_EQ(QSet<QString>(list.begin(), list.end()).size(), 45);
    int shenzhen = 0, chiNext = 0;
    for (const QString& symbol : list) {
      const Security* s = u.lookup(symbol);
      ASSERT_TRUE(s) << symbol.toStdString();
      EXPECT_EQ(s->exchange == Exchange::hk, south) << symbol.toStdString();
      shenzhen += s->exchange == Exchange::sz ? 1 : 0;
      chiNext += s->code.startsWith(u"300") ? 1 : 0;
    }
    if (!south) {
      EXPECT_GE(shenzhen, 10);
      EXPECT_GE(chiNext, 4);
    }
  }

  // GEM codes for the main-board filter, and the eight new listings.
  int gem = 0;
  for (const Security& s : u.securities(Exchange::hk)) {
    const BookListing* l = u.book().listing(s.symbol);
    gem += l && l->board == u"GEM" && s.code.startsWith(u"08") ? 1 : 0;
  }
  EXPECT_GE(gem, 5);
  const auto fresh = newListings(QDate(2024, 6, 7));
  ASSERT_EQ(fresh.size(), 8);
  for (const NewListing& l : fresh) {
    EXPECT_TRUE(u.lookup(l.symbol)) << l.symbol.toStdString();
    EXPECT_TRUE(Universe::isTradingDay(l.listingDate));
    EXPECT_LT(l.listingDate, QDate(2024, 6, 7));
    EXPECT_GT(l.listingDate, QDate(2024, 6, 7).addDays(-90));
    EXPECT_TRUE(isNewListing(l.symbol));
  }
}

TEST(MarketTabListingsTest, TheSearchFindsTheRealNamesByTheirInitials) {
  const FundListing funds(20240607);
  const SearchBook search(universeMarketTabRoutes(), funds);
  SearchBook::Query q;
  q.keyword = QStringLiteral("zgyh");
  q.count = 50;
  QStringList ids;
  const Json found = search.search(q);
  for (const Json& item : found["assetInfo"]["assetInfoList"]) ids << strMarketTabRoutes(item["assetId"]);
  EXPECT_TRUE(ids.contains(QStringLiteral("03988.hk"))) << ids.join(u',').toStdString();
  EXPECT_TRUE(ids.contains(QStringLiteral("601988.sh"))) << ids.join(u',').toStdString();
}

TEST(MarketTabRoutesTest, HotRankSortsByTheBodyAndFiltersTheMainBoard) {
  const Universe& u = universeMarketTabRoutes();
  struct Case {
    const char* field;
    int type;
    const char* key;  // the row key the order follows
    bool mainBoard;
  };
  const Case cases[] = {
      {"changeRate", 1, "changeRate", false}, {"changeRate", 0, "changeRate", false}, {"amount", 1, "amount", false},
      {"turnoverRate", 1, "turnoverRate", false}, {"min5ChangeRate", 1, "min5ChangeRate", false},
      {"yearChangeRate", 1, "yearChangeRate", false}, {"changeRate", 1, "changeRate", true},
  };
  const std::vector<std::string> hotKeys = {"time", "symbol", "name", "last", "change", "changeRate", "volume", "amount",
                                            "amplitude", "min5Change", "min5ChangeRate", "min5Volume", "min5Amount",
                                            "min5Amplitude", "week52High", "week52Low", "totalMarketValue", "turnoverRate",
                                            "perTtm", "bidAskRate", "volumeRate", "yearChangeRate"};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.field) + (c.mainBoard ? " MAIN" : "") + (c.type ? " desc" : " asc"));
    Json body = {{"pageNum", 1}, {"pageSize", 10}, {"sortField", c.field}, {"sortType", c.type}, {"timeMode", 0}, {"type", "EQTY"}};
    if (c.mainBoard) body["market"] = "MAIN";
    const Json answer = book_routes::rankStock(u, body, fridayMarketTabRoutes());
    const Json& list = answer["list"];
    ASSERT_EQ(list.size(), 10u);
    for (std::size_t i = 0; i < list.size(); ++i) {
      const Json& row = list[i];
      for (const std::string& key : hotKeys) EXPECT_TRUE(row.contains(key)) << key;
      const QDateTime time = QDateTime::fromString(strMarketTabRoutes(row["time"]), Qt::ISODate);
      EXPECT_TRUE(time.isValid()) << row["time"];
      EXPECT_EQ(time.toUTC(), fridayMarketTabRoutes().toUTC());
      EXPECT_EQ(strMarketTabRoutes(row["type"]), QStringLiteral("EQTY"));
      if (c.mainBoard) {
        EXPECT_EQ(strMarketTabRoutes(row["market"]), QStringLiteral("MAIN"));
      }
      if (i > 0) {
        const double prev = num(list[i - 1][c.key]), cur = num(row[c.key]);
        EXPECT_TRUE(c.type ? prev >= cur : prev <= cur) << prev << " " << cur;
      }
      // The same figures as the snapshot of the moment.
      const Security* s = u.lookup(strMarketTabRoutes(row["symbol"]));
      ASSERT_TRUE(s);
      const Json snap = book_routes::snapshot(u, *s, fridayMarketTabRoutes());
      EXPECT_EQ(row["last"], snap["last"]);
      EXPECT_EQ(row["changeRate"], snap["changeRate"]);
    }
  }
  // Without the board every equity ranks, GEM among them; with it none of those.
  const Json all = book_routes::rankStock(u, {{"type", "EQTY"}, {"pageSize", 500}, {"sortField", "amount"}, {"sortType", 0}}, fridayMarketTabRoutes());
  const Json main = book_routes::rankStock(u, {{"type", "EQTY"}, {"market", "MAIN"}, {"pageSize", 500}, {"sortField", "amount"}, {"sortType", 0}},
                                           fridayMarketTabRoutes());
  EXPECT_GT(all["total"].get<int>(), main["total"].get<int>());
  for (const Json& row : main["list"]) EXPECT_FALSE(strMarketTabRoutes(row["symbol"]).startsWith(u"08")) << row["symbol"];
}

TEST(MarketTabRoutesTest, AhPremiumFollowsBothLegsAndPagesByTwenty) {
  const Universe& u = universeMarketTabRoutes();
  const Json first = market_tab::ahPremium(u, {{"pageNum", 1}, {"pageSize", 20}, {"sortField", "ahPremiumRate"}, {"sortType", 1}}, fridayMarketTabRoutes());
  EXPECT_EQ(keysOfMarketTabRoutes(first), kEnvelopeKeys);
  EXPECT_EQ(first["total"], static_cast<int>(ahPairs().size()));
  EXPECT_EQ(first["list"].size(), 20u);
  EXPECT_FALSE(first["isLastPage"].get<bool>());
  const std::vector<std::string> ahKeys = {
      "hkName",      "cnName",      "usName",        "hkSymbol",      "hkPrice",         "hkChange",      "hkChangeRate",
      "cnSymbol",    "cnPrice",     "cnChange",      "cnChangeRate",  "cnEquivPrice",    "cnRelChange",   "cnRelChangeRate",
      "ahPremiumRate", "usSymbol",  "usPrice",       "usChange",      "usChangeRate",    "usEquivPrice",  "usRelChange",
      "usRelChangeRate"};
  double previous = std::numeric_limits<double>::infinity();
  for (const Json& row : first["list"]) {
    EXPECT_EQ(keysOfMarketTabRoutes(row), ahKeys);
    const Security* h = u.lookup(strMarketTabRoutes(row["hkSymbol"]));
    const Security* a = u.lookup(strMarketTabRoutes(row["cnSymbol"]));
    ASSERT_TRUE(h && a);
    const BookQuote hq = MarketBook::quote(u, *h, fridayMarketTabRoutes());
    const BookQuote aq = MarketBook::quote(u, *a, fridayMarketTabRoutes());
    EXPECT_NEAR(num(row["ahPremiumRate"]), (aq.last * kCnyToHkd / hq.last - 1.0) * 100.0, 0.006);
    EXPECT_NEAR(num(row["hkPrice"]), hq.last, 0.0006);
    EXPECT_NEAR(num(row["cnChangeRate"]), aq.changeRate, 0.006);
    EXPECT_NEAR(num(row["cnEquivPrice"]), aq.last * kCnyToHkd, 0.0006);
    EXPECT_LE(num(row["ahPremiumRate"]), previous);
    previous = num(row["ahPremiumRate"]);
  }
  EXPECT_EQ(ahPairs().size(), 120);
  const Json second = market_tab::ahPremium(u, {{"pageNum", 2}, {"pageSize", 20}, {"sortField", "ahPremiumRate"}, {"sortType", 1}}, fridayMarketTabRoutes());
  EXPECT_FALSE(second["isLastPage"].get<bool>());
  const Json last = market_tab::ahPremium(u, {{"pageNum", 6}, {"pageSize", 20}, {"sortField", "ahPremiumRate"}, {"sortType", 1}}, fridayMarketTabRoutes());
  EXPECT_TRUE(last["isLastPage"].get<bool>());
  EXPECT_EQ(last["list"].size(), ahPairs().size() - 100);
  // Any premium-row key sorts, the names as texts.
  const Json byPrice = market_tab::ahPremium(u, {{"pageSize", 120}, {"sortField", "cnPrice"}, {"sortType", 1}}, fridayMarketTabRoutes());
  for (std::size_t i = 1; i < byPrice["list"].size(); ++i) {
    EXPECT_GE(num(byPrice["list"][i - 1]["cnPrice"]), num(byPrice["list"][i]["cnPrice"]));
  }

  // "" keeps the server's order; the legs' rates sort both ways.
  const Json plain = market_tab::ahPremium(u, {{"pageNum", 1}, {"pageSize", 20}, {"sortField", ""}, {"sortType", 1}}, fridayMarketTabRoutes());
  for (int i = 0; i < 20; ++i) EXPECT_EQ(strMarketTabRoutes(plain["list"][i]["hkSymbol"]), ahPairs()[i].hSymbol);
  for (const char* field : {"hkChangeRate", "cnChangeRate"}) {
    const Json up = market_tab::ahPremium(u, {{"pageSize", 40}, {"sortField", field}, {"sortType", 0}}, fridayMarketTabRoutes());
    for (std::size_t i = 1; i < up["list"].size(); ++i) EXPECT_LE(num(up["list"][i - 1][field]), num(up["list"][i][field])) << field;
  }
}

TEST(MarketTabRoutesTest, NewListingsCarryTheirOfferFigures) {
  const Universe& u = universeMarketTabRoutes();
  const Json answer =
      market_tab::newListingRank(u, {{"pageNum", 1}, {"pageSize", 10}, {"sortField", "changeRate"}, {"sortType", 1}}, fridayMarketTabRoutes());
  const Json& list = answer["list"];
  ASSERT_EQ(list.size(), 10u);
  EXPECT_EQ(answer["total"], kIpoListingCount);
  const std::vector<std::string> keys = {"symbol", "name", "price", "time", "listingDate", "firstDayChangeRate", "totalChangeRate",
                                         "issuePrice", "changeRate", "volume", "amount", "continuousRiseDays", "yearChangeRate",
                                         "oneLotSuccRate", "applyLotsFor1Lot", "subMultiple", "htOneLotProfitFD"};
  for (std::size_t i = 0; i < list.size(); ++i) {
    const Json& row = list[i];
    EXPECT_EQ(keysOfMarketTabRoutes(row), keys);
    const QDate listed = QDate::fromString(strMarketTabRoutes(row["listingDate"]), QStringLiteral("yyyy-MM-dd"));
    EXPECT_TRUE(listed.isValid()) << row["listingDate"];
    EXPECT_TRUE(QDateTime::fromString(strMarketTabRoutes(row["time"]), Qt::ISODate).isValid());
    const double issue = num(row["issuePrice"]);
    ASSERT_GT(issue, 0);
    // Hundredths of a percent, like the success rate (the price as sent is rounded).
    EXPECT_NEAR(num(row["totalChangeRate"]), (num(row["price"]) - issue) / issue * 10000.0, 1.0 + 5.0 / issue);
    EXPECT_GT(num(row["oneLotSuccRate"]), 100.0);
    const Security* s = u.lookup(strMarketTabRoutes(row["symbol"]));
    ASSERT_TRUE(s);
    const double firstClose = double(u.bar(s->symbol, listed)->close) / 1000.0;
    EXPECT_NEAR(num(row["firstDayChangeRate"]), (firstClose - issue) / issue * 100.0, 0.01);
    if (i > 0) {
      EXPECT_GE(num(list[i - 1]["changeRate"]), num(row["changeRate"]));
    }
  }
}

// Ninety listings of the last year, each a security of the book, newest first
// unsorted, sortable by each of the centre's eight columns, 20 a page.
TEST(MarketTabRoutesTest, TheIpoRankingHoldsNinetyListingsSortableByEachColumn) {
  const Universe& u = universeMarketTabRoutes();
  const auto all = [&](const char* field, int sortType) {
    std::vector<Json> rows;
    for (int page = 1;; ++page) {
      const Json answer = market_tab::newListingRank(
          u, {{"pageNum", page}, {"pageSize", 20}, {"sortField", field}, {"sortType", sortType}}, fridayMarketTabRoutes());
      for (const Json& row : answer["list"]) rows.push_back(row);
      EXPECT_EQ(answer["list"].size(), answer["isLastPage"] == true ? 10u : 20u);
      if (answer["isLastPage"] == true || page > 10) break;
    }
    return rows;
  };
  const std::vector<Json> server = all("", 0);
  ASSERT_EQ(server.size(), 90u);
  QSet<QString> symbols;
  int missingProfit = 0;
  for (std::size_t i = 0; i < server.size(); ++i) {
    const Json& row = server[i];
    symbols.insert(strMarketTabRoutes(row["symbol"]));
    EXPECT_TRUE(u.lookup(strMarketTabRoutes(row["symbol"]))) << row["symbol"];
    EXPECT_TRUE(ipoListing(u, strMarketTabRoutes(row["symbol"]), fridayMarketTabRoutes().date()).has_value());
    if (i > 0) EXPECT_GE(strMarketTabRoutes(server[i - 1]["listingDate"]), strMarketTabRoutes(row["listingDate"]));
    missingProfit += row["htOneLotProfitFD"].is_null() ? 1 : 0;
  }
  EXPECT_EQ(symbols.size(), 90);
  EXPECT_EQ(missingProfit, 1);
  EXPECT_GT(strMarketTabRoutes(server.front()["listingDate"]), fridayMarketTabRoutes().date().addDays(-10).toString(Qt::ISODate));
  EXPECT_GT(strMarketTabRoutes(server.back()["listingDate"]), fridayMarketTabRoutes().date().addYears(-2).toString(Qt::ISODate));
  for (const char* field : {"price", "firstDayChangeRate", "issuePrice", "htOneLotProfitFD", "oneLotSuccRate",
                            "continuousRiseDays", "totalChangeRate"}) {
    for (const int type : {0, 1}) {
      const std::vector<Json> rows = all(field, type);
      ASSERT_EQ(rows.size(), 90u) << field;
      for (std::size_t i = 1; i < rows.size(); ++i) {
        if (rows[i][field].is_null() || rows[i - 1][field].is_null()) continue;
        const double a = num(rows[i - 1][field]), b = num(rows[i][field]);
        EXPECT_TRUE(type == 1 ? a >= b : a <= b) << field << " " << type << " at " << i;
      }
    }
  }
  const std::vector<Json> oldest = all("listingDate", 0);
  EXPECT_EQ(oldest.front()["symbol"], server.back()["symbol"]);
}

TEST(MarketTabRoutesTest, StatisticsAddUpPerMarket) {
  const Universe& u = universeMarketTabRoutes();
  struct Case {
    const char* market;
    int low, high;
    bool limits;
  };
  const Case cases[] = {{"HK", 2'400, 2'900, false}, {"US", 1'500, 2'500, false}, {"SH", 2'250, 2'350, true},
                        {"SZ", 2'950, 3'050, true},  {"", 5'200, 5'400, true}};
  const std::vector<std::string> keys = {"fall", "fall1", "fall2", "fall3", "fall4", "flat", "market", "rise",
                                         "rise1", "rise2", "rise3", "rise4", "time", "limitDown", "limitUp"};
  int mainland = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.market);
    const Json s = market_tab::statistics(u, QString::fromLatin1(c.market), fridayMarketTabRoutes());
    EXPECT_EQ(keysOfMarketTabRoutes(s), keys);
    const auto at = [&](const char* k) { return s[k].get<int>(); };
    EXPECT_EQ(at("rise"), at("rise1") + at("rise2") + at("rise3") + at("rise4"));
    EXPECT_EQ(at("fall"), at("fall1") + at("fall2") + at("fall3") + at("fall4"));
    const int total = at("rise") + at("fall") + at("flat");
    EXPECT_GE(total, c.low);
    EXPECT_LE(total, c.high);
    EXPECT_GT(at("rise"), 0);
    EXPECT_GT(at("fall"), 0);
    EXPECT_TRUE(QDateTime::fromString(strMarketTabRoutes(s["time"]), QStringLiteral("yyyy-MM-dd HH:mm:ss")).isValid()) << s["time"];
    if (c.limits) {
      EXPECT_GT(at("limitUp") + at("limitDown"), 0);
      EXPECT_LE(at("limitUp"), at("rise4"));
    } else {
      EXPECT_EQ(at("limitUp"), 0);
      EXPECT_EQ(at("limitDown"), 0);
    }
    if (std::string(c.market) == "SH" || std::string(c.market) == "SZ") mainland += total;
    if (std::string(c.market).empty()) {
      EXPECT_EQ(total, mainland);
    }
  }
  // A closed session's statistics are timed at its close.
  const Json closed = market_tab::statistics(u, QStringLiteral("HK"), hkt(QDate(2024, 6, 8), QTime(11, 0)));
  EXPECT_EQ(strMarketTabRoutes(closed["time"]), QStringLiteral("2024-06-07 16:00:00"));
}

TEST(StockConnectBookTest, BalancesFollowTheQuotaAndAgreeWithTheIntradayFlow) {
  const Universe& u = universeMarketTabRoutes();
  const QDateTime now = fridayMarketTabRoutes();
  for (bool south : {false, true}) {
    SCOPED_TRACE(south ? "SB" : "NB");
    const double quota = south ? 42e9 : 52e9;
    // The default request: one day, the newest.
    const Json one = stock_connect::connectBalance(u, south, {{"date", "2024-06-07"}, {"market", "ALL"}, {"pageNum", 1}, {"pageSize", 1}, {"period", 1}}, now);
    EXPECT_EQ(keysOfMarketTabRoutes(one), kEnvelopeKeys);
    ASSERT_EQ(one["list"].size(), 1u);
    const Json& today = one["list"][0];
    EXPECT_EQ(keysOfMarketTabRoutes(today), (std::vector<std::string>{"dailyQuota", "market", "netTurnoverIn", "surplusQuota", "time"}));
    EXPECT_EQ(strMarketTabRoutes(today["time"]), QStringLiteral("2024-06-07"));
    // Today's inflow so far is the intraday series' last point.
    const Json series = stock_connect::netTurnover(u, south, now);
    ASSERT_FALSE(series.empty());
    EXPECT_EQ(num(series.back()["netTurnoverIn"]), num(today["netTurnoverIn"]));
    EXPECT_EQ(strMarketTabRoutes(series.back()["time"]), QStringLiteral("2024-06-07 14:00:00"));
    EXPECT_EQ(strMarketTabRoutes(series.front()["time"]), QStringLiteral("2024-06-07 09:30:00"));
    // 09:30–11:30 and 13:00–14:00 so far, one point a minute.
    EXPECT_EQ(series.size(), std::size_t(1 + (south ? 150 : 120) + 60));

    // Thirty days back: the rule of the remaining quota, inflows within ±15 × 10^8.
    const Json month = stock_connect::connectBalance(u, south, {{"date", "2024-06-07"}, {"market", "SH"}, {"pageNum", 1}, {"pageSize", 50}, {"period", 1}}, now);
    ASSERT_EQ(month["list"].size(), 30u);
    bool outflow = false, inflow = false;
    QDate previous(2024, 6, 8);
    for (const Json& item : month["list"]) {
      const double net = num(item["netTurnoverIn"]);
      EXPECT_EQ(num(item["dailyQuota"]), quota);
      EXPECT_LE(std::abs(net), 15e8);
      EXPECT_EQ(num(item["surplusQuota"]), net < 0 ? quota : quota - net);
      outflow = outflow || net < 0;
      inflow = inflow || net > 0;
      const QDate day = QDate::fromString(strMarketTabRoutes(item["time"]), QStringLiteral("yyyy-MM-dd"));
      EXPECT_LT(day, previous);
      EXPECT_TRUE(Universe::isTradingDay(day));
      previous = day;
    }
    EXPECT_TRUE(outflow && inflow);

    // Weeks and months are sums of their days; SH and SZ make up ALL.
    const auto dayNet = [&](const QString& market, QDate day) { return stock_connect::netInflow(u, south, market, day, now); };
    const Json weeks = stock_connect::connectBalance(u, south, {{"date", "2024-06-05"}, {"market", "ALL"}, {"pageSize", 2}, {"period", 2}}, now);
    ASSERT_EQ(weeks["list"].size(), 2u);
    EXPECT_EQ(strMarketTabRoutes(weeks["list"][0]["time"]), QStringLiteral("2024-06-05"));
    EXPECT_DOUBLE_EQ(num(weeks["list"][0]["netTurnoverIn"]),
                     dayNet("ALL", QDate(2024, 6, 3)) + dayNet("ALL", QDate(2024, 6, 4)) + dayNet("ALL", QDate(2024, 6, 5)));
    EXPECT_EQ(strMarketTabRoutes(weeks["list"][1]["time"]), QStringLiteral("2024-05-31"));
    const Json months = stock_connect::connectBalance(u, south, {{"date", "2024-06-07"}, {"pageSize", 3}, {"period", 3}}, now);
    EXPECT_EQ(strMarketTabRoutes(months["list"][1]["time"]), QStringLiteral("2024-05-31"));
    const QDate day(2024, 6, 4);
    EXPECT_NEAR(dayNet("SH", day) + dayNet("SZ", day), dayNet("ALL", day), 1.0);
  }
}

// A Hong Kong half day: the southbound series ends at 12:00 however late it
// is asked; the northbound one keeps the mainland's sessions.
TEST(StockConnectBookTest, AHongKongHalfDayEndsTheSouthboundSeriesAtNoon) {
  Universe u(20240607);
  u.setHalfDays([](Exchange e, QDate d) { return e == Exchange::hk && d == QDate(2024, 6, 7); });
  const Json south = stock_connect::netTurnover(u, true, fridayMarketTabRoutes());
  ASSERT_EQ(south.size(), 151u);
  EXPECT_EQ(strMarketTabRoutes(south.back()["time"]), QStringLiteral("2024-06-07 12:00:00"));
  EXPECT_EQ(stock_connect::netTurnover(u, false, fridayMarketTabRoutes()).size(), std::size_t(1 + 120 + 60));
  // The day's balance is the morning's flow.
  const Json day = stock_connect::connectBalance(u, true, {{"date", "2024-06-07"}, {"pageSize", 1}, {"period", 1}}, fridayMarketTabRoutes());
  EXPECT_EQ(num(day["list"][0]["netTurnoverIn"]), num(south.back()["netTurnoverIn"]));
  // Before the session the series is the previous trading day's, whole.
  EXPECT_EQ(stock_connect::netTurnover(u, true, hkt(QDate(2024, 6, 10), QTime(9, 0))).size(), 151u);
  EXPECT_EQ(stock_connect::netTurnover(universeMarketTabRoutes(), true, hkt(QDate(2024, 6, 11), QTime(9, 0))).size(), 1u + 150 + 180);
}

TEST(StockConnectBookTest, TurnoverFlowAndRankings) {
  const Universe& u = universeMarketTabRoutes();
  const QDateTime now = fridayMarketTabRoutes();
  for (bool south : {false, true}) {
    SCOPED_TRACE(south ? "SB" : "NB");
    const Json flow = stock_connect::turnoverFlow(
        u, {{"date", "2024-06-06"}, {"market", "ALL"}, {"pageNum", 1}, {"pageSize", 1}, {"direction", south ? "SB" : "NB"}}, now);
    ASSERT_EQ(flow["list"].size(), 1u);
    const Json& item = flow["list"][0];
    EXPECT_EQ(strMarketTabRoutes(item["direction"]), south ? QStringLiteral("SB") : QStringLiteral("NB"));
    EXPECT_EQ(strMarketTabRoutes(item["time"]), QStringLiteral("2024-06-06"));
    EXPECT_NEAR(num(item["buyBalance"]) + num(item["sellBalance"]), num(item["turnover"]), 1.0);
    EXPECT_NEAR(num(item["buyBalance"]) - num(item["sellBalance"]), num(item["netBuyingTurnover"]), 1.0);
    EXPECT_EQ(num(item["netBuyingTurnover"]), stock_connect::netInflow(u, south, QStringLiteral("ALL"), QDate(2024, 6, 6), now));

    struct Rank {
      const char* kind;
      std::vector<std::string> columns;
    };
    const Rank ranks[] = {
        {"shareholdings",
         {"sharesIncrease", "sharesIncreaseRatio", "sharesIncreaseAmount", "shareholdingsAmount", "shareholdings", "shareholdingsRatio"}},
        {"changeRate", {"last", "changeRate", "change", "amount"}},
        {"netTurnoverIn", {"netBuyingShares", "netTurnoverIn"}},
    };
    for (const Rank& r : ranks) {
      SCOPED_TRACE(r.kind);
      const QString kind = QString::fromLatin1(r.kind);
      QStringList symbols;
      for (int page = 1; page <= 3; ++page) {
        const Json answer = stock_connect::rank(
            u, south, kind, {{"date", nullptr}, {"market", "ALL"}, {"pageNum", page}, {"pageSize", 20}, {"period", 0}, {"sortField", ""}, {"sortType", 1}}, now);
        EXPECT_EQ(answer["total"], 45);
        EXPECT_EQ(answer["pages"], 3);
        EXPECT_EQ(answer["list"].size(), page < 3 ? 20u : 5u);
        EXPECT_EQ(answer["hasNextPage"].get<bool>(), page < 3);
        for (const Json& row : answer["list"]) symbols << strMarketTabRoutes(row["symbol"]);
      }
      // "" is the server's order: the list itself, Hong Kong stocks southbound, A shares northbound.
      EXPECT_EQ(symbols, connectEligible(south));
      for (const std::string& column : r.columns) {
        for (int type : {0, 1}) {
          const Json sorted = stock_connect::rank(u, south, kind, {{"pageNum", 1}, {"pageSize", 45}, {"sortField", column}, {"sortType", type}}, now);
          const Json& list = sorted["list"];
          ASSERT_EQ(list.size(), 45u);
          for (std::size_t i = 1; i < list.size(); ++i) {
            const double a = num(list[i - 1][column]), b = num(list[i][column]);
            EXPECT_TRUE(type ? a >= b : a <= b) << column;
          }
        }
      }
    }

    const Json traded = stock_connect::tradedRank(u, {{"date", nullptr}, {"market", "ALL"}, {"direction", south ? "SB" : "NB"}}, now);
    ASSERT_EQ(traded.size(), 10u);
    for (std::size_t i = 0; i < traded.size(); ++i) {
      const Json& row = traded[i];
      EXPECT_EQ(keysOfMarketTabRoutes(row), (std::vector<std::string>{"buyTurnover", "date", "direction", "market", "name", "netTurnoverIn",
                                                      "sellTurnover", "symbol", "turnover"}));
      for (const char* k : {"buyTurnover", "sellTurnover", "turnover", "netTurnoverIn"}) EXPECT_TRUE(row[k].is_number_integer()) << k;
      EXPECT_EQ(row["turnover"].get<qint64>(), row["buyTurnover"].get<qint64>() + row["sellTurnover"].get<qint64>());
      if (i > 0) {
        EXPECT_GE(traded[i - 1]["turnover"].get<qint64>(), row["turnover"].get<qint64>());
      }
      EXPECT_TRUE(connectEligible(south).contains(strMarketTabRoutes(row["symbol"])));
    }
  }
}

TEST(MarketTabRoutesTest, HostileBodiesGetPagesNotCrashes) {
  const Universe& u = universeMarketTabRoutes();
  const Json bodies[] = {
      Json::array({1, 2}),
      Json{{"pageNum", 2147483647}, {"pageSize", 500}},
      Json{{"pageNum", -3}, {"pageSize", -5}, {"sortField", 12}, {"sortType", "x"}, {"date", "abc"}, {"period", 99}, {"market", 7}},
  };
  for (const Json& body : bodies) {
    SCOPED_TRACE(body.dump());
    std::vector<Json> answers = {market_tab::ahPremium(u, body, fridayMarketTabRoutes()), market_tab::newListingRank(u, body, fridayMarketTabRoutes()),
                                 stock_connect::connectBalance(u, false, body, fridayMarketTabRoutes()),
                                 stock_connect::connectBalance(u, true, body, fridayMarketTabRoutes()), stock_connect::turnoverFlow(u, body, fridayMarketTabRoutes())};
    for (const char* kind : {"shareholdings", "changeRate", "netTurnoverIn"}) {
      answers.push_back(stock_connect::rank(u, true, QString::fromLatin1(kind), body, fridayMarketTabRoutes()));
    }
    for (const Json& answer : answers) {
      EXPECT_EQ(keysOfMarketTabRoutes(answer), kEnvelopeKeys);
      EXPECT_LE(answer["list"].size(), 500u);
      EXPECT_GE(answer["pageNum"].get<qint64>(), 1);
    }
    EXPECT_EQ(stock_connect::tradedRank(u, body, fridayMarketTabRoutes()).size(), 10u);
  }
}

TEST(MarketTabRoutesTest, PlateRankingsOfTheHongKongTab) {
  const Universe& u = universeMarketTabRoutes();
  // The tab's four requests: industries and concepts, risers and fallers first, five each.
  for (const char* flag : {"N", "Y"}) {
    QSet<QString> symbols;
    for (int type : {1, 0}) {
      SCOPED_TRACE(std::string(flag) + (type ? " desc" : " asc"));
      const Json answer = book_routes::rankIndustry(
          u, Exchange::hk, {{"pageNum", 1}, {"pageSize", 5}, {"sortType", type}, {"sortField", "changeRate"}, {"conceptFlag", flag}},
          fridayMarketTabRoutes());
      const Json& list = answer["list"];
      ASSERT_EQ(list.size(), 5u);
      EXPECT_TRUE(answer["hasNextPage"].get<bool>());
      for (std::size_t i = 0; i < list.size(); ++i) {
        const BookPlate* plate = u.book().plate(strMarketTabRoutes(list[i]["symbol"]));
        ASSERT_TRUE(plate);
        EXPECT_EQ(plate->isConcept, *flag == 'Y');
        EXPECT_EQ(plate->market, Exchange::hk);
        EXPECT_FALSE(strMarketTabRoutes(list[i]["topStockName"]).isEmpty());
        EXPECT_TRUE(plate->constituents.contains(strMarketTabRoutes(list[i]["topStockSymbol"])));
        if (i > 0) {
          const double a = num(list[i - 1]["changeRate"]), b = num(list[i]["changeRate"]);
          EXPECT_TRUE(type ? a >= b : a <= b);
        }
        symbols << strMarketTabRoutes(list[i]["symbol"]);
      }
    }
    EXPECT_EQ(symbols.size(), 10);  // the leaders and the laggards differ
  }
}

TEST(MarketTabRoutesTest, IndexSeriesOfTheMiniAndMoneyFlowCharts) {
  const Universe& u = universeMarketTabRoutes();
  const QDateTime saturday = hkt(QDate(2024, 6, 8), QTime(10, 0));
  for (const char* symbol : {"HSI.hk", "HSCEI.hk", "HSTECH.hk", "000300.sh", "399006.sz", "399005.sz", "000016.sh"}) {
    SCOPED_TRACE(symbol);
    // The whole day's minutes of an asked date, however late it is asked.
    const Json day = chart::trendBody(u, {{"symbol", symbol}, {"searchMode", 0}, {"trendType", 1}, {"sessionId", 1}, {"date", "2024-06-06"}},
                                      saturday.toUTC());
    ASSERT_GT(day.size(), 200u);
    EXPECT_TRUE(strMarketTabRoutes(day.front()["time"]).startsWith(u"2024-06-06 09:3"));
    EXPECT_EQ(strMarketTabRoutes(day.back()["time"]), QString::fromLatin1(QByteArray(symbol).endsWith("hk") ? "2024-06-06 16:00:00" : "2024-06-06 15:00:00"));
    // Weeks and months, "pageSize" of them.
    for (int type : {1, 2}) {
      const Json bars = chart::klineListBody(u, {{"symbol", symbol}, {"date", "2024-06-07"}, {"type", type}, {"pageNum", 1}, {"pageSize", 12}},
                                             saturday.toUTC());
      EXPECT_EQ(bars["list"].size(), 12u);
    }
  }
}

class MarketTabHttpTest : public SimulatorFixture {
protected:
  // The quote envelope of a signed POST to `path` on `service`.
  Json post(Service service, const QString& path, const Json& body) {
    QNetworkRequest r = request(service, path);
    r.setRawHeader("token", quoteToken(path, qorvi::test::nowMs(), sim->secrets().quotePassword).toUtf8());
    return finish(nam.post(r, json::toBytes(body)));
  }
  Json get(Service service, const QString& path, const QUrlQuery& query) {
    QNetworkRequest r = request(service, path);
    QUrl url = r.url();
    url.setQuery(query);
    r.setUrl(url);
    return finish(nam.get(r));
  }
  Json finish(QNetworkReply* reply) {
    EXPECT_TRUE(waitUntil([reply] { return reply->isFinished(); }, 15000));
    const QByteArray bytes = reply->readAll();
    reply->deleteLater();
    return json::parse(QByteArrayView(bytes)).value_or(Json());
  }
  QNetworkAccessManager nam;
};

TEST_F(MarketTabHttpTest, EachStockConnectPathAnswersOnItsOwnServiceOnly) {
  struct Case {
    const char* path;
    Service service;
  };
  const Case cases[] = {
      {"/v3/stockConnect/connectBalance", Service::quoteHk},      {"/v1/stockConnect/connectBalance", Service::quoteHs},
      {"/v3/stockConnect/netTurnover", Service::quoteHk},         {"/v1/stockConnect/netTurnover", Service::quoteHs},
      {"/v3/stockConnect/turnoverFlow", Service::quoteHk},        {"/v3/stockConnect/rank/traded", Service::quoteHk},
      {"/v3/stockConnect/rank/shareholdings", Service::quoteHk},  {"/v1/stockConnect/rank/shareholdings", Service::quoteHs},
      {"/v3/stockConnect/rank/changeRate", Service::quoteHk},     {"/v1/stockConnect/rank/changeRate", Service::quoteHs},
      {"/v3/stockConnect/rank/netTurnoverIn", Service::quoteHk},  {"/v1/stockConnect/rank/netTurnoverIn", Service::quoteHs},
      {"/v3/rank/market/premium", Service::quoteHk},              {"/v3/rank/ipo", Service::quoteHk},
      {"/v3/market/statistics", Service::quoteHk},                {"/v1/market/statistics", Service::quoteHs},
      {"/v1/market/statistics", Service::quoteUs},
  };
  const Json body = {{"date", nullptr}, {"market", "ALL"}, {"pageNum", 1}, {"pageSize", 20}, {"period", 0}, {"sortField", ""}, {"sortType", 1}};
  for (const Case& c : cases) {
    const QString path = QString::fromLatin1(c.path);
    SCOPED_TRACE(c.path);
    const Json right = post(c.service, path, body);
    EXPECT_EQ(right["code"], "200");
    EXPECT_FALSE(right["body"].is_null());
    if (path.contains(u"stockConnect")) {
      for (Service other : {Service::quoteHk, Service::quoteHs, Service::quoteUs}) {
        if (other == c.service) continue;
        const Json wrong = post(other, path, body);
        EXPECT_EQ(wrong["code"], "404");
        EXPECT_TRUE(wrong["body"].is_null());
      }
    }
  }
  // The mainland service tells the exchanges by the body.
  for (const char* market : {"SH", "SZ", ""}) {
    const Json answer = post(Service::quoteHs, QStringLiteral("/v1/market/statistics"), {{"market", market}});
    EXPECT_EQ(strMarketTabRoutes(answer["body"]["market"]), QString::fromLatin1(market));
    const int total = answer["body"]["rise"].get<int>() + answer["body"]["fall"].get<int>() + answer["body"]["flat"].get<int>();
    EXPECT_EQ(total, *market == 'S' ? (market[1] == 'H' ? 2'300 : 3'000) : 5'300);
  }
}

// One Hong Kong half day lies in the next four weeks, and the trading-day
// status says so.
TEST_F(MarketTabHttpTest, AHongKongHalfDayLiesInTheNextFourWeeks) {
  for (const QDateTime made : {QDateTime(QDate(2026, 12, 20), QTime(3, 0), Qt::UTC), QDateTime(QDate(2027, 2, 4), QTime(20, 0), Qt::UTC)}) {
    const QDate half = Simulator::defaultHalfDay(made);
    EXPECT_TRUE(Universe::isTradingDay(half));
    EXPECT_GT(made.daysTo(half.startOfDay(Qt::UTC)), 0);
    EXPECT_LE(made.daysTo(half.startOfDay(Qt::UTC)), 28);
  }
  const QDate half = Simulator::defaultHalfDay(qorvi::test::now());
  const QTimeZone hk("Asia/Hong_Kong");
  const auto status = [&](const char* market, QDate day) {
    const Json answer = post(Service::api, QString::fromLatin1(kTradingDayStatusPath),
                             {{"market", market}, {"timestamp", QDateTime(day, QTime(12, 0), hk).toMSecsSinceEpoch()}});
    return strMarketTabRoutes(answer["result"]["tradeStatus"]);
  };
  EXPECT_EQ(status("HK", half), QStringLiteral("H"));
  EXPECT_EQ(status("SH", half), QStringLiteral("Y"));
}

TEST_F(MarketTabHttpTest, SuspensionsCountTwelveHongKongStocksAndCanFail) {
  const QUrlQuery query(QStringLiteral("market=hk&date=2024-06-07&code="));
  const Json answer = get(Service::api, QStringLiteral("/qds/securities/tradestate/suspend/codes"), query);
  ASSERT_TRUE(answer.contains("result")) << answer.dump();
  const Json& result = answer["result"];
  EXPECT_EQ(result["total"], 12);
  ASSERT_EQ(result["list"].size(), 12u);
  QSet<QString> codes;
  for (const Json& row : result["list"]) {
    codes << strMarketTabRoutes(row["code"]);
    EXPECT_FALSE(strMarketTabRoutes(row["name"]).isEmpty());
  }
  EXPECT_EQ(codes.size(), 12);
  EXPECT_TRUE(codes.contains(QStringLiteral("03333")));
  // A test scripts the broker's refusal.
  sim->enqueue(QStringLiteral("/qds/securities/tradestate/suspend/codes"), HttpReply::failure(QStringLiteral("500"), QStringLiteral("busy")));
  const Json refused = get(Service::api, QStringLiteral("/qds/securities/tradestate/suspend/codes"), query);
  EXPECT_EQ(refused["code"], "500");
}

TEST_F(MarketTabHttpTest, StaticInformationCarriesConnectFlagsPairsAndKinds) {
  const Json infos = post(Service::quoteHk, QStringLiteral("/v4/stock/basic/info"),
                          {{"symbols", Json::array({"00939.hk", "00700.hk", "08001.hk", "87001.hk"})}});
  ASSERT_EQ(infos["body"].size(), 4u) << infos.dump();
  const Json& ccb = infos["body"][0];
  EXPECT_EQ(ccb["hkConnectSh"], "Y");
  EXPECT_EQ(ccb["hsSymbol"], "601939.SH");
  EXPECT_EQ(infos["body"][1]["hkConnectSz"], "Y");
  EXPECT_EQ(infos["body"][2]["hkConnectSh"], "N");
  EXPECT_EQ(infos["body"][3]["stockType"], 11);  // a trust
  const Json mainland = post(Service::quoteHs, QStringLiteral("/v1/stock/basic/info"),
                             {{"symbols", Json::array({"601939.sh", "300750.sz", "600000.sh"})}});
  ASSERT_GE(mainland["body"].size(), 2u);
  EXPECT_EQ(mainland["body"][0]["shConnectHk"], "Y");
  EXPECT_EQ(mainland["body"][0]["hkSymbol"], "00939.HK");
  EXPECT_EQ(mainland["body"][1]["szConnectHk"], "Y");
  EXPECT_EQ(mainland["body"][1]["hkSymbol"], "03750.HK");
}

}  // namespace
