// The secondary panes: their scales, lines and bars, legends, axis labels and
// the KDJ and RSI levels; read from the recording device and the renderers.
#include "app/module/utils/kline_chart/component/renderer/indicators/line_pane_renderer.h"
#include "app/module/utils/kline_chart/component/renderer/indicators/mavol_renderer.h"
#include "app/module/utils/kline_chart/component/utils/num_format.h"
#include "kline_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace qorvi::kline;
using namespace qorvi::kline::testing;

namespace {

const QSize kCanvasIndicatorPanes(900, 700);

// Candles carrying the given records, one per value.
template <class Fill>
std::vector<KlineVO> candlesWith(int n, Fill fill) {
  std::vector<KlineVO> bars = dailyCandles(n, QDate(2024, 1, 2));
  for (int i = 0; i < n; ++i) fill(bars[std::size_t(i)], i);
  return bars;
}

struct Pane {
  std::unique_ptr<StockCandlePainter> painter;
  Recorded recorded;

  [[nodiscard]] StockIndicatorRenderer& renderer() const { return *painter->indicatorRenderers().front(); }
  // Texts drawn inside the pane, in drawing order.
  [[nodiscard]] std::vector<DrawnText> texts() const {
    const StockIndicatorRenderer& r = renderer();
    return recorded.textsBetween(r.indicatorTop(), r.bottomY() + 1);
  }
  [[nodiscard]] QString legend() const {
    const StockIndicatorRenderer& r = renderer();
    return recorded.joined(r.indicatorTop(), r.indicatorTop() + 36);
  }
  // The left axis labels, top first.
  [[nodiscard]] std::vector<QString> leftLabels() const {
    std::vector<DrawnText> left;
    for (const DrawnText& t : texts()) {
      if (t.origin.x() < painter->yAxisWidth() && t.origin.y() > renderer().topY()) left.push_back(t);
    }
    std::sort(left.begin(), left.end(), [](auto& a, auto& b) { return a.origin.y() < b.origin.y(); });
    std::vector<QString> out;
    for (const DrawnText& t : left) out.push_back(t.text);
    return out;
  }
  [[nodiscard]] std::vector<RecordingEngine::Polyline> polylinesIn(const QColor& color) const {
    std::vector<RecordingEngine::Polyline> out;
    for (const auto& p : recorded.polylines) {
      if (p.color == color && p.points.first().y() >= renderer().indicatorTop()) out.push_back(p);
    }
    return out;
  }
};

Pane paintPane(std::vector<KlineVO> bars, SecondaryIndicator indicator,
               const std::function<void(StockCandlePainter::Inputs&)>& adjust = {}) {
  StockCandlePainter::Inputs in = inputsFor(listOf(std::move(bars)), KlineType::day);
  in.secondaryIndicators = {indicator};
  if (adjust) adjust(in);
  Pane pane{std::make_unique<StockCandlePainter>(std::move(in)), {}};
  pane.recorded = record(*pane.painter, kCanvasIndicatorPanes);
  return pane;
}

QColor lineColor(int n) { return QColor::fromRgba(KLineChartStyle::ma[std::size_t(n - 1)]); }

TEST(IndicatorPaneRangeTest, ScalesOfThePanes) {
  struct Case {
    const char* name;
    SecondaryIndicator indicator;
    std::function<void(KlineVO&, int)> fill;
    double expectMax;
    double expectMin;
  };
  const Case cases[] = {
      {"KDJ 20 to 80", SecondaryIndicator::KDJ, [](KlineVO& b, int i) { b.kdj = KDJ{20.0 + 30 * (i % 3), 50, 50}; },
       87.5, 12.5},
      {"KDJ flat 50", SecondaryIndicator::KDJ, [](KlineVO& b, int) { b.kdj = KDJ{50, 50, 50}; }, 50.5, 49.5},
      {"MACD -1 to 2", SecondaryIndicator::MACD,
       [](KlineVO& b, int i) { b.macd = MACD{.diff = -1.0 + i % 4, .dea = 0, .macd = 0.5}; }, 2.3, -1.3},
      {"MACD all 0", SecondaryIndicator::MACD, [](KlineVO& b, int) { b.macd = MACD{.diff = 0, .dea = 0, .macd = 0}; },
       0.1, -0.1},
      {"RSI ignores NaN", SecondaryIndicator::RSI, [](KlineVO& b, int i) { b.rsi = RSI{40.0 + i % 2 * 20, 50, kNaN}; },
       62.5, 37.5},
      {"DMI four series", SecondaryIndicator::DMI, [](KlineVO& b, int) { b.dmi = DMI{10, 20, 30, 50}; }, 55, 5},
      // A flat window at 0 or below still gets a height to scale into.
      {"WR pinned at -100", SecondaryIndicator::WMSR, [](KlineVO& b, int) { b.wr = WR{-100}; }, -99, -101},
      {"WR pinned at 0", SecondaryIndicator::WMSR, [](KlineVO& b, int) { b.wr = WR{0}; }, 1, -1},
      {"OBV all 0", SecondaryIndicator::OBV, [](KlineVO& b, int) { b.obv = OBV{0}; }, 1, -1},
      {"volume from 0", SecondaryIndicator::MAVOL, [](KlineVO& b, int i) { b.volume = 1000.0 * (i + 1); }, 10000, 0},
  };
  for (const Case& c : cases) {
    const Pane pane = paintPane(candlesWith(10, c.fill), c.indicator);
    const StockIndicatorRenderer& r = pane.renderer();
    EXPECT_NEAR(r.displayMaxValue(), c.expectMax, 1e-9) << c.name;
    EXPECT_NEAR(r.displayMinValue(), c.expectMin, 1e-9) << c.name;
    EXPECT_FALSE(pane.recorded.nonFinite) << c.name;
  }
}

TEST(IndicatorPaneSeriesTest, PointsOfTheLines) {
  // KDJ: a candle with a NaN J gives no point to any of the three lines.
  const Pane kdj = paintPane(candlesWith(3, [](KlineVO& b, int i) { b.kdj = KDJ{50.0 + i, 40, i == 1 ? kNaN : 30}; }),
                             SecondaryIndicator::KDJ);
  ASSERT_EQ(kdj.polylinesIn(lineColor(1)).size(), 1u);
  EXPECT_EQ(kdj.polylinesIn(lineColor(1)).front().points.size(), 2);
  EXPECT_EQ(kdj.polylinesIn(lineColor(3)).front().points.size(), 2);
  // RSI: a NaN RSI3 leaves RSI1 and RSI2 whole.
  const Pane rsi = paintPane(candlesWith(3, [](KlineVO& b, int i) { b.rsi = RSI{50.0 + i, 40, i == 1 ? kNaN : 60}; }),
                             SecondaryIndicator::RSI);
  EXPECT_EQ(rsi.polylinesIn(lineColor(1)).front().points.size(), 3);
  EXPECT_EQ(rsi.polylinesIn(lineColor(2)).front().points.size(), 3);
  EXPECT_EQ(rsi.polylinesIn(lineColor(3)).front().points.size(), 2);
  // One plottable candle: a dot of radius L per line.
  const Pane one = paintPane(candlesWith(3, [](KlineVO& b, int i) {
                               if (i == 2) b.dmi = DMI{10, 20, 30, 40};
                             }),
                             SecondaryIndicator::DMI);
  const double l = one.painter->lineWidth();
  const double x = one.painter->yAxisWidth() + one.painter->elementCenter(2);
  const auto dots = std::count_if(one.recorded.shapes.begin(), one.recorded.shapes.end(), [&](const DrawnShape& s) {
    return s.ellipse && std::abs(s.bounds.width() - 2 * l) < 1e-9 && std::abs(s.bounds.center().x() - x) < 1e-6;
  });
  EXPECT_EQ(dots, 4);
  // A candle without the record leaves its slot empty instead of shifting the rest.
  const Pane gap = paintPane(candlesWith(4, [](KlineVO& b, int i) {
                               if (i > 0) b.dmi = DMI{10.0 + i, 20, 30, 40};
                             }),
                             SecondaryIndicator::DMI);
  const auto pdi = gap.polylinesIn(lineColor(1));
  ASSERT_EQ(pdi.size(), 1u);
  EXPECT_NEAR(pdi.front().points.first().x(), gap.painter->yAxisWidth() + gap.painter->elementCenter(1), 1e-6);
}

TEST(IndicatorPaneSeriesTest, MacdHistogramColours) {
  const Pane pane = paintPane(candlesWith(3, [](KlineVO& b, int i) { b.macd = MACD{.diff = 0.1, .dea = 0.2, .macd = 1.0 - i}; }),
                              SecondaryIndicator::MACD);
  const KLineTheme& theme = pane.painter->theme();
  std::vector<QColor> bars;
  for (const DrawnLine& l : pane.recorded.lines) {
    if (l.line.x1() == l.line.x2() && l.line.y1() > pane.renderer().topY() &&
        (l.color == theme.riseColor || l.color == theme.fallColor)) {
      bars.push_back(l.color);
    }
  }
  // 1 rises; 0 and -1 fall.
  EXPECT_EQ(bars, (std::vector<QColor>{theme.riseColor, theme.fallColor, theme.fallColor}));
}

TEST(IndicatorPaneLegendTest, LegendsOfThePanes) {
  struct Case {
    const char* name;
    SecondaryIndicator indicator;
    std::function<void(KlineVO&, int)> fill;
    KLineMultiLang lang;
    QString expected;
  };
  const auto none = [](KlineVO&, int) {};
  const Case cases[] = {
      {"MACD", SecondaryIndicator::MACD, [](KlineVO& b, int) { b.macd = MACD{.diff = 12.3456, .dea = -0.5, .macd = 0}; },
       KLineMultiLang::CNLang(), QStringLiteral("MACD(12,26,9) DIF:12.346  DEA:-0.500  MACD:0.000 ")},
      {"KDJ without records", SecondaryIndicator::KDJ, none, KLineMultiLang::CNLang(),
       QStringLiteral("KDJ(9,3,3) K:0.000  D:0.000  J:0.000 ")},
      {"DMI without records", SecondaryIndicator::DMI, none, KLineMultiLang::CNLang(),
       QStringLiteral("DMI(14,6) PDI:--  MDI:--  ADX:--  ADXR:-- ")},
      {"RSI", SecondaryIndicator::RSI, [](KlineVO& b, int) { b.rsi = RSI{1, 2, 3}; }, KLineMultiLang::CNLang(),
       QStringLiteral("RSI(6,12,24) RSI1:1.000  RSI2:2.000  RSI3:3.000 ")},
      {"OBV in units", SecondaryIndicator::OBV, [](KlineVO& b, int) { b.obv = OBV{250000}; }, KLineMultiLang::CNLang(),
       QStringLiteral("OBV OBV:25.000万 ")},
      {"OBV traditional", SecondaryIndicator::OBV, [](KlineVO& b, int) { b.obv = OBV{250000}; },
       KLineMultiLang::HKLang(), QStringLiteral("OBV:25.000萬 ")},
      {"OBV small", SecondaryIndicator::OBV, [](KlineVO& b, int) { b.obv = OBV{1234}; }, KLineMultiLang::CNLang(),
       QStringLiteral("OBV:1234 ")},
      {"WMSR", SecondaryIndicator::WMSR, [](KlineVO& b, int) { b.wr = WR{-20}; }, KLineMultiLang::CNLang(),
       QStringLiteral("WMSR(14) WR:-20.000 ")},
      {"volume", SecondaryIndicator::MAVOL, [](KlineVO& b, int) { b.volume = 3.05e7; b.volumeMa.set(5, 2.5e8); },
       KLineMultiLang::CNLang(), QStringLiteral("MAVOL(5,10,20) VOL: 3050.00万   MAVOL5:2.50亿   MAVOL10:0  ")},
      {"small volume", SecondaryIndicator::MAVOL, [](KlineVO& b, int) { b.volume = 9999; }, KLineMultiLang::CNLang(),
       QStringLiteral("VOL: 9999  ")},
  };
  for (const Case& c : cases) {
    const Pane pane = paintPane(candlesWith(4, c.fill), c.indicator,
                                [&](StockCandlePainter::Inputs& in) { in.multiLang = c.lang; });
    EXPECT_TRUE(pane.legend().contains(c.expected)) << c.name << ": " << pane.legend().toStdString();
  }
  // With no candle at all only the name shows.
  const Pane empty = paintPane({}, SecondaryIndicator::KDJ);
  EXPECT_EQ(empty.legend(), QStringLiteral("KDJ "));
}

TEST(IndicatorPaneLegendTest, VolumeLegendByKind) {
  const auto fill = [](KlineVO& b, int) {
    b.amount = 2.5e8;
    b.volumeMa.set(5, 2000);
    b.volumeMa.set(10, 2100);
    b.volumeMa.set(20, 2200);
  };
  // An index shows its amount, with no label and no averages.
  const Pane index = paintPane(candlesWith(6, fill), SecondaryIndicator::MAVOL,
                               [](StockCandlePainter::Inputs& in) { in.securityType = SecurityType::INDEX; });
  EXPECT_EQ(index.legend(), QStringLiteral(" MAVOL(5,10,20)  2.50亿  "));
  EXPECT_TRUE(index.polylinesIn(lineColor(1)).empty());
  // Without a main indicator the averages stay in the legend but leave the pane.
  const Pane plain = paintPane(candlesWith(6, fill), SecondaryIndicator::MAVOL,
                               [](StockCandlePainter::Inputs& in) { in.mainIndicator = MainIndicator::NONE; });
  EXPECT_TRUE(plain.legend().contains(QStringLiteral(" MAVOL5:2000  "))) << plain.legend().toStdString();
  EXPECT_TRUE(plain.polylinesIn(lineColor(1)).empty());
  const Pane shown = paintPane(candlesWith(6, fill), SecondaryIndicator::MAVOL);
  EXPECT_EQ(shown.polylinesIn(lineColor(1)).size(), 1u);
  // Time sharing: the title names volume or amount; no averages.
  StockCandlePainter::Inputs trend = inputsFor(listOf(oneDay(KlineMarket::hk, QDate(2024, 3, 5))), KlineType::trend);
  trend.secondaryIndicators = {SecondaryIndicator::MAVOL};
  trend.securityType = SecurityType::INDEX;
  trend.multiLang = KLineMultiLang::HKLang();
  StockCandlePainter painter(std::move(trend));
  const Recorded r = record(painter, kCanvasIndicatorPanes);
  const double top = painter.getIndicatorTop(0);
  EXPECT_TRUE(r.joined(top, top + 36).startsWith(QStringLiteral("成交額"))) << r.joined(top, top + 36).toStdString();
}

TEST(IndicatorPaneAxisTest, AxisLabelsOfThePanes) {
  // Volume: the top in units of 万 without the word, the bottom naming the unit.
  const Pane volume = paintPane(candlesWith(5, [](KlineVO& b, int i) { b.volume = i == 2 ? 3456789 : 1000; }),
                                SecondaryIndicator::MAVOL);
  const auto labels = volume.leftLabels();
  ASSERT_GE(labels.size(), 2u);
  EXPECT_EQ(labels.front(), QStringLiteral("345.68"));
  EXPECT_EQ(labels.back(), QStringLiteral("万股"));
  // One unit for the whole axis: under a top of 1.08亿 the middle reads 0.54,
  // not 5400.00 in 万 beside the word 亿.
  for (const KLineMultiLang lang : {KLineMultiLang::CNLang(), KLineMultiLang::HKLang()}) {
    const Pane week = paintPane(candlesWith(5, [](KlineVO& b, int i) { b.volume = i == 3 ? 1.08e8 : 2.0e6; }),
                                SecondaryIndicator::MAVOL, [lang](StockCandlePainter::Inputs& in) {
                                  in.klineType = KlineType::week;
                                  in.multiLang = lang;
                                });
    EXPECT_EQ(week.leftLabels(),
              (std::vector<QString>{QStringLiteral("1.08"), QStringLiteral("0.81"), QStringLiteral("0.54"),
                                    QStringLiteral("0.27"), lang.text(QStringLiteral("亿股"), QStringLiteral("億股"))}));
  }
  // Nothing traded in the window (an index card whose feed carries no
  // volume): no scale to label, so no "0.00 股" rows.
  const Pane none = paintPane(candlesWith(5, [](KlineVO& b, int) { b.volume = 0; }), SecondaryIndicator::MAVOL);
  EXPECT_TRUE(none.leftLabels().empty()) << none.leftLabels().front().toStdString();
  // A MACD minimum below 0 is printed as a number.
  const Pane macd = paintPane(candlesWith(5, [](KlineVO& b, int i) { b.macd = MACD{.diff = -2.0 + i, .dea = 0, .macd = 0}; }),
                              SecondaryIndicator::MACD);
  EXPECT_EQ(macd.leftLabels().back(), QStringLiteral("-2.400"));
  // A pane of 60 with its legend band has one row and only the top label.
  const Pane low = paintPane(candlesWith(5, [](KlineVO& b, int i) { b.macd = MACD{.diff = 1.0 + i, .dea = 0, .macd = kNaN}; }),
                             SecondaryIndicator::MACD, [](StockCandlePainter::Inputs& in) {
                               in.config.fixedMainHeight = true;
                               in.mainHeight = 240;
                             });
  ASSERT_EQ(low.painter->indicatorHeight(), 60);
  EXPECT_EQ(low.leftLabels(), std::vector<QString>{QStringLiteral("5.500")});
  const auto gridRows = std::count_if(low.recorded.lines.begin(), low.recorded.lines.end(), [&](const DrawnLine& l) {
    return l.line.y1() == l.line.y2() && l.line.y1() > low.renderer().topY() + 1 &&
           l.line.y1() < low.renderer().bottomY() - 1;
  });
  EXPECT_EQ(gridRows, 0);
  // KDJ and RSI show levels, not an axis.
  const Pane kdj = paintPane(candlesWith(5, [](KlineVO& b, int i) { b.kdj = KDJ{10.0 + 20 * i, 50, 50}; }),
                             SecondaryIndicator::KDJ);
  EXPECT_EQ(kdj.leftLabels(), (std::vector<QString>{QStringLiteral("80"), QStringLiteral("50"), QStringLiteral("20")}));
}

TEST(IndicatorPaneAxisTest, KdjLevelLabelsSkipOrStop) {
  // A 50-high plot over 0 to 100: levels 30 apart lie 12 apart, closer than the 13 of a label.
  const Pane close = paintPane(candlesWith(5, [](KlineVO& b, int i) { b.kdj = KDJ{25.0 * i, 50, 50}; }),
                               SecondaryIndicator::KDJ, [](StockCandlePainter::Inputs& in) {
                                 in.config.fixedMainHeight = true;
                                 in.config.secondaryHeightRatio = 0.3;
                                 in.mainHeight = 300;
                               });
  ASSERT_NEAR(close.renderer().height(), 50, 1e-9);
  EXPECT_EQ(close.leftLabels(), (std::vector<QString>{QStringLiteral("80"), QStringLiteral("20")}));
  // A scale far above 20: no label at all, while the dashed 50 inside the plot stays.
  const Pane high = paintPane(candlesWith(5, [](KlineVO& b, int i) { b.kdj = KDJ{45.0 + 2.5 * i, 50, 50}; }),
                              SecondaryIndicator::KDJ);
  EXPECT_TRUE(high.leftLabels().empty());
  const QColor dash = QColor::fromRgba(KLineChartStyle::referenceLine);
  const double y50 = high.renderer().toCanvasY(50);
  EXPECT_TRUE(std::any_of(high.recorded.lines.begin(), high.recorded.lines.end(),
                          [&](const DrawnLine& l) { return l.color == dash && std::abs(l.line.y1() - y50) < 1e-6; }));
}

TEST(IndicatorPaneCrossLineTest, BubbleStaysInsideThePane) {
  const auto fill = [](KlineVO& b, int i) { b.volume = 12345678.0 * (i + 1) / 5; };
  StockCandlePainter::Inputs in = inputsFor(listOf(candlesWith(5, fill)), KlineType::day);
  in.secondaryIndicators = {SecondaryIndicator::MAVOL};
  in.showCrossLine = true;
  in.crossLineX = 60 + 0.5 * 780 / 5;
  StockCandlePainter probe(in);
  paintImage(probe, kCanvasIndicatorPanes);
  const StockIndicatorRenderer& pane = *probe.indicatorRenderers().front();
  // Near the top: the value in 万 with the pane's decimals; on the right, away from the cross line.
  in.crossLineY = pane.topY() + 1;
  StockCandlePainter top(in);
  const Recorded r = record(top, kCanvasIndicatorPanes);
  const QString expected = formatNum(KLineMultiLang::CNLang(), pane.fromCanvasY(pane.topY() + 1), {.noSuffix = true, .point = 2});
  const auto bubble = r.firstText(expected);
  ASSERT_TRUE(bubble) << expected.toStdString();
  EXPECT_GT(bubble->origin.x(), kCanvasIndicatorPanes.width() - 60);
  // At the bottom edge: lifted 10 plus half its height above the bottom.
  in.crossLineY = pane.bottomY();
  StockCandlePainter bottom(in);
  const Recorded low = record(bottom, kCanvasIndicatorPanes);
  const QColor fill2 = bottom.theme().crossLineLabelColor;
  double lowest = 0;
  for (const DrawnShape& s : low.shapes) {
    if (!s.ellipse && s.brush == fill2 && s.bounds.width() == 60) lowest = std::max(lowest, s.bounds.bottom());
  }
  EXPECT_GT(lowest, 0);
  EXPECT_LT(lowest, pane.bottomY() - 8 + 0.01);
  // A cross line in the main area draws nothing in the pane.
  in.crossLineY = 100;
  StockCandlePainter main(in);
  const Recorded inMain = record(main, kCanvasIndicatorPanes);
  const QColor crossColor = main.theme().crossLineColor;
  EXPECT_FALSE(std::any_of(inMain.lines.begin(), inMain.lines.end(), [&](const DrawnLine& l) {
    return l.color == crossColor && l.line.y1() == l.line.y2() && l.line.y1() > pane.indicatorTop();
  }));
}

}  // namespace
