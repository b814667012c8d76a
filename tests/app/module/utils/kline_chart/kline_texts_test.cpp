// The chart's fixed texts: counts with magnitude units, prices by market, the
// y-axis width they give, the unit text of a pane's axis and the choice of
// text set by locale.
#include "app/module/utils/kline_chart/component/utils/kline_compute_state.h"
#include "app/module/utils/kline_chart/component/utils/num_format.h"
#include "app/module/utils/kline_chart/component/utils/stock_price_formatter.h"
#include "kline_fixture.h"

#include <gtest/gtest.h>

using namespace qorvi::kline;
using namespace qorvi::kline::testing;

namespace {

const KLineMultiLang kCN = KLineMultiLang::CNLang();
const KLineMultiLang kHK = KLineMultiLang::HKLang();
const KLineMultiLang kEN = KLineMultiLang::ENLang();

TEST(KLineNumberTextTest, FormatNumUnitsAndSuffixes) {
  struct Case {
    KLineMultiLang lang;
    double value;
    NumFormat format;
    QString expected;
  };
  const Case cases[] = {
      {kCN, 123456789, {.point = 2}, QStringLiteral("1.23亿股")},
      {kEN, 123456789, {.point = 2}, QStringLiteral("1.23亿股")},
      {kHK, 123456789, {.point = 2}, QStringLiteral("1.23億股")},
      {kCN, 5000, {}, QStringLiteral("5000股")},
      {kCN, 5000, {.point = 2, .suffix = QStringLiteral("手")}, QStringLiteral("5000.00手")},
      {kCN, -25000, {.point = 2, .suffix = QString()}, QStringLiteral("-2.50万")},
      {kCN, 1e12, {.maxUnit = 1e8, .point = 2}, QStringLiteral("10000.00亿股")},
      {kHK, 2.5e12, {.point = 1}, QStringLiteral("2.5萬億股")},
      // Scaled but without a word: the pane axes and the cross-line bubble.
      {kCN, 3456789, {.noSuffix = true, .point = 2}, QStringLiteral("345.68")},
      // Percents: no unit at all.
      {kCN, 12345.678, {.maxUnit = 0, .noSuffix = true, .point = 2}, QStringLiteral("12345.68")},
      {kCN, kNaN, {}, QStringLiteral("--股")},
      {kCN, kNaN, {.noSuffix = true}, QStringLiteral("--")},
      {kCN, 0, {.point = 2, .suffix = QString()}, QStringLiteral("0")},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(formatNum(c.lang, c.value, c.format), c.expected) << c.value;
  }
}

TEST(KLineNumberTextTest, NumSuffixNamesTheMagnitude) {
  EXPECT_EQ(numSuffix(kCN, 25000, false, QStringLiteral("股")), QStringLiteral("万股"));
  EXPECT_EQ(numSuffix(kHK, 25000, false, QStringLiteral("股")), QStringLiteral("萬股"));
  EXPECT_EQ(numSuffix(kCN, 9999, false, QStringLiteral("股")), QStringLiteral("股"));
  EXPECT_EQ(numSuffix(kCN, -3e8, false, QStringLiteral("股")), QStringLiteral("亿股"));
  EXPECT_EQ(numSuffix(kCN, 2e12, true, QStringLiteral("股")), QString());
  EXPECT_EQ(numSuffix(kCN, kNaN, false, QStringLiteral("股")), QStringLiteral("股"));
}

TEST(KLineNumberTextTest, PricesByMarketAndKind) {
  struct Case {
    KlineMarket market;
    SecurityType type;
    double value;
    QString expected;
  };
  const Case cases[] = {
      {KlineMarket::sh, SecurityType::stock, 12.3456, QStringLiteral("12.35")},
      {KlineMarket::hk, SecurityType::stock, 12.3456, QStringLiteral("12.345")},
      {KlineMarket::sh, SecurityType::stock, 10, QStringLiteral("10.00")},
      {KlineMarket::hk, SecurityType::stock, 10, QStringLiteral("10.000")},
      {KlineMarket::sz, SecurityType::etf, 1.2345, QStringLiteral("1.235")},
      {KlineMarket::sh, SecurityType::bStock, 0.4567, QStringLiteral("0.457")},
      {KlineMarket::sz, SecurityType::bStock, 0.4567, QStringLiteral("0.46")},
      {KlineMarket::hk, SecurityType::INDEX, 18234.567, QStringLiteral("18234.56")},
      {KlineMarket::us, SecurityType::stock, 187.6549, QStringLiteral("187.654")},
      {KlineMarket::hk, SecurityType::warrant, 0.0789, QStringLiteral("0.078")},
      {KlineMarket::hk, SecurityType::stock, 1234567.891, QStringLiteral("1234567.891")},
      {KlineMarket::hk, SecurityType::stock, kNaN, QStringLiteral("--")},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(StockPriceFormatter::formatPrice(c.market, c.type, c.value), c.expected) << c.value;
  }
}

TEST(KLineNumberTextTest, YAxisWidthFollowsTheLongestPrice) {
  const auto bars = [](double high, double close) {
    return listOf({candle(QDate(2024, 3, 4), close, high, close - 1, close)});
  };
  const auto widthOf = [](std::shared_ptr<const KlineList> data, ElementStyle style) {
    StockCandlePainter::Inputs in = inputsFor(std::move(data), KlineType::day);
    in.elementStyle = style;
    return StockCandlePainter(std::move(in)).yAxisWidth();
  };
  EXPECT_EQ(widthOf(bars(1234.567, 1000), ElementStyle::solid), 64);
  EXPECT_EQ(widthOf(bars(123.456, 100), ElementStyle::solid), 60);
  EXPECT_EQ(widthOf(bars(12345.678, 100), ElementStyle::solid), 72);
  EXPECT_EQ(widthOf(listOf({KlineVO::fromTime(klineTime(QDate(2024, 3, 4), QTime()))}), ElementStyle::solid), 60);
  // A line chart reads closes in the painter, highs in the controller's calculator.
  const auto line = bars(1000.5, 999.5);
  EXPECT_EQ(widthOf(line, ElementStyle::line), 60);
  EXPECT_EQ(YAxisWidthCalculator::calculate(kDefaultKLineConfig, *line, false, KlineMarket::hk, SecurityType::stock), 64);
}

TEST(KLineNumberTextTest, TextSetByLocale) {
  struct Case {
    const char* locale;
    KLineMultiLang::Kind kind;
  };
  const Case cases[] = {{"en", KLineMultiLang::Kind::HK},    {"zh_TW", KLineMultiLang::Kind::HK},
                        {"zh_HK", KLineMultiLang::Kind::HK}, {"zh_CN", KLineMultiLang::Kind::CN},
                        {"en_US", KLineMultiLang::Kind::EN}, {"zh-Hans-CN", KLineMultiLang::Kind::CN},
                        {"zh", KLineMultiLang::Kind::HK}};
  for (const Case& c : cases) {
    EXPECT_EQ(KLineMultiLang::get(QString::fromLatin1(c.locale)).kind(), c.kind) << c.locale;
  }
  EXPECT_EQ(kCN.close(), QStringLiteral("收盘"));
  EXPECT_EQ(kHK.close(), QStringLiteral("收盤"));
  EXPECT_EQ(kEN.close(), QStringLiteral("收盘"));
}

}  // namespace
