// The Stock Connect records: tolerant readers, envelopes, the write order of
// the statistics, the 64-bit traded amounts and their comparison, the
// southbound funds overview.
#include "app/module/utils/market/hsg/funds_overview.h"
#include "app/module/utils/market/hsg/mode/change_rate_rank.h"
#include "app/module/utils/market/hsg/mode/connect_balance_bean.h"
#include "app/module/utils/market/hsg/mode/market_statistics_bean.h"
#include "app/module/utils/market/hsg/mode/net_turnover_in_rank.h"
#include "app/module/utils/market/hsg/mode/shareholdings_rank.h"
#include "app/module/utils/market/hsg/mode/traded_rank_bean.h"
#include "app/module/utils/market/hsg/mode/turnover_flow_bean.h"

#include <gtest/gtest.h>

namespace qorvi::module::market::hsg {
namespace {

Json parse(const char* text) { return Json::parse(text); }

std::vector<std::string> keysOf(const Json& map) {
  std::vector<std::string> keys;
  for (const auto& [k, v] : map.items()) keys.push_back(k);
  return keys;
}

TEST(HsgRecords, TolerantReadersOfTheIntAndTextFields) {
  struct Case {
    const char* json;
    int total;
    bool hasNextPage;
  };
  for (const Case& c : {Case{R"({"total": "12.7", "hasNextPage": true})", 12, true},
                        Case{R"({"total": "abc", "hasNextPage": "yes"})", 0, false},
                        Case{R"({"total": null})", 0, false}, Case{R"({"total": 12.9})", 12, false},
                        Case{R"({"total": "40"})", 40, false}, Case{R"({})", 0, false}}) {
    const ConnectBalanceBean bean = ConnectBalanceBean::fromJson(parse(c.json));
    EXPECT_EQ(bean.total, c.total) << c.json;
    EXPECT_EQ(bean.hasNextPage, c.hasNextPage) << c.json;
    // A missing list is an empty page.
    EXPECT_TRUE(bean.list.empty()) << c.json;
  }
  const ChangeRateRankBean row =
      ChangeRateRankBean::fromJson(parse(R"({"last": "3.5", "changeRate": 2, "name": 7, "symbol": null})"));
  EXPECT_DOUBLE_EQ(row.last, 3.5);
  EXPECT_DOUBLE_EQ(row.changeRate, 2.0);
  EXPECT_EQ(row.name, QStringLiteral("7"));
  EXPECT_EQ(row.symbol, QString());
}

TEST(HsgRecords, EnvelopesReadTheirRowsAndWriteTheSeventeenKeysInOrder) {
  const Json page = parse(R"({"list": [{"symbol": "00700.hk", "netTurnoverIn": 1.5e8, "netBuyingShares": "1000"},
                                       {"symbol": "09988.hk"}],
                              "pageNum": 2, "pageSize": 20, "total": 45, "pages": 3, "isLastPage": false})");
  const NetTurnoverInRankList list = NetTurnoverInRankList::fromJson(page);
  ASSERT_EQ(list.list.size(), 2u);
  EXPECT_EQ(list.list[0].symbol, QStringLiteral("00700.hk"));
  EXPECT_DOUBLE_EQ(list.list[0].netTurnoverIn, 1.5e8);
  EXPECT_DOUBLE_EQ(list.list[0].netBuyingShares, 1000);
  EXPECT_EQ(list.pageNum, 2);
  EXPECT_EQ(list.pages, 3);
  const std::vector<std::string> order{"endRow", "hasNextPage", "hasPreviousPage", "isFirstPage", "isLastPage",
                                       "list", "navigateFirstPage", "navigateLastPage", "navigatePages", "nextPage",
                                       "pageNum", "pageSize", "pages", "prePage", "size", "startRow", "total"};
  EXPECT_EQ(keysOf(list.toJson()), order);
  EXPECT_EQ(keysOf(ChangeRateRankList::fromJson(page).toJson()), order);
  EXPECT_EQ(keysOf(ShareholdingsRankList{}.toJson()), order);
  EXPECT_EQ(keysOf(TurnoverFlowBean{}.toJson()), order);
  // Round trip.
  EXPECT_EQ(NetTurnoverInRankList::fromJson(list.toJson()).list, list.list);
  // A row that is not a map is no page of rows.
  EXPECT_THROW((void)ConnectBalanceBean::fromJson(parse(R"({"list": [1, 2]})")), std::exception);
}

TEST(HsgRecords, StatisticsWriteTheirKeysInTheServiceOrder) {
  MarketStatisticsBean s = MarketStatisticsBean::fromJson(
      parse(R"({"rise": 1200, "rise1": "800", "fall": 900, "flat": 300, "limitUp": 12, "market": "ALL",
                "time": "2026-12-18 16:10:00"})"));
  EXPECT_EQ(s.rise, 1200);
  EXPECT_EQ(s.rise1, 800);
  EXPECT_EQ(s.limitUp, 12);
  EXPECT_EQ(s.limitDown, 0);
  const std::vector<std::string> order{"fall",  "fall1", "fall2", "fall3", "fall4", "flat",      "market", "rise",
                                       "rise1", "rise2", "rise3", "rise4", "time",  "limitDown", "limitUp"};
  EXPECT_EQ(keysOf(s.toJson()), order);
  EXPECT_EQ(MarketStatisticsBean::fromJson(s.toJson()), s);
}

TEST(HsgRecords, TradedAmountsAreSixtyFourBitAndCompareByFieldIndex) {
  const TradedRankBean big = TradedRankBean::fromJson(
      parse(R"({"buyTurnover": 3000000000, "sellTurnover": 10, "turnover": 5000000000, "netTurnoverIn": -2999999990,
                "symbol": "00700.hk"})"));
  EXPECT_EQ(big.turnover, 5000000000LL);
  EXPECT_EQ(big.netTurnoverIn, -2999999990LL);
  EXPECT_EQ(big.toJson()["turnover"], Json(5000000000LL));
  TradedRankBean small;
  small.buyTurnover = 3000000000LL;
  small.sellTurnover = 20;
  small.turnover = 1;
  struct Case {
    int field;
    int expected;
  };
  // 1 turnover, 2 sold, anything else bought (equal here).
  for (const Case& c : {Case{0, 0}, Case{1, 1}, Case{2, -1}, Case{5, 0}, Case{-1, 0}}) {
    EXPECT_EQ(big.compare(small, c.field), c.expected) << c.field;
    EXPECT_EQ(small.compare(big, c.field), -c.expected) << c.field;
  }
  small.buyTurnover = 1;
  EXPECT_EQ(big.compare(small, 0), 1);
  EXPECT_EQ(big.compare(small, 5), 1);
}

TEST(HsgRecords, SouthboundOverviewFromTheFirstRows) {
  EXPECT_EQ(FundsOverview::parse(std::nullopt, std::nullopt), FundsOverview{});
  ConnectBalanceItem balance;
  balance.netTurnoverIn = 12.5e8;
  balance.surplusQuota = 40e9;
  TurnoverFlowItem flow;
  flow.netBuyingTurnover = -3e8;
  flow.turnover = 9e9;
  const FundsOverview o = FundsOverview::parse(balance, flow);
  EXPECT_DOUBLE_EQ(o.southNetInflow, 12.5e8);
  EXPECT_DOUBLE_EQ(o.southRemainingQuota, 40e9);
  EXPECT_DOUBLE_EQ(o.southNetBuying, -3e8);
  EXPECT_EQ(o.northTurnover, 0);
  EXPECT_EQ(o.shanghaiRemainingQuota, 0);
  EXPECT_EQ(o.shenzhenRemainingQuota, 0);
  const FundsOverview onlyFlow = FundsOverview::parse(std::nullopt, flow);
  EXPECT_EQ(onlyFlow.southNetInflow, 0);
  EXPECT_DOUBLE_EQ(onlyFlow.southNetBuying, -3e8);
}

}  // namespace
}  // namespace qorvi::module::market::hsg
