// The list view models of the warrant centre, the all-Hong-Kong-stocks page
// and the hot sectors page against the simulator over TLS: request bodies
// with their key order, the maturity windows on the Hong Kong date, paging
// and merging, failures that leave the applied state, and answers that
// arrive after a newer load.
#include "../../../../quote/http/quote_sim_fixture.h"
#include "app/module/quotes/pages/all_hk_stock/stock_model.h"
#include "app/module/quotes/pages/hot_stock/plate_model.h"
#include "app/module/quotes/pages/warrants/warrants_model.h"
#include "clock/fake_clock.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QTimeZone>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <gtest/gtest.h>

namespace qorvi::module::quotes {
namespace models_test {

using sim::HttpReply;

const QString kWarrantList = QStringLiteral("/v3/warrant/list");
const QString kRankStock = QStringLiteral("/v3/rank/stock");
const QString kRankIndustry = QStringLiteral("/v3/rank/industry");

Json rows(int from, int count, const char* prefix = "W") {
  Json out = Json::array();
  for (int i = from; i < from + count; ++i) {
    out.push_back(Json{{"symbol", QStringLiteral("%1%2.hk").arg(QLatin1String(prefix)).arg(i, 5, 10, QChar(u'0')).toStdString()},
                       {"name", "n"},
                       {"changeRate", 100.0 - i}});
  }
  return out;
}

HttpReply page(const Json& list, bool more) { return HttpReply::quote(Json{{"list", list}, {"hasNextPage", more}}); }

class ListModelsSim : public quote::test::QuoteSimFixture {
protected:
  // The body of the `n`-th request to `path` (from 0).
  [[nodiscard]] Json bodyOf(const QString& path, int n = 0) const {
    const auto all = sim->requests(path);
    EXPECT_GT(all.size(), n) << path.toStdString();
    Json body = all.size() > n ? all[n].json().value_or(Json()) : Json();
    // The adapter adds its own "timeMode" to every market-data request.
    if (body.is_object()) body.erase("timeMode");
    return body;
  }
  static QDateTime hongKong(int y, int m, int d, int h, int min) {
    return QDateTime(QDate(y, m, d), QTime(h, min), QTimeZone("Asia/Hong_Kong")).toUTC();
  }
};

// ---------------------------------------------------------------- warrants

TEST_F(ListModelsSim, WarrantBodiesKeepTheirKeysInOrder) {
  struct Case {
    const char* name;
    warrant::FilterChanges changes;
    const char* body;
  };
  const double nan = std::nan("");
  const Case cases[] = {
      {"default", {},
       R"({"types":[],"status":"N","sortField":"changeRate","sortType":1,"pageNum":1,"pageSize":20})"},
      {"everything", {.types = QStringList{"BU"}, .issuer = "HS", .priceInOut = "0", .gearingRate = "1-5",
                      .minPremium = -5.5, .maxPremium = 10, .minRate = 1, .maxRate = 2.25},
       R"({"types":["BU"],"issuers":["HS"],"moneyness":0,"gearingRateLow":1,"gearingRateHigh":5,"status":"N",)"
       R"("premiumLow":-5.5,"premiumHigh":10.0,"outstandingRateLow":1.0,"outstandingRateHigh":2.25,)"
       R"("sortField":"changeRate","sortType":1,"pageNum":1,"pageSize":20})"},
      {"under 1x", {.gearingRate = "-1"},
       R"({"types":[],"gearingRateHigh":1,"status":"N","sortField":"changeRate","sortType":1,"pageNum":1,"pageSize":20})"},
      {"over 10x", {.priceInOut = "1", .gearingRate = "10-"},
       R"({"types":[],"moneyness":1,"gearingRateLow":10,"status":"N","sortField":"changeRate","sortType":1,"pageNum":1,"pageSize":20})"},
      {"two types", {.types = QStringList{"BU", "BE"}, .status = "S"},
       R"({"types":["BU","BE"],"status":"S","sortField":"changeRate","sortType":1,"pageNum":1,"pageSize":20})"},
      // A bound set then cleared through NaN is not sent.
      {"cleared bound", {.minPremium = nan},
       R"({"types":[],"status":"N","sortField":"changeRate","sortType":1,"pageNum":1,"pageSize":20})"},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WarrantsViewModel model;
    sim->enqueue(kWarrantList, page(Json::array(), false));
    FilterParams filter = FilterParams().copyWith({.minPremium = 3}).copyWith(c.changes);
    if (QLatin1String(c.name) != QLatin1String("cleared bound")) filter.minPremium = c.changes.minPremium;
    WarrantListArgs args;
    args.filterParams = filter;
    ASSERT_TRUE(wait(model.fetchWarrantList(false, args)).isSuccess());
    EXPECT_EQ(json::toBytes(bodyOf(kWarrantList, n++)).toStdString(), c.body);
    EXPECT_FALSE(model.states().minPremium->has_value() && QLatin1String(c.name) == QLatin1String("cleared bound"));
  }
}

TEST_F(ListModelsSim, MaturityWindowsCountMonthsFromTheHongKongDate) {
  struct Case {
    QDateTime now;
    const char* date;
    const char* start;
    const char* end;
  };
  const Case cases[] = {
      {hongKong(2025, 11, 30, 10, 0), "3", "1900-01-01", "2026-03-02"},
      {hongKong(2025, 5, 15, 10, 0), "12", "2026-05-15", "3000-01-01"},
      {hongKong(2025, 8, 31, 10, 0), "3-6", "2025-12-01", "2026-03-03"},
      {hongKong(2024, 12, 31, 10, 0), "6-12", "2025-07-01", "2025-12-31"},
      {hongKong(2025, 11, 30, 23, 30), "3", "1900-01-01", "2026-03-02"},
      // Half past midnight in Hong Kong is still the previous day in New York
      // and in UTC: the window counts from the market's date.
      {hongKong(2025, 12, 1, 0, 30), "3", "1900-01-01", "2026-03-01"},
  };
  const QByteArray oldTz = qgetenv("TZ");
  for (const char* tz : {"Asia/Hong_Kong", "America/New_York"}) {
    qputenv("TZ", tz);
    tzset();
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(tz) + " " + c.now.toString(Qt::ISODate).toStdString() + " " + c.date);
      clock::FakeClock clock(c.now);
      WarrantsViewModel model(clock);
      sim->clearRequests();
      sim->enqueue(kWarrantList, page(Json::array(), false));
      WarrantListArgs args;
      args.filterParams = FilterParams().copyWith({.date = QString::fromLatin1(c.date)});
      ASSERT_TRUE(wait(model.fetchWarrantList(false, args)).isSuccess());
      const Json body = bodyOf(kWarrantList);
      EXPECT_EQ(body.value("maturityStartDate", ""), c.start);
      EXPECT_EQ(body.value("maturityEndDate", ""), c.end);
      // The window sits between "types" and "status".
      auto it = body.begin();
      EXPECT_EQ((++it).key(), "maturityStartDate");
    }
  }
  if (oldTz.isEmpty()) qunsetenv("TZ");
  else qputenv("TZ", oldTz);
  tzset();
}

TEST_F(ListModelsSim, WarrantPagingMergesRepeatsAndStopsAtTheEnd) {
  WarrantsViewModel model;
  sim->enqueue(kWarrantList, page(rows(0, 20), true));
  ASSERT_TRUE(wait(model.fetchWarrantList(false)).isSuccess());
  ASSERT_EQ(model.states().list->size(), 20u);

  // 20 shown: page 1 of 30, which repeats the 20 rows.
  sim->enqueue(kWarrantList, page(rows(0, 30), true));
  EXPECT_TRUE(wait(model.fetchMoreWarrant()));
  const Json more = bodyOf(kWarrantList, 1);
  EXPECT_EQ(more["pageNum"], 1);
  EXPECT_EQ(more["pageSize"], 30);
  ASSERT_EQ(model.states().list->size(), 30u);
  QStringList seen;
  for (const Json& row : model.states().list.value()) seen << json::qstr(row["symbol"]);
  EXPECT_EQ(seen.removeDuplicates(), 0);
  // Sorted by the sort field used, descending.
  EXPECT_GT(model.states().list.value()[0]["changeRate"].get<double>(), model.states().list.value()[29]["changeRate"].get<double>());

  // 30 shown: page 2 of 21; the answer says it is the last.
  sim->enqueue(kWarrantList, page(rows(21, 21), false));
  EXPECT_FALSE(wait(model.fetchMoreWarrant()));
  EXPECT_EQ(bodyOf(kWarrantList, 2)["pageNum"], 2);
  EXPECT_EQ(bodyOf(kWarrantList, 2)["pageSize"], 21);
  EXPECT_EQ(model.states().list->size(), 42u);

  // No more: nothing is sent.
  EXPECT_FALSE(wait(model.fetchMoreWarrant()));
  EXPECT_EQ(sim->requests(kWarrantList).size(), 3);
}

TEST_F(ListModelsSim, FailedWarrantRequestKeepsTheAppliedFilterAndSymbolSticks) {
  WarrantsViewModel model;
  sim->enqueue(kWarrantList, page(rows(0, 5), false));
  WarrantListArgs first;
  first.symbol = QStringLiteral("00700.hk");
  ASSERT_TRUE(wait(model.fetchWarrantList(false, first)).isSuccess());
  EXPECT_EQ(model.states().symbol.value(), QStringLiteral("00700.hk"));

  sim->enqueue(kWarrantList, HttpReply::quote(nullptr, QStringLiteral("500"), QStringLiteral("busy")));
  WarrantListArgs filtered;
  filtered.filterParams = FilterParams().copyWith({.types = QStringList{"BE"}});
  filtered.sortField = QStringLiteral("delta");
  EXPECT_TRUE(wait(model.fetchWarrantList(false, filtered)).isFailure());
  EXPECT_EQ(model.states().types.value(), QStringList{"all"});
  EXPECT_EQ(model.states().sortField.value(), QStringLiteral("changeRate"));
  EXPECT_EQ(model.states().list->size(), 5u);
  EXPECT_FALSE(model.states().loading.value());

  // A malformed answer is a failure too, and the symbol still goes out.
  sim->enqueue(kWarrantList, HttpReply::quote(Json{{"list", "x"}, {"hasNextPage", false}}));
  EXPECT_TRUE(wait(model.fetchWarrantList(false)).isFailure());
  EXPECT_EQ(bodyOf(kWarrantList, 1)["symbol"], "00700.hk");
  EXPECT_EQ(bodyOf(kWarrantList, 2)["symbol"], "00700.hk");
}

TEST_F(ListModelsSim, RefreshLoadsTheListAndTheIssuersAtOnce) {
  WarrantsViewModel model;
  sim->enqueue(kWarrantList, page(rows(0, 3), false));
  sim->enqueue(QStringLiteral("/v3/warrant/issuer"),
               HttpReply::quote(Json::array({Json{{"symbol", "HS"}, {"name", "汇丰"}}, Json{{"name", 3}}})));
  ASSERT_TRUE(wait(model.refreshWarrant()).isSuccess());
  EXPECT_EQ(bodyOf(kWarrantList)["pageNum"], 1);
  ASSERT_EQ(model.states().issuers->size(), 2u);
  EXPECT_EQ(model.states().issuers.value()[0].symbol, QStringLiteral("HS"));
  EXPECT_FALSE(model.states().issuers.value()[1].name.has_value());
}

// A newer first page wins over an older one that answers later: rows,
// applied sort and the loading flag stay the newer load's.
TEST_F(ListModelsSim, AnOlderAnswerArrivingLastChangesNothing) {
  WarrantsViewModel model;
  HttpReply slow = page(rows(0, 3, "A"), true);
  slow.after(700);
  sim->enqueue(kWarrantList, slow);
  sim->enqueue(kWarrantList, page(rows(0, 4, "B"), false));
  WarrantListArgs sortA;
  sortA.sortField = QStringLiteral("price");
  sortA.sortType = 0;
  QCoro::Task<ListResult> a = model.fetchWarrantList(false, sortA);
  QDeadlineTimer hit(5000);
  while (sim->requests(kWarrantList).isEmpty() && !hit.hasExpired()) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  WarrantListArgs sortB;
  sortB.sortField = QStringLiteral("premium");
  sortB.sortType = 1;
  const ListResult b = wait(model.fetchWarrantList(false, sortB));
  ASSERT_TRUE(b.isSuccess());
  EXPECT_FALSE(b.success().superseded);
  EXPECT_FALSE(model.states().loading.value());
  const ListResult late = wait(std::move(a));
  ASSERT_TRUE(late.isSuccess());
  EXPECT_TRUE(late.success().superseded);
  EXPECT_EQ(model.states().sortField.value(), QStringLiteral("premium"));
  EXPECT_EQ(model.states().list->size(), 4u);
  EXPECT_EQ(model.states().list.value()[0]["symbol"], "B00000.hk");
  EXPECT_FALSE(model.states().hasMore.value());
  EXPECT_FALSE(model.states().loading.value());

  // A filter confirmed while a refresh is still out: the filter's answer stays.
  HttpReply slowRefresh = page(rows(0, 2, "R"), false);
  slowRefresh.after(700);
  sim->enqueue(kWarrantList, slowRefresh);
  sim->enqueue(QStringLiteral("/v3/warrant/issuer"), HttpReply::quote(Json::array()));
  sim->enqueue(kWarrantList, page(rows(0, 6, "F"), false));
  QCoro::Task<ListResult> refresh = model.refreshWarrant();
  hit = QDeadlineTimer(5000);
  while (sim->requests(kWarrantList).size() < 3 && !hit.hasExpired()) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  WarrantListArgs filter;
  filter.filterParams = FilterParams().copyWith({.types = QStringList{"BU"}});
  filter.pageNum = 1;
  ASSERT_TRUE(wait(model.fetchWarrantList(false, filter)).isSuccess());
  EXPECT_TRUE(wait(std::move(refresh)).success().superseded);
  EXPECT_EQ(model.states().types.value(), QStringList{"BU"});
  EXPECT_EQ(model.states().list->size(), 6u);
}

// ---------------------------------------------------------------- all HK

TEST_F(ListModelsSim, AllHkStockBodiesCarryTheRangesAndTheBoard) {
  int permissionFetches = 0;
  AllHkStockViewModel model([&permissionFetches]() -> QCoro::Task<void> {
    ++permissionFetches;
    co_return;
  });
  sim->enqueue(kRankStock, page(rows(0, 20, "S"), true));
  ASSERT_TRUE(wait(model.fetchStockList(false)).isSuccess());
  EXPECT_EQ(permissionFetches, 1);
  EXPECT_EQ(json::toBytes(bodyOf(kRankStock)).toStdString(),
            R"({"pageNum":1,"pageSize":20,"sortField":"changeRate","sortType":1,"type":"EQTY"})");
  EXPECT_EQ(sim->requests(kRankStock).first().json().value_or(Json())["timeMode"], 0);
  EXPECT_FALSE(model.states().loading.value());

  struct Case {
    const char* price;
    const char* value;
    const char* pe;
    const char* tail;
  };
  const Case cases[] = {
      {"-1", "all", "all", R"("type":"EQTY","priceHigh":1,"market":"MAIN"})"},
      {"1-10", "-10", "10-", R"("type":"EQTY","priceLow":1,"priceHigh":10,"market":"MAIN","marketValueHigh":1000000000,"perTtmLow":10})"},
      {"10-100", "10-100", "-10", R"("type":"EQTY","priceLow":10,"priceHigh":100,"market":"MAIN","marketValueLow":1000000000,"marketValueHigh":10000000000,"perTtmHigh":10})"},
      {"100-", "100-1000", "x", R"("type":"EQTY","priceLow":100,"market":"MAIN","marketValueLow":10000000000,"marketValueHigh":100000000000})"},
      {"x", "1000-", "all", R"("type":"EQTY","market":"MAIN","marketValueLow":100000000000})"},
  };
  model.states().marketType = QStringLiteral("MAIN");
  int n = 1;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.price);
    model.states().priceId = QString::fromLatin1(c.price);
    model.states().marketValueId = QString::fromLatin1(c.value);
    model.states().perTtmId = QString::fromLatin1(c.pe);
    sim->enqueue(kRankStock, page(Json::array(), false));
    ASSERT_TRUE(wait(model.refreshStockList()).isSuccess());
    const std::string body = json::toBytes(bodyOf(kRankStock, n++)).toStdString();
    EXPECT_TRUE(body.ends_with(c.tail)) << body;
  }

  // An empty first sort field is sent as it is.
  model.states().sortField = QString();
  sim->enqueue(kRankStock, page(Json::array(), false));
  ASSERT_TRUE(wait(model.fetchStockList(false)).isSuccess());
  EXPECT_EQ(bodyOf(kRankStock, n)["sortField"], "");
}

TEST_F(ListModelsSim, AllHkStockLoadsMoreByTheNextPageRule) {
  AllHkStockViewModel model([]() -> QCoro::Task<void> { co_return; });
  sim->enqueue(kRankStock, page(rows(0, 20, "S"), true));
  ASSERT_TRUE(wait(model.fetchStockList(false)).isSuccess());
  sim->enqueue(kRankStock, page(rows(0, 30, "S"), true));
  EXPECT_TRUE(wait(model.loadMoreStock()));
  EXPECT_EQ(bodyOf(kRankStock, 1)["pageSize"], 30);
  EXPECT_EQ(model.states().list->size(), 30u);
  // A failed further page lets the table try again and keeps the rows.
  sim->enqueue(kRankStock, HttpReply::quote(nullptr, QStringLiteral("500")));
  EXPECT_TRUE(wait(model.loadMoreStock()));
  EXPECT_EQ(model.states().list->size(), 30u);
  EXPECT_EQ(model.states().pageNum.value(), 1);
}

// ---------------------------------------------------------------- hot sectors

TEST_F(ListModelsSim, HotSectorBodiesAndTheSortToggle) {
  PlateViewModel model;
  sim->enqueue(kRankIndustry, page(rows(0, 20, "P"), true));
  ASSERT_TRUE(wait(model.fetchStockList(false, 1)).isSuccess());
  EXPECT_EQ(json::toBytes(bodyOf(kRankIndustry)).toStdString(),
            R"({"conceptFlag":"Y","pageNum":1,"pageSize":20,"sortField":"changeRate","sortType":1})");
  sim->enqueue(kRankIndustry, page(rows(0, 20, "P"), false));
  ASSERT_TRUE(wait(model.fetchStockList(false, 0, 1, std::nullopt, 0)).isSuccess());
  EXPECT_EQ(json::toBytes(bodyOf(kRankIndustry, 1)).toStdString(),
            R"({"conceptFlag":"N","pageNum":1,"pageSize":20,"sortField":"changeRate","sortType":0})");
  EXPECT_EQ(model.states().sortType.value(), 0);
  // No next page: nothing is sent and there is no result.
  EXPECT_FALSE(wait(model.fetchMore(0)).has_value());
  EXPECT_EQ(sim->requests(kRankIndustry).size(), 2);
  // Any type other than 0 asks for concepts; later pages keep the order.
  model.states().hasMore = true;
  sim->enqueue(kRankIndustry, page(rows(10, 30, "P"), false));
  const std::optional<ListResult> more = wait(model.fetchMore(2));
  ASSERT_TRUE(more && more->isSuccess());
  EXPECT_EQ(bodyOf(kRankIndustry, 2)["conceptFlag"], "Y");
  EXPECT_EQ(bodyOf(kRankIndustry, 2)["sortType"], 0);
  EXPECT_EQ(bodyOf(kRankIndustry, 2)["pageSize"], 30);
  EXPECT_EQ(model.states().list->size(), 40u);
}

}  // namespace models_test
}  // namespace qorvi::module::quotes
