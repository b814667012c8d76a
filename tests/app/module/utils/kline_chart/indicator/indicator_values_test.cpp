// The per-bar node and its values: lookups by kind and tag, validity rules,
// tags and texts, and the mapping from the chart settings' indices.
#include "app/module/utils/kline_chart/indicator/indicator_model.h"
#include "app/module/utils/kline_chart/indicator/indicator_type.h"

#include <gtest/gtest.h>

using namespace qorvi::kline::indicator;
using qorvi::profile::ChartIndex;

namespace {

TEST(IndicatorValuesTest, LookupsReadNoneForAnotherKindOrAnEmptySlot) {
  IndicatorModel node;
  EXPECT_EQ(node.getPriceMaN(5), nullptr);
  EXPECT_EQ(node.macd(), nullptr);
  EXPECT_EQ(node.rsi(), nullptr);
  MACD macd;
  macd.diff = 1;
  node.setMacd(macd);
  EXPECT_EQ(node.getIndicator<KDJ>(QStringLiteral("macd")), nullptr);
  ASSERT_TRUE(node.getIndicator<MACD>(QStringLiteral("macd")));
  EXPECT_EQ(node.getIndicator<MACD>(QStringLiteral("macd"))->diff, 1);
  // A value of another kind cannot be put in a slot either.
  EXPECT_FALSE(node.setIndicator(slot::kMacd, KDJ{}));
  EXPECT_EQ(node.getIndicator<MACD>(slot::kMacd)->diff, 1);
  node.removeIndicator(slot::kMacd);
  EXPECT_EQ(node.macd(), nullptr);

  PriceMA ma;
  ma.value = 3;
  EXPECT_TRUE(node.setPriceMaN(5, ma));
  EXPECT_FALSE(node.setPriceMaN(50, ma));
  EXPECT_EQ(node.getPriceMaN(50), nullptr);
  EXPECT_EQ(node.getPriceMaN(5)->value, 3);
  EXPECT_EQ(node.getPriceEmaN(5), nullptr);
  EXPECT_EQ(node.getIndicator<PriceMA>(QStringLiteral("unknown")), nullptr);
}

TEST(IndicatorValuesTest, ValidityRules) {
  BOLL boll;
  boll.mid = boll.upper = 1;
  EXPECT_FALSE(boll.valid());  // one band missing
  boll.lower = 0;
  EXPECT_TRUE(boll.valid());
  KDJ kdj;
  EXPECT_FALSE(kdj.valid());
  kdj.k = 1;
  EXPECT_TRUE(kdj.valid());
  RSI rsi;
  EXPECT_FALSE(rsi.valid());
  rsi.hasAverages = true;  // values 0/0, averages there
  EXPECT_TRUE(rsi.valid());
  DMI dmi;
  EXPECT_FALSE(dmi.valid());
  dmi.tr = 1;
  EXPECT_TRUE(dmi.valid());
  SAR sar;
  sar.isGain = true;
  EXPECT_FALSE(sar.valid());
  sar.af = 0.02;
  EXPECT_TRUE(sar.valid());
  MACD macd;
  EXPECT_FALSE(macd.valid());
  macd.ema26 = 1;
  EXPECT_TRUE(macd.valid());
  EXPECT_TRUE(invalid<WR>(nullptr));
  EXPECT_TRUE(invalid(&static_cast<const WR&>(WR{})));
}

TEST(IndicatorValuesTest, TagsAndTexts) {
  struct Case {
    int slot;
    const char* tag;
  };
  const Case cases[] = {{slot::kPriceMa, "priceMa5"},       {slot::kPriceMa + 5, "priceMa120"},
                        {slot::kPriceEma + 2, "priceEma20"}, {slot::kVolumeMa + 4, "volumeMa60"},
                        {slot::kBoll, "boll"},               {slot::kSar, "sar"},
                        {slot::kMacd, "macd"},               {slot::kKdj, "kdj"},
                        {slot::kRsi, "rsi"},                 {slot::kDmi, "dmi"},
                        {slot::kWr, "wr"},                   {slot::kObv, "obv"}};
  for (const auto& c : cases) {
    EXPECT_EQ(slot::tagOf(c.slot), QLatin1String(c.tag));
    EXPECT_EQ(slot::ofTag(QString::fromLatin1(c.tag)), c.slot) << c.tag;
  }
  for (const char* bad : {"priceMa05", "priceMa50", "priceMa", "priceMa+5", "all", "", "MACD"}) {
    EXPECT_EQ(slot::ofTag(QString::fromLatin1(bad)), -1) << bad;
  }
  EXPECT_EQ(toString(IndicatorType::ma), QStringLiteral("IndicatorType.ma"));
  EXPECT_EQ(toString(IndicatorType::mavol), QStringLiteral("IndicatorType.mavol"));
  KDJ kdj;
  kdj.k = 1;
  kdj.d = 2;
  kdj.j = 3;
  EXPECT_EQ(kdj.toString(), QStringLiteral("k: 1, d: 2, j: 3"));
}

TEST(IndicatorValuesTest, ChartIndicesMapByNameAndAmountIsDropped) {
  const std::vector<ChartIndex> indices{ChartIndex::amount, ChartIndex::mavol, ChartIndex::ma, ChartIndex::ma,
                                        ChartIndex::obv};
  const auto types = indicatorTypesOf(indices);
  const std::vector<IndicatorType> expected{IndicatorType::mavol, IndicatorType::ma, IndicatorType::ma,
                                            IndicatorType::obv};
  EXPECT_EQ(types, expected);
  for (auto index : qorvi::utils::enumValues<ChartIndex>()) {
    const auto type = indicatorTypeOf(index);
    if (index == ChartIndex::amount) {
      EXPECT_FALSE(type);
    } else {
      ASSERT_TRUE(type);
      EXPECT_EQ(qorvi::utils::enumName(*type), qorvi::utils::enumName(index));
    }
  }
}

}  // namespace
