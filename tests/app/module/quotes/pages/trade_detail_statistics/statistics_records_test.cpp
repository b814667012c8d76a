// The trade statistics records and requests: JSON read and written with the
// service's keys, the request bodies per market, the sort of the levels, and
// "today" as the market's own date whatever the machine's zone.
#include "app/module/utils/ticks/statistics/statistics_details.h"
#include "app/module/utils/ticks/statistics/statistics_fetch.h"
#include "app/module/utils/ticks/statistics/statistics_overview.h"
#include "clock/fake_clock.h"

#include <gtest/gtest.h>

namespace qorvi::module::ticks {
namespace {

using quote::MarketType;

TEST(StatisticsRecordsTest, DetailsReadAndWriteTheServiceKeys) {
  const Json in = Json::parse(R"({"symbol":"00700.hk","date":"2024-03-08","price":320.4,"buyVolume":1200,
    "sellVolume":800,"neutralVolume":0,"volume":2000,"buyPercent":60,"sellPercent":40,"neutralPercent":0,
    "totalPercent":12.5})");
  const StatisticsDetails d = StatisticsDetails::fromJson(in);
  EXPECT_EQ(d.date, QDate(2024, 3, 8));
  EXPECT_EQ(d.price, 320.4);
  EXPECT_EQ(d.volume, 2000.0);
  const Json out = d.toJson();
  EXPECT_EQ(out, in);  // whole numbers go back whole, the date as it came
  EXPECT_EQ(statisticsDateText(QDate(987, 1, 2)), QStringLiteral("0987-01-02"));
}

TEST(StatisticsRecordsTest, DetailsWithoutAReadableDateFailTheAnswer) {
  for (const char* text : {R"({"price":1})", R"({"date":null})", R"({"date":"08/03/2024"})", R"([1])"}) {
    SCOPED_TRACE(text);
    EXPECT_THROW((void)StatisticsDetails::fromJson(Json::parse(text)), std::invalid_argument);
  }
}

TEST(StatisticsRecordsTest, OverviewKeepsAnAbsentDateAbsentAndZerosNameTheDay) {
  const StatisticsOverview o = StatisticsOverview::fromJson(Json::parse(R"({"avgPrice":1.5,"totalNum":3})"));
  EXPECT_FALSE(o.date.has_value());
  EXPECT_EQ(o.totalNum, 3.0);
  EXPECT_TRUE(o.toJson()["date"].is_null());
  const StatisticsOverview z = StatisticsOverview::zeros(QStringLiteral("AAPL.us"), QDate(2024, 3, 8));
  EXPECT_EQ(z.date, QDate(2024, 3, 8));
  EXPECT_EQ(z.totalVolume, 0.0);
  EXPECT_EQ(z.totalBuyVolume, 0.0);
  EXPECT_EQ(z.avgPrice, 0.0);
}

TEST(StatisticsRecordsTest, PathsAndBodiesByMarket) {
  struct Row {
    MarketType market;
    const char* detail;
    const char* overview;
  };
  const Row rows[] = {{MarketType::hk, "/v3/trade/statistics/detail", "/v3/trade/statistics/overview"},
                      {MarketType::unknown, "/v3/trade/statistics/detail", "/v3/trade/statistics/overview"},
                      {MarketType::us, "/v1/trade/statistics/detail", "/v1/trade/statistics/overview"},
                      {MarketType::sh, "/v1/trade/statistics/detail", "/v1/trade/statistics/overview"},
                      {MarketType::sz, "/v1/trade/statistics/detail", "/v1/trade/statistics/overview"}};
  for (const Row& r : rows) {
    EXPECT_EQ(statisticsDetailPath(r.market), QString::fromLatin1(r.detail));
    EXPECT_EQ(statisticsOverviewPath(r.market), QString::fromLatin1(r.overview));
  }
  StatisticsDetailsQuery q{QStringLiteral("00700.hk"), QStringLiteral("2024-03-08")};
  EXPECT_EQ(statisticsDetailBody(q), Json::parse(R"({"date":"2024-03-08","type":4,"symbol":"00700.hk",
    "sortField":"price","sortType":1,"pageNum":1,"pageSize":500})"));
  q.sessionId = -1;
  q.pageSize = 20;
  q.sortField = kSortByVolume;
  EXPECT_EQ(statisticsDetailBody(q)["sessionId"], -1);
  EXPECT_EQ(statisticsDetailBody(q)["sortField"], "volume");
  EXPECT_FALSE(statisticsOverviewBody(QStringLiteral("00700.hk"), QStringLiteral("2024-03-08"), std::nullopt).contains("sessionId"));
}

TEST(StatisticsRecordsTest, LevelsSortHighestPriceFirstAndPricelessLast) {
  std::vector<StatisticsDetails> levels(3);
  levels[0].price = 10.1;
  levels[1].volume = 7;  // no price
  levels[2].price = 10.3;
  sortByPriceDescending(levels);
  EXPECT_EQ(levels[0].price, 10.3);
  EXPECT_EQ(levels[1].price, 10.1);
  EXPECT_FALSE(levels[2].price.has_value());
  EXPECT_EQ(largestVolume(levels), 7.0);
  EXPECT_EQ(largestVolume({}), 0.0);
}

TEST(StatisticsRecordsTest, TodayIsTheMarketsOwnDate) {
  // 2024-03-08 23:30 in New York is already the 9th in Hong Kong and Shanghai.
  clock::FakeClock clock(QDateTime(QDate(2024, 3, 9), QTime(4, 30), Qt::UTC));
  EXPECT_EQ(marketToday(MarketType::us, clock), QDate(2024, 3, 8));
  EXPECT_EQ(marketToday(MarketType::hk, clock), QDate(2024, 3, 9));
  EXPECT_EQ(marketToday(MarketType::sz, clock), QDate(2024, 3, 9));
  EXPECT_EQ(marketToday(MarketType::unknown, clock), QDate(2024, 3, 9));
}

}  // namespace
}  // namespace qorvi::module::ticks
