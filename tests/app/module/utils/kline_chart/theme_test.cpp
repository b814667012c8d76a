// The chart theme read from the palette by position (with the rise/fall swap
// applied once), the enumerations' text forms, and the breathing light.
#include "app/module/utils/kline_chart/component/painter/breathing_light_painter.h"
#include "kline_fixture.h"

#include <gtest/gtest.h>

using namespace qorvi;
using namespace qorvi::kline;
using namespace qorvi::kline::testing;

namespace {

TEST(KLineThemeTest, PaletteSlotsAndTheRiseFallSwap) {
  for (bool dark : {false, true}) {
    theme::CustomColor palette = dark ? theme::PcDarkTheme::palette() : theme::PcLightTheme::palette();
    const KLineTheme t = KLineThemeExtension::fromPalette(palette);
    EXPECT_EQ(t.backgroundColor, palette.contentBackground);
    EXPECT_EQ(t.gridColor, palette.secondaryDivider);
    EXPECT_EQ(t.crossLinePanelBorderColor, palette.secondaryDivider);
    EXPECT_EQ(t.riseColor, palette.raise);
    EXPECT_EQ(t.fallColor, palette.fall);
    EXPECT_EQ(t.flatColor, palette.flat);
    EXPECT_EQ(t.xAxisTextColor, palette.remarksText);
    EXPECT_EQ(t.yAxisTextColor, palette.secondaryText);
    EXPECT_EQ(t.crossLineColor, palette.tertiaryText);
    EXPECT_EQ(t.crossLineTextColor, palette.background);
    EXPECT_EQ(t.crossLinePanelColor, palette.extra12);
    EXPECT_EQ(t.headerTextColor, palette.hoverBackground);
    EXPECT_EQ(t.extendedHoursColor, withOpacity(palette.hoverBackground, 0.5));
    EXPECT_EQ(t.valueTextColor, palette.primaryText);
    EXPECT_EQ(t.latestPriceBackgroundColor, palette.extra18);
    EXPECT_EQ(t.waterMarkColor, withOpacity(palette.extra17, 0.3));
    EXPECT_EQ(t.headerTextSize, 12);
    // Swapped once: the palette's own slots, exchanged.
    palette.reverse = true;
    const KLineTheme swapped = KLineThemeExtension::fromPalette(palette);
    EXPECT_EQ(swapped.riseColor, t.fallColor);
    EXPECT_EQ(swapped.fallColor, t.riseColor);
  }
  const KLineTheme bigger = lightTheme().copyWith(14);
  EXPECT_EQ(bigger.headerTextSize, 14);
  EXPECT_EQ(bigger.riseColor, lightTheme().riseColor);
  EXPECT_EQ(lightTheme().copyWith().headerTextSize, 12);
}

TEST(KLineThemeTest, EnumerationTextForms) {
  EXPECT_EQ(toString(ElementStyle::solid), QStringLiteral("ElementStyle.solid"));
  EXPECT_EQ(toString(MainIndicator::BOLL), QStringLiteral("MainIndicator.BOLL"));
  EXPECT_EQ(toString(SecondaryIndicator::WMSR), QStringLiteral("SecondaryIndicator.WMSR"));
  EXPECT_EQ(toString(KLineEvent::crossLineInfo), QStringLiteral("KLineEvent.crossLineInfo"));
  EXPECT_EQ(nameOf(MainIndicator::SAR), QStringLiteral("SAR"));
  // Tested by position: MA, BOLL, EMA, SAR.
  EXPECT_EQ(int(MainIndicator::EMA), 2);
  EXPECT_EQ(int(MainIndicator::SAR), 3);
}

TEST(BreathingLightTest, DotAndRepaintTest) {
  std::vector<KlineVO> day = oneDay(KlineMarket::hk, QDate(2024, 3, 5), 10);
  day.resize(200);
  // The session runs on: slots for later minutes remain.
  for (int i = 0; i < 131; ++i) {
    day.push_back(KlineVO::fillXAxis(klineTime(QDate(2024, 3, 5), QTime(13, 50).addSecs(60 * i))));
  }
  auto latest = std::make_shared<const KlineVO>(KlineVO::fromTrendPrice(day[199].price, 10));
  StockCandlePainter::Inputs in = inputsFor(listOf(day), KlineType::trend);
  in.preClose = 10;
  in.latestKline = latest;
  StockCandlePainter painter(std::move(in));
  const QSize size(900, 500);
  paintImage(painter, size);
  const double price = latest->price;
  struct Case {
    const char* name;
    double latest;
    double previous;
    bool expect;
  };
  const Case cases[] = {
      {"changed", price, price - 0.01, true},
      {"unchanged", price, price, false},
      {"no previous price", price, kNaN, false},
      {"no latest price", kNaN, price, false},
      {"above the grid", 1000, price, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(BreathingLightPainter::shouldPaint(painter, c.latest, c.previous), c.expect) << c.name;
  }
  // The dot: radius 3 at the latest slot's centre, fully opaque.
  BreathingLightPainter light(painter, [] { return true; }, QColor(255, 0, 0, 100));
  EXPECT_TRUE(light.shouldRepaint());
  RecordingDevice device(size.width(), size.height());
  {
    QPainter p(&device);
    light.paint(p, QSizeF(size));
  }
  ASSERT_EQ(device.engine().shapes.size(), 1u);
  const DrawnShape& dot = device.engine().shapes.front();
  EXPECT_TRUE(dot.ellipse);
  EXPECT_NEAR(dot.bounds.center().x(), painter.yAxisWidth() + painter.elementCenter(painter.latestIndex()), 1e-6);
  EXPECT_NEAR(dot.bounds.width(), 6, 1e-6);
  EXPECT_EQ(dot.brush, QColor(255, 0, 0));

  // On the last slot the day is over: no dot.
  std::vector<KlineVO> closed = oneDay(KlineMarket::hk, QDate(2024, 3, 5), 10);
  StockCandlePainter::Inputs done = inputsFor(listOf(closed), KlineType::trend);
  done.latestKline = std::make_shared<const KlineVO>(closed.back());
  StockCandlePainter finished(std::move(done));
  paintImage(finished, size);
  EXPECT_FALSE(BreathingLightPainter::shouldPaint(finished, closed.back().price, closed.back().price - 0.01));
}

}  // namespace
