#include "app/module/utils/kline_chart/component/chart/kline_chart_settings.h"

#include <gtest/gtest.h>

namespace qorvi::kline {
namespace {

using profile::ChartIndex;
using profile::KLineSettingModel;

KlineList bars(int real, int placeholders) {
  KlineList list;
  const QDateTime start = klineTime(QDate(2026, 1, 5), QTime(0, 0));
  for (int i = 0; i < real + placeholders; ++i) {
    KlineVO bar = i < real ? KlineVO(start.addDays(i), 11, 9, 10, 10.5, 10, 100, 1000)
                           : KlineVO::fillXAxis(start.addDays(i));
    list.push_back(std::make_shared<const KlineVO>(bar));
  }
  return list;
}

TEST(KlineChartWindowTest, OpensOnTheNewestBarsWithSixSlotsToSpare) {
  struct Case {
    const char* name;
    int real;
    int placeholders;
    KlineType type;
    bool fullScreen;
    DataWindow expected;
  };
  const Case cases[] = {
      {"150 + 22 in 90", 150, 22, KlineType::day, false, {172, 90, 82, 172}},
      {"first load 150 + 5", 150, 5, KlineType::day, false, {155, 90, 65, 155}},
      {"30 bars, 60 placeholders", 30, 60, KlineType::day, false, {90, 90, 0, 90}},
      {"one-day chart shows every slot", 200, 132, KlineType::trend, false, {332, 90, 0, 332}},
      {"short one-day chart", 20, 40, KlineType::trend, false, {90, 90, 0, 90}},
      {"five-day uses the candle rule", 300, 10, KlineType::trend5, false, {310, 90, 220, 310}},
      {"full screen 135", 150, 22, KlineType::day, true, {172, 135, 37, 172}},
      {"empty list", 0, 0, KlineType::day, false, {90, 90, 0, 90}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(dataWindowFor(bars(c.real, c.placeholders), c.type, c.fullScreen), c.expected) << c.name;
  }
}

TEST(KlineChartSettingsTest, DisplayOptionsFollowTheRecordUnlessTheComponentFixesThem) {
  const KLineSettingModel defaults;
  DisplaySettings d = displaySettings(defaults, KlineType::day, {});
  EXPECT_TRUE(d.showPreCloseLine);
  EXPECT_TRUE(d.showLatestPriceLine);
  EXPECT_TRUE(d.showMaxMinValue);
  EXPECT_EQ(d.elementStyle, ElementStyle::solid);
  EXPECT_EQ(d.mainIndicator, MainIndicator::MA);
  EXPECT_EQ(d.secondaryIndicators, std::vector{SecondaryIndicator::MAVOL});
  EXPECT_TRUE(d.crossLineFollowPrice);
  EXPECT_TRUE(d.crossLineAutoClose);

  KLineSettingModel::Fields f;
  f.kLineSecondaryIndices = std::vector{ChartIndex::kdj, ChartIndex::rsi, ChartIndex::boll};
  f.timeSharingIndices = std::vector{ChartIndex::macd};
  f.kLineMainIndices = std::vector<ChartIndex>{};
  f.crossLine = std::vector{profile::CrossLine::followGesture, profile::CrossLine::longPressFixed};
  f.views = std::vector<profile::KLineView>{};
  f.lineType = profile::LineType::us;
  const KLineSettingModel custom(f);
  d = displaySettings(custom, KlineType::week, {});
  EXPECT_EQ(d.secondaryIndicators,
            (std::vector{SecondaryIndicator::KDJ, SecondaryIndicator::RSI, SecondaryIndicator::NONE}));
  EXPECT_EQ(d.mainIndicator, MainIndicator::NONE);
  EXPECT_EQ(d.elementStyle, ElementStyle::usa);
  EXPECT_FALSE(d.crossLineFollowPrice);
  EXPECT_FALSE(d.crossLineAutoClose);
  EXPECT_FALSE(d.showLatestPriceLine);
  // Time-sharing and five-day charts read the time-sharing list.
  EXPECT_EQ(displaySettings(custom, KlineType::trend5, {}).secondaryIndicators, std::vector{SecondaryIndicator::MACD});

  // A fixed pane replaces the lists; `amount` is the volume pane.
  EXPECT_EQ(displaySettings(custom, KlineType::trend, {.secondaryIndicator = ChartIndex::amount}).secondaryIndicators,
            std::vector{SecondaryIndicator::MAVOL});
  EXPECT_EQ(displaySettings(custom, KlineType::day, {.secondaryIndicator = ChartIndex::boll}).secondaryIndicators,
            std::vector{SecondaryIndicator::NONE});
  // The component's own latest-price and high/low switches win.
  d = displaySettings(defaults, KlineType::day, {.isShowLatestPriceLine = false, .isShowMaxMinValue = false});
  EXPECT_FALSE(d.showLatestPriceLine);
  EXPECT_FALSE(d.showMaxMinValue);

  // Both secondary lists empty: no pane.
  KLineSettingModel::Fields none;
  none.kLineSecondaryIndices = std::vector<ChartIndex>{};
  none.timeSharingIndices = std::vector<ChartIndex>{};
  EXPECT_TRUE(displaySettings(KLineSettingModel(none), KlineType::day, {}).secondaryIndicators.empty());
}

TEST(KlineChartSettingsTest, ValueMaps) {
  using profile::KLineType;
  EXPECT_EQ(klineTypeOf(KLineType::preTimeSharing), KlineType::trend);
  EXPECT_EQ(klineTypeOf(KLineType::fiveDay), KlineType::trend5);
  EXPECT_EQ(klineTypeOf(KLineType::dayKLine), KlineType::day);
  EXPECT_EQ(klineTypeOf(KLineType::minute120), KlineType::minute120);
  EXPECT_EQ(usPhaseOf(KLineType::postTimeSharing), quote::USTradePhaseType::afterMarket);
  EXPECT_EQ(usPhaseOf(KLineType::timeSharing), std::nullopt);
  EXPECT_EQ(tradeSessionOf(quote::USTradePhaseType::preMarket), TradeSession::before);
  EXPECT_EQ(tradeSessionOf(quote::USTradePhaseType::none), std::nullopt);
  EXPECT_EQ(candleModeOf(profile::Restoration::pre), CandleMode::forward);
  EXPECT_EQ(candleModeOf(profile::Restoration::post), CandleMode::backward);
  EXPECT_EQ(securityTypeOf(core::AssetTargetType::etn), std::nullopt);
  EXPECT_EQ(quotePeriodOf(KlineType::minute3), quote::KlineType::min3);
  EXPECT_EQ(quotePeriodOf(KlineType::trend5), std::nullopt);
  EXPECT_EQ(usPhaseOfSession(TradeSession::all), std::nullopt);
  EXPECT_EQ(usPhaseOfSession(TradeSession::after), quote::USTradePhaseType::afterMarket);
}

}  // namespace
}  // namespace qorvi::kline
