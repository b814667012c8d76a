#include "app/quote/models/capital_models.h"
#include "app/quote/models/chart_models.h"
#include "app/quote/models/market_status_models.h"
#include "app/quote/models/warrant_models.h"

#include "app/providers/l10n/l10n.h"

#include <gtest/gtest.h>

namespace qorvi::quote {
namespace {

TEST(ChartModels, KlineDecodesItsCodes) {
  const std::tuple<Json, std::optional<KlineType>> types[] = {
      {11, KlineType::min3}, {13, std::nullopt}, {"6", KlineType::min5}, {nullptr, std::nullopt}};
  for (const auto& [code, type] : types) EXPECT_EQ(KlineModel::fromJson({{"type", code}}).type(), type) << code.dump();
  EXPECT_EQ(KlineModel::fromJson({{"candleMode", 2}}).candleMode(), AdjustedMode::backward);
  EXPECT_EQ(KlineModel::fromJson({{"candleMode", 3}}).candleMode(), std::nullopt);
  EXPECT_EQ(KlineModel::fromJson({{"volume", "3500"}}).volume, 3500);
  EXPECT_EQ(KlineModel::fromJson({{"volume", 3500.7}}).volume, 3500);

  const Json out = KlineModel::fromJson({{"type", 11}, {"candleMode", 1}, {"close", "2.5"}}).toJson();
  EXPECT_EQ(out["type"], "KlineType.min3");
  EXPECT_EQ(out["candleMode"], "AdjustedMode.forward");
  EXPECT_EQ(out["close"], 2.5);
  EXPECT_TRUE(KlineModel().toJson()["type"].is_null());
}

TEST(ChartModels, TimeSharingAndMiniSeries) {
  const TimeSharingModel point = TimeSharingModel::fromJson({{"trendType", 5}, {"time", "2024-01-02T09:31:00"}});
  EXPECT_EQ(point.trendType(), TrendType::fiveDays);
  EXPECT_EQ(point.phaseType(), USTradePhaseTypeExtend::fromValue(std::nullopt));
  EXPECT_EQ(point.toJson()["trendType"], "TrendType.fiveDays");
  EXPECT_TRUE(point.getTime().has_value());

  const MiniTimeSharingModel notList = MiniTimeSharingModel::fromJson({{"trends", Json::object()}});
  EXPECT_FALSE(notList.trends);
  EXPECT_TRUE(notList.toJson()["trends"].is_null());

  const MiniTimeSharingModel mini = MiniTimeSharingModel::fromJson(Json::parse(R"({"preClose": 1, "symbol": "S",
      "trends": [{"price": 1.1, "time": ""}, {"price": 1.2, "time": "nonsense"},
                 {"price": 1.3, "time": "2024-01-02T09:31:00"}]})"));
  ASSERT_TRUE(mini.trends);
  ASSERT_EQ(mini.trends->size(), 3u);
  EXPECT_FALSE((*mini.trends)[0].dateTime());
  EXPECT_FALSE((*mini.trends)[1].dateTime());
  EXPECT_TRUE((*mini.trends)[2].dateTime());
  EXPECT_EQ(MiniTimeSharingModel::fromJson(mini.toJson()).trends, mini.trends);
}

TEST(CapitalModels, LenientReadsAndUnit) {
  const CapitalDistributionModel lenient = CapitalDistributionModel::fromJson({{"capitalInTotal", "123.5"}});
  EXPECT_EQ(lenient.capitalInTotal, 123.5);
  EXPECT_EQ(lenient.unit, MoneyUnitEnum::tenThousand);
  EXPECT_EQ(lenient.suitableUnit(), MoneyUnitEnum::tenThousand);
  EXPECT_FALSE(lenient.toJson().contains("unit"));
  const l10n::L10n texts;
  EXPECT_EQ(MoneyUnit::str(lenient.unit, texts), texts.amountFormat_unit_money_ten_thousand());

  CapitalDistributionModel big(QStringLiteral("A"));
  big.capitalOutTotal = -1e8;
  big.unit = big.suitableUnit();
  EXPECT_EQ(big.unit, MoneyUnitEnum::hundredMillion);
  EXPECT_EQ(CapitalDistributionModel::fromJson(big.toJson()).unit, MoneyUnitEnum::tenThousand);

  const CapitalFlowModel flow = CapitalFlowModel::fromJson({{"totalFunds", 0.0}, {"date", "2024-01-02"}});
  EXPECT_EQ(flow.totalFunds, 0.0);
  EXPECT_EQ(flow.capitalBigFunds, std::nullopt);
  EXPECT_EQ(CapitalFlowModel::fromJson(flow.toJson()), flow);

  EXPECT_EQ(StockSpread::fromJson({{"high", 10}, {"low", 0.5}}).spread, std::nullopt);
}

TEST(WarrantModels, ReadStrictly) {
  struct Case {
    const char* json;
    bool ok;
  };
  const Case cases[] = {
      {R"({"warrantAmount": 12.0, "symbol": "A"})", true},
      {R"({"warrantAmount": null})", true},
      {R"({})", true},
      {R"({"warrantAmount": 12})", false},
      {R"({"symbol": 7})", false},
      {R"({"longPositionRate": "0.5"})", false},
      {R"([])", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(WarrantRankBean::fromJson(Json::parse(c.json)).isSuccess(), c.ok) << c.json;
  }
  const auto failed = WarrantRankBean::fromJson(Json::parse(R"({"name": "x", "warrantAmount": 12})"));
  ASSERT_TRUE(failed.isFailure());
  EXPECT_EQ(failed.failure().key, QStringLiteral("warrantAmount"));

  const auto stats = WarrantStatisticsModel::fromJson(Json::parse(R"({"type": "BU", "marketAmount": 1.5e9})"));
  ASSERT_TRUE(stats.isSuccess());
  EXPECT_EQ(stats.success().statisticsType(), WarrantStatisticsType::BU);
  EXPECT_TRUE(WarrantStatisticsModel::fromJson(Json::parse(R"({"netTurnoverIn": 0})")).isFailure());
}

}  // namespace
}  // namespace qorvi::quote
