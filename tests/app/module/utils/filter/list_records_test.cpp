// The shared list records: the next-page rule, the filters' copy rules and
// the strict reading of the ETF options.
#include "app/module/utils/filter/etf_filter.h"
#include "app/module/utils/filter/list_pagination_utils.h"
#include "app/module/utils/filter/warrant_filter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

using namespace qorvi;
using namespace qorvi::module;

namespace {

TEST(ListPaginationTest, NextPageTable) {
  struct Case {
    int shown;
    Pagination expected;
  };
  const Case cases[] = {{0, {1, 30}},  {20, {1, 30}}, {21, {1, 32}},  {30, {2, 21}},
                        {50, {2, 31}}, {100, {3, 37}}, {2000, {53, 38}}};
  for (const auto& c : cases) {
    // The stored page and size the callers pass make no difference.
    EXPECT_EQ(getNextPagination(7, 20, c.shown), c.expected) << c.shown;
  }
}

TEST(ListPaginationTest, EveryNextPageBringsNewRowsAndStartsAtOrBeforeTheEnd) {
  for (int shown = 0; shown <= 3000; ++shown) {
    const auto p = getNextPagination(1, 20, shown);
    const int first = (p.pageNum - 1) * p.pageSize;
    ASSERT_LE(first, shown) << shown;
    ASSERT_GT(first + p.pageSize - shown, 10) << shown;
  }
}

TEST(EtfFilterTest, CopyWithKeepsReplacesAndClearsBounds) {
  const double nan = std::nan("");
  etf::FilterParams p;
  EXPECT_EQ(p.area, "all");
  p = p.copyWith({.area = QStringLiteral("3"), .expenseRateHigh = 2.5, .totalAssetLow = 10});
  EXPECT_EQ(p.area, "3");
  EXPECT_EQ(p.direction, "all");
  EXPECT_EQ(p.expenseRateHigh, 2.5);
  EXPECT_EQ(p.totalAssetLow, 10);
  p = p.copyWith({.expenseRateHigh = nan, .totalAssetHigh = 2000});
  EXPECT_FALSE(p.expenseRateHigh.has_value());
  EXPECT_EQ(p.totalAssetLow, 10);
  EXPECT_EQ(p.totalAssetHigh, 2000);
}

TEST(EtfFilterTest, OptionsAreReadStrictly) {
  EXPECT_EQ(etf::Issuer::fromJson(Json{{"symbol", "I1"}, {"name", "Issuer"}}), (etf::Issuer{"I1", "Issuer"}));
  EXPECT_FALSE(etf::Issuer::fromJson(Json{{"symbol", 1}, {"name", "Issuer"}}));
  EXPECT_FALSE(etf::Issuer::fromJson(Json{{"symbol", "I1"}}));
  EXPECT_FALSE(etf::Issuer::fromJson(Json::array()));
  EXPECT_EQ(etf::Area::fromJson(Json{{"id", 4}, {"name", "亚洲"}}), (etf::Area{4, QStringLiteral("亚洲")}));
  EXPECT_FALSE(etf::Area::fromJson(Json{{"id", 4.5}, {"name", "x"}}));
  EXPECT_FALSE(etf::Area::fromJson(Json{{"id", "4"}, {"name", "x"}}));
  EXPECT_FALSE(etf::Direction::fromJson(Json{{"id", 4}, {"name", nullptr}}));
  const etf::Direction d{7, QStringLiteral("科技")};
  EXPECT_EQ(etf::Direction::fromJson(d.toJson()), d);
  EXPECT_EQ(json::dump(d.toJson()), R"({"id":7,"name":"科技"})");
}

TEST(WarrantFilterTest, DefaultAndCopyWith) {
  const warrant::FilterParams def;
  EXPECT_EQ(def.types, QStringList{"all"});
  EXPECT_EQ(def.status, "N");
  EXPECT_EQ(def.gearingRate, "all");
  const auto p = def.copyWith({.types = QStringList{"BU"}, .minPremium = 1.5, .maxRate = 20});
  EXPECT_EQ(p.types, QStringList{"BU"});
  EXPECT_EQ(p.minPremium, 1.5);
  const auto cleared = p.copyWith({.minPremium = std::nan(""), .maxRate = std::nan("")});
  EXPECT_FALSE(cleared.minPremium || cleared.maxRate);
  EXPECT_EQ(cleared.types, QStringList{"BU"});
}

TEST(WarrantFilterTest, IssuerIsReadTolerantly) {
  const auto both = warrant::Issuer::fromJson(Json{{"symbol", "BI"}, {"name", "法兴"}});
  EXPECT_EQ(both.symbol, "BI");
  EXPECT_EQ(both.name, QStringLiteral("法兴"));
  const auto none = warrant::Issuer::fromJson(Json{{"symbol", 3}});
  EXPECT_FALSE(none.symbol || none.name);
  EXPECT_EQ(json::dump(none.toJson()), R"({"symbol":null,"name":null})");
}

}  // namespace
