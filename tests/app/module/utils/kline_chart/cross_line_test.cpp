// The cross line over the main area: its dot, its bubbles, the value panel and
// its rows, the hand-over to the owner when the panel does not fit, and the
// latest-price line with its labels.
#include "kline_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace qorvi::kline;
using namespace qorvi::kline::testing;

namespace {

const QSize kCanvas(900, 500);

std::vector<QString> labelsOf(const std::vector<ValueInfo>& rows) {
  std::vector<QString> out;
  for (const ValueInfo& r : rows) out.push_back(r.label);
  return out;
}

// The cross line over slot `index` of a window of `n` slots on kCanvas.
double crossX(int index, int n, double w = 60) { return w + (index + 0.5) * (kCanvas.width() - 2 * w) / n; }

TEST(CrossLineTest, DotSitsOnTheCloseOfAFallingCandle) {
  const QDate d(2024, 3, 4);
  StockCandlePainter::Inputs in =
      inputsFor(listOf({candle(d, 10, 12, 8, 11), candle(d.addDays(1), 11.5, 11.8, 9, 9.5)}), KlineType::day);
  in.showCrossLine = true;
  in.crossLineX = crossX(1, 2);
  in.crossLineY = 100;
  StockCandlePainter painter(std::move(in));
  const Recorded r = record(painter, kCanvas);
  const QColor dot = QColor::fromRgba(KLineChartStyle::candleCrossDot);
  const auto it = std::find_if(r.shapes.begin(), r.shapes.end(),
                               [&](const DrawnShape& s) { return s.ellipse && s.brush == dot; });
  ASSERT_NE(it, r.shapes.end());
  EXPECT_NEAR(it->bounds.center().y(), painter.mainRenderer().toCanvasY(9.5), 1e-6);
  EXPECT_NEAR(it->bounds.width(), 4, 1e-9);
}

TEST(CrossLineTest, PanelRowsByPeriodMarketAndKind) {
  struct Case {
    const char* name;
    KlineType type;
    KlineMarket market;
    SecurityType security;
    KLineMultiLang lang;
    std::vector<QString> expected;
  };
  const QString vol = QStringLiteral("成交量");
  const Case cases[] = {
      {"HK stock day", KlineType::day, KlineMarket::hk, SecurityType::stock, KLineMultiLang::CNLang(),
       {"开盘", "最高", "最低", "收盘", "涨跌额", "涨跌幅", vol, "成交额", "换手率"}},
      {"HK stock day, traditional", KlineType::day, KlineMarket::hk, SecurityType::stock, KLineMultiLang::HKLang(),
       {"開盤", "最高", "最低", "收盤", "漲跌額", "漲跌幅", vol, "成交額", "換手率"}},
      {"minutes have no turnover", KlineType::minute15, KlineMarket::hk, SecurityType::stock, KLineMultiLang::CNLang(),
       {"开盘", "最高", "最低", "收盘", "涨跌额", "涨跌幅", vol, "成交额"}},
      {"HK index day", KlineType::day, KlineMarket::hk, SecurityType::INDEX, KLineMultiLang::CNLang(),
       {"开盘", "最高", "最低", "收盘", "涨跌额", "涨跌幅", "成交额"}},
      {"US index day", KlineType::day, KlineMarket::us, SecurityType::INDEX, KLineMultiLang::CNLang(),
       {"开盘", "最高", "最低", "收盘", "涨跌额", "涨跌幅", vol}},
      {"plate", KlineType::week, KlineMarket::hk, SecurityType::plate, KLineMultiLang::CNLang(),
       {"开盘", "最高", "最低", "收盘", "涨跌额", "涨跌幅", vol, "成交额"}},
      {"time sharing, English", KlineType::trend, KlineMarket::hk, SecurityType::stock, KLineMultiLang::ENLang(),
       {"price", "均价", "涨跌额", "涨跌幅", vol, "成交额"}},
      {"time sharing, traditional", KlineType::trend5, KlineMarket::us, SecurityType::stock, KLineMultiLang::HKLang(),
       {"價格", "均價", "漲跌額", "漲跌幅", vol, "成交額"}},
  };
  for (const Case& c : cases) {
    const bool trend = c.type == KlineType::trend || c.type == KlineType::trend5;
    StockCandlePainter::Inputs in =
        inputsFor(listOf(trend ? oneDay(c.market, QDate(2024, 3, 5)) : dailyCandles(5, QDate(2024, 3, 4))), c.type);
    in.market = c.market;
    in.securityType = c.security;
    in.multiLang = c.lang;
    StockCandlePainter painter(std::move(in));
    EXPECT_EQ(labelsOf(painter.mainRenderer().getCrossLinePriceList(*painter.visibleData()[2])), c.expected) << c.name;
  }
}

TEST(CrossLineTest, RowValuesAndColours) {
  const KLineTheme theme = lightTheme();
  // A penny stock from 0.1 to 0.3: the binary difference would print 0.199.
  std::vector<KlineVO> day = oneDay(KlineMarket::hk, QDate(2024, 3, 5), 0.1);
  day[1].price = 0.3;
  day[1].avgPrice = 0.05;
  day[1].volume = 123456789;
  day[1].amount = 25000;
  StockCandlePainter::Inputs in = inputsFor(listOf(day), KlineType::trend);
  in.preClose = 0.1;
  StockCandlePainter painter(std::move(in));
  const auto rows = painter.mainRenderer().getCrossLinePriceList(*painter.visibleData()[1]);
  ASSERT_EQ(rows.size(), 6u);
  EXPECT_EQ(rows[0].text, QStringLiteral("0.300"));
  EXPECT_EQ(rows[0].color, theme.riseColor);
  EXPECT_EQ(rows[1].color, theme.fallColor);
  EXPECT_EQ(rows[2].text, QStringLiteral("0.200"));
  EXPECT_EQ(rows[3].text, QStringLiteral("+200.00%"));
  EXPECT_EQ(rows[4].text, QStringLiteral("1.23亿股"));
  EXPECT_EQ(rows[4].color, theme.valueTextColor);
  EXPECT_EQ(rows[5].text, QStringLiteral("2.50万"));

  const QDate d(2024, 3, 4);
  KlineVO bar = candle(d, 10, 10.5, 9.5, 9.8, 10, 5000, 49000);
  bar.turnoverRate = 1.234;
  StockCandlePainter::Inputs shIndex = inputsFor(listOf({bar}), KlineType::day);
  shIndex.market = KlineMarket::sh;
  shIndex.securityType = SecurityType::INDEX;
  StockCandlePainter index(std::move(shIndex));
  const auto indexRows = index.mainRenderer().getCrossLinePriceList(*index.visibleData()[0]);
  EXPECT_EQ(indexRows[4].text, QStringLiteral("-0.20"));
  EXPECT_EQ(indexRows[4].color, theme.fallColor);
  EXPECT_EQ(indexRows[5].text, QStringLiteral("-2.00%"));
  EXPECT_EQ(indexRows[6].text, QStringLiteral("5000.00手"));
  StockCandlePainter stock(inputsFor(listOf({bar}), KlineType::day));
  EXPECT_EQ(stock.mainRenderer().getCrossLinePriceList(*stock.visibleData()[0]).back().text, QStringLiteral("1.23%"));
}

TEST(CrossLineTest, PanelSizeFollowsTheChartWidth) {
  struct Case {
    double plotWidth;
    double expectWidth;
    double expectFont;
  };
  const Case cases[] = {{599, 128, 12}, {1050, 153, 14}, {1500, 178, 16}, {1800, 178, 16}};
  for (const Case& c : cases) {
    const QSize canvas(int(c.plotWidth) + 120, 600);
    StockCandlePainter::Inputs in = inputsFor(listOf(dailyCandles(10, QDate(2024, 3, 4))), KlineType::day);
    in.showCrossLine = true;
    in.crossLineX = 60 + 2.5 * c.plotWidth / 10;
    in.crossLineY = 200;
    StockCandlePainter painter(std::move(in));
    const Recorded r = record(painter, canvas);
    const QColor fill = withOpacity(painter.theme().crossLinePanelColor, 0.9);
    const auto panel = std::find_if(r.shapes.begin(), r.shapes.end(),
                                    [&](const DrawnShape& s) { return !s.ellipse && s.brush == fill; });
    ASSERT_NE(panel, r.shapes.end()) << c.plotWidth;
    EXPECT_NEAR(panel->bounds.width(), c.expectWidth, 1e-6) << c.plotWidth;
    // In the left half: the panel keeps to the right, 2 from the plot's edge.
    EXPECT_NEAR(panel->bounds.right(), 60 + c.plotWidth - 2, 1e-6);
    const auto label = r.firstText(QStringLiteral("开盘"));
    ASSERT_TRUE(label);
    EXPECT_NEAR(label->fontSize, c.expectFont, 0.51) << c.plotWidth;
  }
}

TEST(CrossLineTest, PanelThatDoesNotFitGoesToTheOwner) {
  const QSize small(300, 170);
  StockCandlePainter::Inputs in = inputsFor(listOf(dailyCandles(10, QDate(2024, 3, 4))), KlineType::day);
  in.config.crossLinePanelInside = false;
  in.showCrossLine = true;
  in.crossLineX = 60 + 7.5 * 18;
  in.crossLineY = 60;
  std::vector<std::optional<std::vector<ValueInfo>>> events;
  in.onKLineEvent = [&](KLineEvent e, const std::optional<std::vector<ValueInfo>>& rows) {
    EXPECT_EQ(e, KLineEvent::crossLineInfo);
    events.push_back(rows);
  };
  StockCandlePainter painter(std::move(in));
  const Recorded r = record(painter, small);
  ASSERT_EQ(events.size(), 1u);
  ASSERT_TRUE(events[0]);
  ASSERT_EQ(events[0]->size(), 10u);
  const KlineVO& bar = *painter.visibleData()[7];
  EXPECT_EQ(events[0]->back().label, bar.time.toString(QStringLiteral("yyyy/MM/dd")));
  EXPECT_EQ(events[0]->back().text, QStringLiteral("周三"));
  EXPECT_FALSE(r.hasText(QStringLiteral("开盘")));
  // Without a cross line the owner hears that there is none.
  StockCandlePainter::Inputs off = inputsFor(listOf(dailyCandles(10, QDate(2024, 3, 4))), KlineType::day);
  int none = 0;
  off.onKLineEvent = [&](KLineEvent, const std::optional<std::vector<ValueInfo>>& rows) { none += rows ? 0 : 1; };
  record(off, small);
  EXPECT_EQ(none, 1);
}

TEST(CrossLineTest, BubblesAndDate) {
  std::vector<KlineVO> day = oneDay(KlineMarket::hk, QDate(2024, 3, 5), 10);
  for (std::size_t i = 0; i < day.size(); ++i) day[i].price = 9.5 + 1.1 * double(i) / double(day.size() - 1);
  StockCandlePainter::Inputs in = inputsFor(listOf(day), KlineType::trend);
  in.preClose = 10;
  in.showCrossLine = true;
  in.crossLineX = 60 + 100.5 * (kCanvas.width() - 120) / double(day.size());
  // Where 10.5 lies (a hair above it, so the floor of the Hong Kong price keeps 10.500).
  StockCandlePainter probe(in);
  paintImage(probe, kCanvas);
  in.crossLineY = probe.mainRenderer().toCanvasY(10.5) - 1e-6;
  const Recorded r = record(in, kCanvas);
  EXPECT_TRUE(r.hasText(QStringLiteral("5.00%")));
  EXPECT_TRUE(r.hasText(QStringLiteral("10.500")));
  // The date bubble of a one-day chart: the time with a blank on each side.
  EXPECT_TRUE(r.hasText(QStringLiteral(" 11:10 ")));
}

TEST(LatestPriceLineTest, LabelsAndTheLimitClamp) {
  std::vector<KlineVO> day = oneDay(KlineMarket::hk, QDate(2024, 3, 5), 10);
  for (std::size_t i = 0; i < day.size(); ++i) day[i].price = 9.8 + 0.2 * double(i) / double(day.size() - 1);
  KlineVO latest = day.back();
  latest.changeRate = -1.234;
  StockCandlePainter::Inputs in = inputsFor(listOf(day), KlineType::trend);
  in.preClose = 10;
  in.latestKline = std::make_shared<const KlineVO>(latest);
  StockCandlePainter painter(std::move(in));
  const Recorded r = record(painter, kCanvas);
  const auto rate = r.firstText(QStringLiteral("-1.23%"));
  ASSERT_TRUE(rate);
  EXPECT_EQ(rate->color, painter.theme().flatColor);
  EXPECT_GT(rate->origin.x(), kCanvas.width() - painter.yAxisWidth());

  // At the limit, with no legend band: the dashes stay a line width inside the top.
  std::vector<KlineVO> up = oneDay(KlineMarket::sh, QDate(2024, 3, 5), 10);
  for (std::size_t i = 0; i < up.size(); ++i) up[i].price = 10 + 1.0 * double(i) / double(up.size() - 1);
  StockCandlePainter::Inputs limit = inputsFor(listOf(up), KlineType::trend);
  limit.market = KlineMarket::sh;
  limit.preClose = 10;
  limit.maxLimit = 11;
  limit.config.mainTopTextVisible = false;
  limit.latestKline = std::make_shared<const KlineVO>(up.back());
  StockCandlePainter atLimit(std::move(limit));
  const Recorded lines = record(atLimit, kCanvas);
  const QColor orange = QColor::fromRgba(KLineChartStyle::latestPriceLine);
  int dashes = 0;
  for (const DrawnLine& l : lines.lines) {
    if (l.color != orange || l.line.y1() != l.line.y2()) continue;
    ++dashes;
    EXPECT_NEAR(l.line.y1(), atLimit.lineWidth(), 1e-9);
  }
  EXPECT_GT(dashes, 10);
}

}  // namespace
