// The ETF list model against the simulator over TLS: the bodies it sends (key
// order included), what an answer applies, further pages, and answers that
// come back out of order.
#include "../../../../quote/http/quote_sim_fixture.h"
#include "app/module/quotes/pages/etf/etf_model.h"

#include <QSet>
#include <QTest>
#include <gtest/gtest.h>
#include <cmath>

namespace qorvi::module::quotes {
namespace {

using sim::HttpReply;
using Args = ETFViewModel::FetchArgs;

class ETFModelTest : public quote::test::QuoteSimFixture {
protected:
  ETFViewModel vm;

  [[nodiscard]] QList<Json> bodies() const {
    QList<Json> out;
    for (const auto& r : sim->requests(QStringLiteral("/v3/etf/list"))) out << r.json().value_or(Json());
    return out;
  }
  [[nodiscard]] Json lastBody() const { return bodies().isEmpty() ? Json() : bodies().last(); }
  // Rows `from`.. of made-up funds, by falling change rate.
  static Json page(int from, int count, bool hasNext) {
    Json list = Json::array();
    for (int i = from; i < from + count; ++i) {
      list.push_back({{"symbol", QStringLiteral("%1.hk").arg(3001 + i, 5, 10, QLatin1Char('0')).toStdString()},
                      {"name", "ETF"}, {"changeRate", 10.0 - i * 0.1}});
    }
    return Json{{"list", list}, {"hasNextPage", hasNext}, {"total", 500}};
  }
};

TEST_F(ETFModelTest, BodiesKeyOrderIncluded) {
  struct Case {
    const char* what;
    Args args;
    const char* body;
  };
  const double nan = std::nan("");
  const etf::FilterParams none;
  const Case cases[] = {
      {"defaults", {},
       R"({"pageNum":1,"pageSize":20,"sortField":"changeRate","sortType":1,"expenseRateLow":0,"expenseRateHigh":100,"totalAssetLow":0,"totalAssetHigh":500000000000,"timeMode":0})"},
      {"fund size 10 to 2,000 millions", {.moreFilter = none.copyWith({.totalAssetHigh = 2000, .totalAssetLow = 10})},
       R"({"pageNum":1,"pageSize":20,"sortField":"changeRate","sortType":1,"expenseRateLow":0,"expenseRateHigh":100,"totalAssetLow":10000000.0,"totalAssetHigh":2000000000.0,"timeMode":0})"},
      {"only a lower expense bound", {.moreFilter = none.copyWith({.expenseRateHigh = nan, .expenseRateLow = 0.5})},
       R"({"pageNum":1,"pageSize":20,"sortField":"changeRate","sortType":1,"expenseRateLow":0.5,"expenseRateHigh":100,"totalAssetLow":0,"totalAssetHigh":500000000000,"timeMode":0})"},
      {"every option", {.category = "LI", .issuer = "EI03", .underlying = "3", .sortField = "totalAsset", .pageNum = 2, .sortType = 0,
                        .moreFilter = none.copyWith({.area = QStringLiteral("4"), .direction = QStringLiteral("2")})},
       R"({"pageNum":2,"pageSize":20,"sortField":"totalAsset","sortType":0,"areas":["4"],"directions":["2"],"expenseRateLow":0,"expenseRateHigh":100,"totalAssetLow":0,"totalAssetHigh":500000000000,"issuers":["EI03"],"etfCategories":["LI"],"underlyings":[3],"timeMode":0})"},
      {"a class that is no number", {.underlying = "x"},
       R"({"pageNum":1,"pageSize":20,"sortField":"changeRate","sortType":1,"expenseRateLow":0,"expenseRateHigh":100,"totalAssetLow":0,"totalAssetHigh":500000000000,"timeMode":0})"},
  };
  for (const Case& c : cases) {
    ETFViewModel fresh;
    sim->clearRequests();
    ASSERT_TRUE(wait(fresh.fetchHkStockETF(false, c.args)).isSuccess()) << c.what;
    EXPECT_EQ(json::dump(lastBody()), c.body) << c.what;
  }
}

TEST_F(ETFModelTest, AnAnswerAppliesTheFilterAndLaterRequestsRepeatIt) {
  const etf::FilterParams sized = etf::FilterParams{}.copyWith({.totalAssetHigh = 2000, .totalAssetLow = 10});
  ASSERT_TRUE(wait(vm.fetchHkStockETF(false, {.moreFilter = sized})).isSuccess());
  EXPECT_EQ(vm.store().totalAssetLow.value(), 10);
  EXPECT_EQ(vm.store().totalAssetHigh.value(), 2000);
  for (const Json& row : vm.store().list.value()) EXPECT_LE(row["totalAsset"].get<double>(), 2e9);
  // A sort change repeats the applied filter.
  ASSERT_TRUE(wait(vm.fetchHkStockETF(false, {.sortField = "amount", .sortType = 0})).isSuccess());
  EXPECT_EQ(lastBody()["totalAssetHigh"], 2000000000.0);
  EXPECT_EQ(vm.store().sortField.value(), "amount");
  // A failed request with a new sort leaves the applied sort.
  sim->enqueue(QStringLiteral("/v3/etf/list"), HttpReply::quote(nullptr, QStringLiteral("500"), QStringLiteral("busy")));
  EXPECT_FALSE(wait(vm.fetchHkStockETF(false, {.sortField = "volume"})).isSuccess());
  EXPECT_EQ(vm.store().sortField.value(), "amount");
  EXPECT_FALSE(vm.store().loading.value());
  // A "list" that is not a list, or a "hasNextPage" that is not a boolean, fails.
  sim->enqueue(QStringLiteral("/v3/etf/list"), HttpReply::quote(Json{{"list", "x"}, {"hasNextPage", true}}));
  EXPECT_FALSE(wait(vm.fetchHkStockETF(false)).isSuccess());
  sim->enqueue(QStringLiteral("/v3/etf/list"), HttpReply::quote(Json{{"list", Json::array()}, {"hasNextPage", 1}}));
  EXPECT_FALSE(wait(vm.fetchHkStockETF(false)).isSuccess());
  EXPECT_FALSE(vm.store().list.value().empty());
}

TEST_F(ETFModelTest, LoadingMoreAsksByTheNextPageRuleAndKeepsEachSymbolOnce) {
  sim->enqueue(QStringLiteral("/v3/etf/list"), HttpReply::quote(page(0, 20, true)));
  ASSERT_TRUE(wait(vm.fetchHkStockETF(false)).isSuccess());
  // The next page of 30 repeats the 20 rows shown.
  sim->enqueue(QStringLiteral("/v3/etf/list"), HttpReply::quote(page(0, 30, false)));
  EXPECT_FALSE(wait(vm.fetchMoreHkStockETF()));
  EXPECT_EQ(lastBody()["pageNum"], 1);
  EXPECT_EQ(lastBody()["pageSize"], 30);
  QSet<std::string> symbols;
  for (const Json& row : vm.store().list.value()) symbols.insert(row["symbol"].get<std::string>());
  EXPECT_EQ(symbols.size(), 30);
  EXPECT_EQ(vm.store().list.value().size(), 30u);
  // Nothing more: nothing sent.
  sim->clearRequests();
  EXPECT_FALSE(wait(vm.fetchMoreHkStockETF()));
  EXPECT_TRUE(bodies().isEmpty());
}

TEST_F(ETFModelTest, AnOlderAnswerArrivingLastChangesNothing) {
  // Sort A is held back; sort B, asked later, answers first.
  HttpReply slow = HttpReply::quote(page(0, 20, true));
  slow.delayMs = 400;
  sim->enqueue(QStringLiteral("/v3/etf/list"), slow);
  auto a = vm.fetchHkStockETF(false, {.sortField = "amount", .sortType = 0});
  // B's answer is queued only once A's request holds the slow one, whatever the load.
  ASSERT_TRUE(QTest::qWaitFor([&] { return bodies().size() == 1; }, 5000));
  sim->enqueue(QStringLiteral("/v3/etf/list"), HttpReply::quote(page(50, 20, false)));
  const auto b = wait(vm.fetchHkStockETF(false, {.sortField = "volume", .sortType = 1}));
  ASSERT_TRUE(b.isSuccess());
  const auto aResult = wait(std::move(a));
  ASSERT_TRUE(aResult.isSuccess());  // its caller ends as completed
  EXPECT_EQ(vm.store().sortField.value(), "volume");
  EXPECT_EQ(vm.store().sortType.value(), 1);
  EXPECT_EQ(vm.store().list.value().front()["symbol"], "03051.hk");
  EXPECT_FALSE(vm.store().hasMore.value());
  EXPECT_FALSE(vm.store().loading.value());
}

TEST_F(ETFModelTest, OptionsFillTheirListsAndABadOneKeepsTheOld) {
  wait(vm.refreshHkStockETF());
  EXPECT_EQ(vm.store().issuers.value().size(), 18u);
  EXPECT_EQ(vm.store().areas.value().size(), 12u);
  EXPECT_EQ(vm.store().directions.value().size(), 8u);
  EXPECT_EQ(vm.store().pageNum.value(), 1);
  EXPECT_FALSE(vm.store().list.value().empty());
  sim->enqueue(QStringLiteral("/v3/etf/area"), HttpReply::quote(Json::array({{{"id", "1"}, {"name", "x"}}})));
  wait(vm.fetchArea());
  EXPECT_EQ(vm.store().areas.value().size(), 12u);
}

TEST(ETFFilterActive, AtMostOneControlIsOpen) {
  ETFViewModel vm;
  vm.setFilterActive(1, true);
  vm.setFilterActive(3, true);
  EXPECT_EQ(vm.store().filterActive.value(), (std::array<bool, 4>{false, false, false, true}));
  vm.setFilterActive(0, false);
  EXPECT_EQ(vm.store().filterActive.value(), (std::array<bool, 4>{false, false, false, true}));
  vm.setFilterActive(3, false);
  EXPECT_EQ(vm.store().filterActive.value(), (std::array<bool, 4>{}));
}

}  // namespace
}  // namespace qorvi::module::quotes
