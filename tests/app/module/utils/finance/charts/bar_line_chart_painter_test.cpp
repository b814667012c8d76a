// The bar-line drawing: bar and dot geometry, the highlight of a pressed
// period, the entry progress, the hit lists handed to the press layer, and
// input that would divide by zero or read past a list. Checked through the
// hit lists and pixel probes of an offscreen image.
#include "app/module/utils/finance/charts/bar_line_chart_painter.h"
#include "app_theme/custom_color.h"
#include "app_theme/styles.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <cmath>
#include <limits>

using namespace qorvi;
using namespace qorvi::module::finance;

namespace {

const QColor kBar(0, 0, 255);
const QColor kBar2(255, 0, 255);
const QColor kLine(0, 160, 0);

const theme::BarLineChartStyle& chartStyle() {
  static const theme::BarLineChartStyle style = theme::Styles::build(*theme::lightColor()).barLineChart;
  return style;
}

struct Painted {
  QImage image;
  std::optional<std::vector<QRectF>> bars;
  std::optional<std::vector<QPointF>> points;
  BarLineChartTexts texts;

  [[nodiscard]] QColor at(qreal x, qreal y) const { return image.pixelColor(int(std::floor(x)), int(std::floor(y))); }
};

Painted paintChart(const BarLineChartConfig& chart, int width, BarLineChartPainter::Frame frame = {}) {
  const AxisBounds bounds = initAxisRange(chart.data, chart.series);
  Painted out;
  out.texts.layout(chart, bounds, chartStyle(), QFont(), width);
  out.image = QImage(width, int(chart.height), QImage::Format_ARGB32);
  out.image.fill(Qt::white);
  QPainter p(&out.image);
  BarLineChartPainter painter(
      chart, bounds, chartStyle(), out.texts, frame, [&](std::vector<QRectF> r) { out.bars = std::move(r); },
      [&](std::vector<QPointF> pts) { out.points = std::move(pts); });
  painter.paint(p, QSizeF(width, chart.height));
  return out;
}

BarLineChartConfig chartOf(std::vector<std::vector<std::optional<double>>> periods, std::vector<SerieConfig> series) {
  BarLineChartConfig c;
  for (std::size_t j = 0; j < periods.size(); ++j) c.data.emplace_back(QStringLiteral("P%1").arg(j), periods[j]);
  c.series = std::move(series);
  c.leftFormatter = [](double v, int) { return QString::number(v); };
  c.rightFormatter = [](double v, int) { return QString::number(v) + QLatin1Char('%'); };
  return c;
}

const SerieConfig kBarSerie{.color = kBar};
const SerieConfig kDotLine{.color = kLine, .isLine = true, .showDots = true, .rightAxis = true};

TEST(BarLineChartPainterTest, BarsSitCentredInTheirSlotsAndAreReportedInDrawingOrder) {
  // Plot 500 wide over 5 periods: slot 100, sub-slot capped at 16, bars 12 wide.
  const Painted one = paintChart(chartOf({{50}, {50}, {50}, {50}, {50}}, {kBarSerie}), 600);
  ASSERT_TRUE(one.bars);
  ASSERT_EQ(one.bars->size(), 5u);
  for (int j = 0; j < 5; ++j) {
    const QRectF& r = (*one.bars)[std::size_t(j)];
    EXPECT_DOUBLE_EQ(r.width(), 12);
    EXPECT_DOUBLE_EQ(r.center().x(), 100 + 100 * j);
    // [0, 150]: 50 is a third of the 170-high plot, standing on the bottom line.
    EXPECT_NEAR(r.bottom(), 185, 1e-9);
    EXPECT_NEAR(r.height(), 170.0 / 3, 1e-9);
  }
  EXPECT_EQ(one.at(100, 180), kBar);
  EXPECT_EQ(one.at(92, 180), QColor(Qt::white));

  SerieConfig second{.color = kBar2};
  const Painted two = paintChart(chartOf({{50, 20}, {50, 20}, {50, 20}, {50, 20}, {50, 20}}, {kBarSerie, second}), 600);
  ASSERT_EQ(two.bars->size(), 10u);
  // Series by series, periods left to right; the pair stands 16 apart around the slot's centre.
  EXPECT_DOUBLE_EQ((*two.bars)[0].left(), 86);
  EXPECT_DOUBLE_EQ((*two.bars)[5].left(), 102);
  EXPECT_DOUBLE_EQ((*two.bars)[5].width(), 12);
  EXPECT_EQ(two.at(92, 180), kBar);
  EXPECT_EQ(two.at(108, 180), kBar2);
}

TEST(BarLineChartPainterTest, BarsStandOnTheZeroLineOrTheBottomLine) {
  // [−16.5, 33]: zero sits on the second line from the bottom, 185 − 170/3.
  const Painted straddling = paintChart(chartOf({{-10}, {30}}, {kBarSerie}), 300);
  const qreal zeroY = 185 - 170.0 / 3;
  EXPECT_NEAR((*straddling.bars)[0].top(), zeroY, 1e-9);
  EXPECT_NEAR((*straddling.bars)[0].height(), 10 / 49.5 * 170, 1e-9);
  EXPECT_NEAR((*straddling.bars)[1].bottom(), zeroY, 1e-9);
  EXPECT_NEAR((*straddling.bars)[1].height(), 30 / 49.5 * 170, 1e-9);

  // [88, 112]: zero is out of range, bars rise from the bottom by v − 88.
  const Painted clear = paintChart(chartOf({{90}, {110}}, {kBarSerie}), 300);
  EXPECT_NEAR((*clear.bars)[0].bottom(), 185, 1e-9);
  EXPECT_NEAR((*clear.bars)[0].height(), 2.0 / 24 * 170, 1e-9);

  // [−22, 0]: all bars hang from the top line.
  const Painted hanging = paintChart(chartOf({{-5}, {-20}}, {kBarSerie}), 300);
  EXPECT_NEAR((*hanging.bars)[1].top(), 15, 1e-9);
  EXPECT_NEAR((*hanging.bars)[1].height(), 20.0 / 22 * 170, 1e-9);
}

TEST(BarLineChartPainterTest, EntryProgressGrowsBarsAndDotsAreReportedOnlyWhenItEnds) {
  const BarLineChartConfig chart = chartOf({{50, 10}, {50, 10}, {50, 10}, {50, 10}, {50, 10}}, {kBarSerie, kDotLine});
  const Painted half = paintChart(chart, 600, {.progress = 0.5});
  EXPECT_NEAR((*half.bars)[0].height(), 170.0 / 6, 1e-9);
  EXPECT_FALSE(half.points);

  const Painted done = paintChart(chart, 600, {.progress = 1});
  ASSERT_TRUE(done.points);
  ASSERT_EQ(done.points->size(), 5u);
  // Right axis [0, 30]: 10 is a third up, at the slot centres.
  EXPECT_DOUBLE_EQ((*done.points)[3].x(), 400);
  EXPECT_NEAR((*done.points)[3].y(), 185 - 170.0 / 3, 1e-9);

  // Without dots nothing can be pressed on a line.
  SerieConfig plainLine = kDotLine;
  plainLine.showDots = false;
  const Painted noDots = paintChart(chartOf({{50, 10}, {50, 10}}, {kBarSerie, plainLine}), 600);
  ASSERT_TRUE(noDots.points);
  EXPECT_TRUE(noDots.points->empty());
}

// Every line's dots are filled discs in its colour, the second line's as the first's.
TEST(BarLineChartPainterTest, TheDotsOfEveryLineAreFilled) {
  const QColor kLine2(200, 0, 0);
  const SerieConfig first{.color = kLine, .isLine = true, .showDots = true};
  const SerieConfig second{.color = kLine2, .isLine = true, .showDots = true};
  const Painted done = paintChart(chartOf({{10, 30}, {10, 30}, {10, 30}}, {first, second}), 600, {.progress = 1});
  ASSERT_TRUE(done.points);
  ASSERT_EQ(done.points->size(), 6u);
  // Inside the disc, clear of the flat line through its centre.
  const qreal inside = chartStyle().dotRadius * 0.7;
  for (std::size_t i = 0; i < done.points->size(); ++i) {
    const QPointF dot = (*done.points)[i];
    const QColor expected = i < 3 ? kLine : kLine2;
    EXPECT_EQ(done.at(dot.x(), dot.y() - inside), expected) << "dot " << i;
    EXPECT_EQ(done.at(dot.x(), dot.y() + inside), expected) << "dot " << i;
  }
}

TEST(BarLineChartPainterTest, PressedPeriodGrowsItsBarDotAndLabel) {
  // The dot of period 2 stands high above the bars.
  const BarLineChartConfig chart = chartOf({{50, 10}, {50, 10}, {50, 30}, {50, 10}, {50, 10}}, {kBarSerie, kDotLine});
  const Painted rest = paintChart(chart, 600);
  const Painted start = paintChart(chart, 600, {.selectedIndex = 2, .pressValue = 1});
  const Painted end = paintChart(chart, 600, {.selectedIndex = 2, .pressValue = 2});

  // The bar of period 2 (left 294, top 185 − 170/3): reported as drawn without
  // the highlight, drawn 3 larger at once and 6 at the end.
  EXPECT_EQ((*end.bars)[2], (*rest.bars)[2]);
  const qreal top = 185 - 170.0 / 3;
  EXPECT_EQ(rest.at(293, 180), QColor(Qt::white));
  EXPECT_EQ(start.at(293, 180), kBar);
  EXPECT_EQ(start.at(291.5, 180), QColor(Qt::white));
  EXPECT_EQ(end.at(291.5, 180), kBar);
  EXPECT_EQ(end.at(300, top - 5), kBar);
  EXPECT_EQ(end.at(192, 180), QColor(Qt::white));  // the other bars keep their size

  // The dot of period 2 grows from radius 2.5 to 5.
  const QPointF dot = (*end.points)[2];
  EXPECT_EQ(start.at(dot.x(), dot.y() - 4), QColor(Qt::white));
  EXPECT_EQ(end.at(dot.x(), dot.y() - 4), kLine);
  EXPECT_EQ(rest.at(dot.x(), dot.y() - 4), QColor(Qt::white));

  // Period label 2 in the highlight colour, 1.2 times as wide at the end.
  auto highlightedColumns = [&](const Painted& p) {
    int columns = 0;
    for (int x = 250; x < 350; ++x) {
      for (int y = 191; y < 200; ++y) {
        const QColor c = p.image.pixelColor(x, y);
        if (c.red() > 180 && c.green() < 150 && c.red() - c.green() > 80) {
          ++columns;
          break;
        }
      }
    }
    return columns;
  };
  EXPECT_EQ(highlightedColumns(rest), 0);
  const int small = highlightedColumns(start);
  const int large = highlightedColumns(end);
  EXPECT_GT(small, 0);
  EXPECT_GT(large, small);
}

TEST(BarLineChartPainterTest, SelectedIndexCountsAllSeriesForTheBarAndPeriodsModuloN) {
  // 4 periods, 2 bar series: index 6 is series 1 at period 2.
  const SerieConfig second{.color = kBar2};
  const BarLineChartConfig chart = chartOf({{50, 50}, {50, 50}, {50, 50}, {50, 50}}, {kBarSerie, second});
  const Painted painted = paintChart(chart, 500, {.selectedIndex = 6, .pressValue = 2});
  const QRectF series1 = (*painted.bars)[4 + 2];
  const QRectF series0 = (*painted.bars)[2];
  EXPECT_EQ(painted.at(series1.left() - 2, 180), kBar2);
  EXPECT_EQ(painted.at(series0.left() - 2, 180), QColor(Qt::white));

  const ChartHighlight h = ChartHighlight::of(6, 4, 2);
  EXPECT_EQ(h.period, 2);
  EXPECT_EQ(h.serie, 1);
}

TEST(BarLineChartPainterTest, StaleSelectionsAndEmptyOrNarrowChartsDrawSafely) {
  // No periods while a selection is live: grid only, nothing highlighted, an
  // empty bar list (old rectangles must not answer presses).
  const Painted empty = paintChart(chartOf({}, {kBarSerie, kDotLine}), 600, {.selectedIndex = 7, .pressValue = 2});
  ASSERT_TRUE(empty.bars);
  EXPECT_TRUE(empty.bars->empty());
  EXPECT_NE(empty.at(300, 185), QColor(Qt::white));
  EXPECT_TRUE(empty.texts.leftAxis().empty());
  EXPECT_EQ(ChartHighlight::of(7, 0, 2).period, -1);

  // Data shrank under an index from a longer chart: the period wraps, the
  // series position past the list highlights no bar.
  const BarLineChartConfig shrunk = chartOf({{50, 10}, {50, 10}, {50, 10}}, {kBarSerie, kDotLine});
  const Painted stale = paintChart(shrunk, 400, {.selectedIndex = 12, .pressValue = 2});
  const ChartHighlight h = ChartHighlight::of(12, 3, 2);
  EXPECT_EQ(h.period, 0);
  EXPECT_EQ(h.serie, -1);
  EXPECT_EQ(stale.at((*stale.bars)[0].left() - 2, 180), QColor(Qt::white));

  // A plot no wider than its two axis bands: grid and labels, no bars.
  for (int width : {100, 90, 0}) {
    const Painted narrow = paintChart(chartOf({{50}, {60}}, {kBarSerie}), std::max(width, 1));
    ASSERT_TRUE(narrow.bars) << width;
    EXPECT_TRUE(narrow.bars->empty()) << width;
  }
}

TEST(BarLineChartPainterTest, NonFiniteValuesPlotAsZeroAndShowAsMissing) {
  constexpr double nan = std::numeric_limits<double>::quiet_NaN();
  constexpr double inf = std::numeric_limits<double>::infinity();
  const BarLineChartConfig chart = chartOf({{90, 10}, {nan, -inf}, {110, 30}}, {kBarSerie, kDotLine});
  const Painted painted = paintChart(chart, 400);
  // Left [0, 121] from 90, 0, 110: the NaN bar has no length, the others are in place.
  EXPECT_NEAR((*painted.bars)[0].height(), 90 / 121.0 * 170, 1e-9);
  EXPECT_DOUBLE_EQ((*painted.bars)[1].height(), 0);
  EXPECT_EQ(painted.texts.cell(0, 1).text.text(), QStringLiteral("--"));
  EXPECT_EQ(painted.texts.cell(1, 1).text.text(), QStringLiteral("--"));
  EXPECT_EQ(painted.texts.cell(1, 2).text.text(), QStringLiteral("30%"));
  ASSERT_EQ(painted.points->size(), 3u);
  for (const QPointF& p : *painted.points) EXPECT_TRUE(std::isfinite(p.y()));
}

TEST(BarLineChartPainterTest, AxisLabelsReadTheBoundsThroughTheFormatters) {
  const Painted zeros = paintChart(chartOf({{0}, {0}}, {kBarSerie}), 400);
  std::vector<QString> left;
  for (const ChartText& t : zeros.texts.leftAxis()) left.push_back(t.text.text());
  EXPECT_EQ(left, (std::vector<QString>{"-1", "0", "1", "2"}));
  // No right-axis series: no right labels.
  EXPECT_TRUE(zeros.texts.rightAxis().empty());
  // All zero: bars have no length on the zero line, the second line from the bottom.
  EXPECT_DOUBLE_EQ((*zeros.bars)[0].height(), 0);
  EXPECT_NEAR((*zeros.bars)[0].top(), 185 - 170.0 / 3, 1e-9);
}

}  // namespace
