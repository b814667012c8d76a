// The mixed bar-line chart: axis ranges, grid rows, bars and line points, the
// x labels' anchors, groups in the legend, the long-press target (the item
// under the press by slot, the boxes' texts, the hide timer on a test clock)
// and text layout kept out of the long press's frames.
#include "app/module/utils/finance/charts/mix_chart.h"
#include "app/module/utils/finance/charts/mix_chart_painter.h"
#include "app_theme/market_chart_style.h"
#include "clock/fake_clock.h"

#include <QTest>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace qorvi::module::finance {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

MixChartSerieConfig serie(QString name, bool isLine, bool right = false, std::optional<QString> group = std::nullopt,
                          bool visible = true) {
  MixChartSerieConfig s;
  s.color = isLine ? QColor(0xFFB884E6) : QColor(0xFFE5493F);
  s.negativeColor = QColor(0xFF18B078);
  s.name = std::move(name);
  s.isLine = isLine;
  s.isRightAxis = right;
  s.group = std::move(group);
  s.visible = visible;
  return s;
}

MixChartParams paramsOf(std::vector<std::vector<std::optional<double>>> rows, std::vector<MixChartSerieConfig> series) {
  MixChartParams p;
  for (std::size_t i = 0; i < rows.size(); ++i) p.data.emplace_back(QStringLiteral("12-%1").arg(i + 1, 2, 10, QChar('0')), rows[i]);
  p.series = std::move(series);
  p.leftAxisFormatter = [](double v, int) { return QString::number(v / 1e8, 'f', 2); };
  p.rightAxisFormatter = [](double v, int) { return QString::number(v, 'f', 2); };
  p.xLabelFormatter = [](const QString& label, int) { return label; };
  p.leftAxisTitle = QStringLiteral("净流入(亿)");
  p.rightAxisTitle = QStringLiteral("指数");
  p.lineCount = 4;
  p.height = 220;
  return p;
}

TEST(MixChartGeometry, AxisRangesFromTheVisibleValues) {
  struct Case {
    std::vector<double> values;
    double min, max;
  };
  for (const Case& c : {Case{{30, 60, 120}, 21, 129}, Case{{5, 100}, 0, 109.5}, Case{{-20, 100}, -55, 110},
                        Case{{-100, 20}, -110, 55}, Case{{-10, -5}, -11, 0}, Case{{7}, 0, 21}, Case{{-7}, -21, 0},
                        Case{{0, 0}, -1, 2}}) {
    std::vector<std::vector<std::optional<double>>> rows;
    for (double v : c.values) rows.push_back({v, kNaN});
    // The right axis has only NaN: no range.
    const ChartConfig config(paramsOf(rows, {}), {serie("a", false), serie("b", true, true)});
    EXPECT_NEAR(config.leftAxisMin, c.min, 1e-9) << c.values.front();
    EXPECT_NEAR(config.leftAxisMax, c.max, 1e-9) << c.values.front();
    EXPECT_TRUE(std::isnan(config.rightAxisMin));
    EXPECT_TRUE(std::isnan(config.rightAxisMax));
  }
  // A hidden series counts for no axis; a missing value counts as 0.
  const ChartConfig hidden(paramsOf({{30, 500}, {std::nullopt, 900}}, {}),
                           {serie("a", true), serie("b", true, false, std::nullopt, false)});
  EXPECT_NEAR(hidden.leftAxisMin, 0, 1e-9);
  EXPECT_NEAR(hidden.leftAxisMax, 33, 1e-9);
}

TEST(MixChartGeometry, GridRowsBarsAndPoints) {
  const theme::MixChartStyle style;
  const std::vector<qreal> rows = MixChartPainter::horizontalLineDx(style, 220, 4);
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_NEAR(rows[0], 205, 0.01);
  EXPECT_NEAR(rows[1], 144.67, 0.01);
  EXPECT_NEAR(rows[2], 84.33, 0.01);
  EXPECT_NEAR(rows[3], 24, 0.01);
  EXPECT_EQ(MixChartPainter::horizontalLineDx(style, 220, 1), std::vector<qreal>{220});

  // Two bar series over four items, one line with a gap, on a 508-wide chart:
  // the plot is 400 wide, each slot 100, the bar step capped at 16.
  const ChartConfig config(paramsOf({{10, 5, 3000}, {20, -5, kNaN}, {30, 5, 3100}, {40, 5, 3050}}, {}),
                           {serie("in", false), serie("out", false), serie("idx", true, true)});
  MixChartTexts texts;
  texts.layout(config, style, QFont(), 508);
  const MixChartPainter painter(config, texts, style, 16);
  const auto bars = painter.bars({508, 220});
  ASSERT_EQ(bars.size(), 8u);
  // First bar: e = 48 + 50 - 16 + 2 = 84, 12 wide.
  EXPECT_NEAR(bars[0].rect.left(), 84, 0.01);
  EXPECT_NEAR(bars[0].rect.width(), 12, 0.01);
  EXPECT_NEAR(bars[1].rect.left(), 184, 0.01);
  // The second series stands beside the first.
  EXPECT_NEAR(bars[4].rect.left(), 100, 0.01);
  // Left range [-11, 44] holds zero: bars start at its row, a negative one runs down in its own colour.
  const qreal zero = 205 - (0 - config.leftAxisMin) / (config.leftAxisMax - config.leftAxisMin) * 181;
  EXPECT_NEAR(bars[0].rect.bottom(), zero, 0.01);
  EXPECT_NEAR(bars[5].rect.top(), zero, 0.01);
  EXPECT_EQ(bars[5].color, QColor(0xFF18B078));
  EXPECT_EQ(bars[0].color, QColor(0xFFE5493F));
  // The line skips the NaN item and joins its neighbours.
  const auto lines = painter.linePoints({508, 220});
  ASSERT_EQ(lines.size(), 1u);
  ASSERT_EQ(lines[0].size(), 3u);
  EXPECT_NEAR(lines[0][0].x(), 98, 0.01);
  EXPECT_NEAR(lines[0][1].x(), 298, 0.01);
}

TEST(MixChartGeometry, PositiveBarsStandOnTheBaseline) {
  const theme::MixChartStyle style;
  const ChartConfig config(paramsOf({{30}, {60}, {120}}, {}), {serie("in", false)});
  MixChartTexts texts;
  texts.layout(config, style, QFont(), 400);
  const auto bars = MixChartPainter(config, texts, style, 16).bars({400, 220});
  ASSERT_EQ(bars.size(), 3u);
  for (const auto& bar : bars) EXPECT_NEAR(bar.rect.bottom(), 205, 0.01);
  EXPECT_NEAR(bars[2].rect.top(), 205 - (120 - 21.0) / (129 - 21.0) * 181, 0.01);
}

TEST(MixChartGeometry, XLabelsAndVerticalLinesOnlyWhereTheFormatterGivesText) {
  const theme::MixChartStyle style;
  MixChartParams p = paramsOf({{1}, {2}, {3}, {4}, {5}}, {serie("in", false)});
  p.xLabelFormatter = [](const QString& label, int i) { return i == 0 || i == 4 ? label : QString(); };
  const ChartConfig config(p, p.series);
  MixChartTexts texts;
  texts.layout(config, style, QFont(), 508);
  const MixChartPainter painter(config, texts, style, 16);
  EXPECT_EQ(painter.verticalDy(508), (std::vector<qreal>{48, 448}));
  EXPECT_NEAR(painter.xLabelAnchor(2, 508), 248, 0.01);
  // One item: its label over the slot's centre, never a division by zero.
  const ChartConfig one(paramsOf({{1}}, {}), {serie("in", false)});
  MixChartTexts oneTexts;
  oneTexts.layout(one, style, QFont(), 508);
  EXPECT_NEAR(MixChartPainter(one, oneTexts, style, 16).xLabelAnchor(0, 508), 248, 0.01);
}

TEST(MixChartGeometry, TheItemUnderThePressIsTheOneWhoseSlotHoldsIt) {
  const theme::MixChartStyle style;
  // 400 wide: plot 48 .. 340, ten slots of 29.2.
  struct Case {
    qreal x;
    int item;
  };
  for (const Case& c : {Case{338, 9}, Case{340, 9}, Case{399, 9}, Case{50, 0}, Case{0, 0}, Case{48 + 29.2 * 3 + 1, 3}}) {
    EXPECT_EQ(MixChartPainter::itemAt(style, c.x, 400, 10), c.item) << c.x;
  }
  EXPECT_EQ(MixChartPainter::itemAt(style, 200, 400, 1), 0);
}

TEST(MixChartTargetTexts, ValuesOfBothAxesAndDashesWithoutARange) {
  const theme::MixChartStyle style;
  // Left [0, 3e8] after widening 1e8: at the middle row 1.50 (亿); no right axis.
  const ChartConfig config(paramsOf({{1e8}, {1e8}}, {}), {serie("in", false)});
  const auto target = MixChartTarget::make(config, style, QFont(), {400, 220}, {300, 24 + 181 / 2.0});
  ASSERT_TRUE(target);
  EXPECT_EQ(target->left.text.text(), QStringLiteral("1.50"));
  EXPECT_EQ(target->right.text.text(), QStringLiteral("--"));
  EXPECT_EQ(target->label.text.text(), QStringLiteral("12-02"));
  // Outside the plot's rows: no target.
  EXPECT_FALSE(MixChartTarget::make(config, style, QFont(), {400, 220}, {300, 20}));
  EXPECT_FALSE(MixChartTarget::make(config, style, QFont(), {400, 220}, {300, 206}));
}

class MixChartWidget : public testing::Test {
protected:
  std::unique_ptr<MixChart> chartOf(MixChartParams params) {
    auto chart = std::make_unique<MixChart>(std::move(params), nullptr, &clock);
    chart->resize(400, chart->sizeHint().height());
    chart->show();
    return chart;
  }
  clock::FakeClock clock;
};

TEST_F(MixChartWidget, GroupTapsSwitchTheShownLine) {
  auto chart = chartOf(paramsOf({{1, 3000, 10000}, {2, 3100, 10100}},
                                {serie("净流入", false), serie("上证指数", true, true, "a_index"),
                                 serie("深证成指", true, true, "a_index", false)}));
  ASSERT_EQ(chart->groups().value("a_index"), (std::vector<int>{1, 2}));
  EXPECT_TRUE(chart->series()[1].inGroup);
  EXPECT_FALSE(chart->series()[0].inGroup);
  // Showing the Shanghai index: the right axis fits it.
  EXPECT_LT(chart->chartConfig().rightAxisMax, 5000);
  // Tapping the shown first hides it and shows the second.
  chart->onBarTap(1);
  EXPECT_FALSE(chart->series()[1].visible);
  EXPECT_TRUE(chart->series()[2].visible);
  EXPECT_GT(chart->chartConfig().rightAxisMax, 10000);
  // Tapping the hidden first shows it alone.
  chart->onBarTap(1);
  EXPECT_TRUE(chart->series()[1].visible);
  EXPECT_FALSE(chart->series()[2].visible);
  // Tapping the hidden second, then the shown last member wraps to the first.
  chart->onBarTap(2);
  EXPECT_TRUE(chart->series()[2].visible);
  chart->onBarTap(2);
  EXPECT_TRUE(chart->series()[1].visible);
  EXPECT_FALSE(chart->series()[2].visible);
  // An ungrouped series does nothing.
  chart->onBarTap(0);
  EXPECT_TRUE(chart->series()[0].visible);

  // New data keeps the user's choice within the group.
  chart->onBarTap(1);
  chart->setParams(paramsOf({{1, 3000, 10000}, {2, 3100, 10100}, {3, 3200, 10200}},
                            {serie("净流入", false), serie("上证指数", true, true, "a_index"),
                             serie("深证成指", true, true, "a_index", false)}));
  EXPECT_FALSE(chart->series()[1].visible);
  EXPECT_TRUE(chart->series()[2].visible);
}

TEST_F(MixChartWidget, LegendClickOnAGroupedEntrySwitchesIt) {
  auto chart = chartOf(paramsOf({{1, 3000, 10000}, {2, 3100, 10100}},
                                {serie("净流入", false), serie("上证指数", true, true, "a_index"),
                                 serie("深证成指", true, true, "a_index", false)}));
  chart->show();
  const std::vector<QRectF> rects = chart->legendRects();
  ASSERT_EQ(rects.size(), 3u);
  // Centred under the chart, left to right.
  EXPECT_NEAR(rects.front().left() - 0, 400 - rects.back().right(), 1);
  EXPECT_GE(rects[0].top(), 220 + 16 - 0.01);
  QTest::mouseClick(chart.get(), Qt::LeftButton, {}, rects[2].center().toPoint());
  EXPECT_TRUE(chart->series()[2].visible);
  EXPECT_FALSE(chart->series()[1].visible);
  QTest::mouseClick(chart.get(), Qt::LeftButton, {}, rects[0].center().toPoint());
  EXPECT_TRUE(chart->series()[0].visible);
}

TEST_F(MixChartWidget, LongPressShowsTheTargetUntilASecondAfterRelease) {
  std::vector<std::vector<std::optional<double>>> rows;
  for (int i = 0; i < 10; ++i) rows.push_back({1e8 * (i + 1), 3000.0 + i});
  auto chart = chartOf(paramsOf(rows, {serie("in", false), serie("idx", true, true)}));
  MixChartCanvas* canvas = chart->canvas();
  ASSERT_NE(canvas, nullptr);
  // 2 px inside the plot's right end: the last item, not a neighbour.
  canvas->onLongPressStart({400 - 60 - 2, 100});
  ASSERT_TRUE(canvas->target());
  EXPECT_EQ(canvas->target()->item, 9);
  EXPECT_EQ(canvas->target()->label.text.text(), QStringLiteral("12-10"));
  canvas->onLongPressMoveUpdate({52, 100});
  EXPECT_EQ(canvas->target()->item, 0);
  canvas->onLongPressEnd({52, 100});
  clock.advance(std::chrono::milliseconds(999));
  EXPECT_TRUE(canvas->target());
  clock.advance(std::chrono::milliseconds(1));
  EXPECT_FALSE(canvas->target());
  EXPECT_FALSE(canvas->position());
  // A new press within the second cancels the hiding.
  canvas->onLongPressStart({200, 100});
  canvas->onLongPressEnd({200, 100});
  clock.advance(std::chrono::milliseconds(600));
  canvas->onLongPressStart({210, 100});
  clock.advance(std::chrono::milliseconds(2000));
  EXPECT_TRUE(canvas->target());
  EXPECT_FALSE(canvas->hideTimerActive());
}

TEST_F(MixChartWidget, MousePressAndDragDriveTheTarget) {
  auto chart = chartOf(paramsOf({{1e8, 3000}, {2e8, 3001}}, {serie("in", false), serie("idx", true, true)}));
  chart->show();
  MixChartCanvas* canvas = chart->canvas();
  QTest::mousePress(canvas, Qt::LeftButton, {}, QPoint(60, 100));
  ASSERT_TRUE(canvas->target());
  EXPECT_EQ(canvas->target()->item, 0);
  QMouseEvent move(QEvent::MouseMove, QPointF(330, 120), canvas->mapToGlobal(QPointF(330, 120)), Qt::NoButton,
                   Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(canvas, &move);
  EXPECT_EQ(canvas->target()->item, 1);
  QTest::mouseRelease(canvas, Qt::LeftButton, {}, QPoint(330, 120));
  EXPECT_TRUE(canvas->hideTimerActive());
  clock.advance(std::chrono::seconds(1));
  EXPECT_FALSE(canvas->target());
}

TEST_F(MixChartWidget, LongPressFramesLayOutNoChartText) {
  std::vector<std::vector<std::optional<double>>> rows;
  for (int i = 0; i < 60; ++i) rows.push_back({1e8 * std::sin(i), 3000.0 + i});
  auto chart = chartOf(paramsOf(rows, {serie("in", false), serie("idx", true, true)}));
  MixChartCanvas* canvas = chart->canvas();
  canvas->onLongPressStart({50, 120});
  (void)canvas->grab();
  const int layouts = chart->textLayoutCount();
  const int drawings = canvas->baseLayoutCount();
  for (int x = 50; x < 340; x += 20) {
    canvas->onLongPressMoveUpdate({qreal(x), 120});
    (void)canvas->grab();
  }
  EXPECT_EQ(chart->textLayoutCount(), layouts);
  EXPECT_EQ(canvas->baseLayoutCount(), drawings);
  // New data lays out again, once.
  rows.push_back({1e8, 3100});
  chart->setParams(paramsOf(rows, {serie("in", false), serie("idx", true, true)}));
  (void)canvas->grab();
  (void)canvas->grab();
  EXPECT_EQ(chart->textLayoutCount(), layouts + 1);
  EXPECT_EQ(canvas->baseLayoutCount(), drawings + 1);
}

TEST_F(MixChartWidget, NoDataShowsOnlyThePlaceholder) {
  auto chart = chartOf(paramsOf({}, {serie("in", false)}));
  EXPECT_EQ(chart->canvas(), nullptr);
  EXPECT_NE(chart->placeholder(), nullptr);
  chart->setParams(paramsOf({{1}}, {serie("in", false)}));
  EXPECT_NE(chart->canvas(), nullptr);
  EXPECT_EQ(chart->placeholder(), nullptr);
}

}  // namespace
}  // namespace qorvi::module::finance
