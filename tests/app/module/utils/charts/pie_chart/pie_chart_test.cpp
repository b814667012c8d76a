// The ring pie offscreen: sector geometry, the style's defaults and merging,
// the label layout's sides, order and pushing apart, and what the series
// painter leaves in its layer (sectors, the cleared hole, the empty ring,
// leader lines), by pixel probes.
#include "app/module/utils/charts/pie_chart/pie_chart.h"
#include "app/module/utils/charts/pie_chart/pie_chart_painters.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>

using namespace qorvi;
using namespace qorvi::charts;

namespace {

constexpr double pi = std::numbers::pi;

std::shared_ptr<const PieChartSerie<double>> ring(std::vector<double> values, PieChartSerieStyle style = {},
                                                  PieChartSerie<double>::ColorFn color = {},
                                                  bool skipEmpty = true, PieChartSerie<double>::ColorFn line = {}) {
  return PieChartSerie<double>::make({.data = std::move(values),
                                      .value = [](const double& v, int) { return v; },
                                      .style = std::move(style),
                                      .color = std::move(color),
                                      .lineColor = std::move(line),
                                      .label = [](double v) { return QStringLiteral("%1%").arg(v * 100); },
                                      .isSkipDrawWhenEmpty = skipEmpty});
}

PieChartSerieStyle noGap() { return PieChartSerieStyle{.span = 0}; }

TEST(PieChartSectorTest, RangesShareTheTurnAfterTheGaps) {
  const auto halves = ring({0.5, 0.5}, noGap())->sectorRanges();
  ASSERT_EQ(halves.size(), 2u);
  EXPECT_NEAR(halves[0].start, -pi / 2, 1e-12);
  EXPECT_NEAR(halves[0].end, pi / 2, 1e-12);
  EXPECT_NEAR(halves[1].end, 3 * pi / 2, 1e-12);
  const auto quarters = ring({0.25, 0.25}, noGap())->sectorRanges();
  ASSERT_EQ(quarters.size(), 2u);
  EXPECT_NEAR(quarters[1].end, pi / 2, 1e-12);  // half the ring left empty

  // The default gap: asin(1 / 70) each side, the ring still closes.
  const auto gapped = ring({0.2, 0.3, 0.5})->sectorRanges();
  ASSERT_EQ(gapped.size(), 3u);
  EXPECT_NEAR(gapped.back().end - gapped.front().start, 2 * pi, 1e-12);
  const double g = std::asin(1.0 / 70);
  const double k = (2 * pi - 6 * g) / (2 * pi);
  EXPECT_NEAR(gapped[0].end - gapped[0].start, 0.2 * k * 2 * pi + 2 * g, 1e-12);

  // Anticlockwise from a start angle: the angles fall.
  const auto back = ring({0.5, 0.5}, {.startAngle = pi / 2, .direction = PieChartSerieDirection::antiClockwise, .span = 0})
                        ->sectorRanges();
  EXPECT_NEAR(back[0].start, 0, 1e-12);
  EXPECT_NEAR(back[0].end, -pi, 1e-12);

  EXPECT_TRUE(ring({0, 0, 0})->sectorRanges().empty());
  EXPECT_TRUE(ring({})->sectorRanges().empty());
  EXPECT_TRUE(ring({0.5, 0.5}, {.span = 80})->sectorRanges().empty());  // span beyond the radius
}

TEST(PieChartStyleTest, NormalDefaultsMergeAndEquality) {
  const PieChartSerieStyle& n = PieChartSerieStyle::normal();
  EXPECT_EQ(n.outerRadius, 70);
  EXPECT_EQ(n.innerRadius, 40);
  EXPECT_EQ(n.startAngle, 0.0);
  EXPECT_EQ(n.direction, PieChartSerieDirection::clockwise);
  EXPECT_EQ(n.color, QColor(Qt::red));
  EXPECT_EQ(n.emptyColor, QColor(Qt::gray));
  EXPECT_EQ(n.lineColor, QColor(Qt::green));
  EXPECT_EQ(n.lineWidth, 1.0);
  EXPECT_EQ(n.leadingLineDistance, 2);
  EXPECT_EQ(n.leadingLineLength, 20);
  EXPECT_EQ(n.labelLineLength, 34.0);
  EXPECT_EQ(n.labelPadding, QMarginsF(5, 0, 5, 0));
  EXPECT_EQ(n.span, 1);
  EXPECT_EQ(n.labelStyle->pixelSize, 10);
  EXPECT_EQ(n.labelStyle->color, QColor(Qt::gray));

  // Empty fields keep the default; the five lengths always win.
  const PieChartSerieStyle merged = n.merge({.outerRadius = 90, .color = QColor(Qt::blue), .span = 0});
  EXPECT_EQ(merged.startAngle, 0.0);
  EXPECT_EQ(merged.labelStyle, n.labelStyle);
  EXPECT_EQ(merged.color, QColor(Qt::blue));
  EXPECT_EQ(merged.outerRadius, 90);
  EXPECT_EQ(merged.span, 0);
  EXPECT_EQ(merged.leadingLineLength, 20);
  // A series' style is normal merged with its own.
  EXPECT_EQ(ring({1}, {.lineWidth = 3.0})->style(), n.merge({.lineWidth = 3.0}));

  const PieChartSerieStyle moved = n.copyWith({.startAngle = 1.0, .labelPadding = QMarginsF(1, 2, 3, 4)});
  EXPECT_EQ(moved.startAngle, 1.0);
  EXPECT_EQ(moved.labelPadding, QMarginsF(1, 2, 3, 4));
  EXPECT_EQ(moved.color, n.color);
  EXPECT_FALSE(moved == n);
  EXPECT_TRUE(n.copyWith({}) == n);
  EXPECT_EQ(qHash(n.copyWith({})), qHash(n));
  EXPECT_NE(qHash(moved), qHash(n));
  EXPECT_EQ(toString(PieChartSerieDirection::clockwise), QStringLiteral("PieChartSerieDirection.clockwise"));
  EXPECT_EQ(toString(PieChartSerieDirection::antiClockwise), QStringLiteral("PieChartSerieDirection.antiClockwise"));
}

using Entry = AutoLayoutLabelPainter::LabelLayoutEntry;

Entry entryAt(double theta, QString key = {}) {
  Entry e;
  e.key = std::move(key);
  e.textSize = QSizeF(30, 12);
  e.theta = theta;
  e.padding = QMarginsF(5, 0, 5, 0);
  e.lineLength = 34;
  e.radius = 92;
  return e;
}

TEST(PieChartLabelTest, EntryGeometryFollowsItsSide) {
  const Entry right = entryAt(0);
  EXPECT_EQ(right.anchor(), QPointF(92, 0));
  EXPECT_EQ(right.extendSize(), QSizeF(40, 12));
  EXPECT_EQ(right.innerRect(), QRectF(92, -6, 40, 12));
  EXPECT_EQ(right.outerRect(), QRectF(92 + 5 + 34, -6, 30, 12));
  const Entry left = entryAt(pi);
  EXPECT_NEAR(left.innerRect().right(), -92, 1e-9);
  EXPECT_NEAR(left.outerRect().left(), -92 - 40 + 5 - 34, 1e-9);
}

TEST(PieChartLabelTest, SidesSplitByCosineAndSortStably) {
  std::vector<Entry> entries{entryAt(0.2, QStringLiteral("r1")), entryAt(pi - 0.2, QStringLiteral("l1")),
                             entryAt(-0.2, QStringLiteral("r2")), entryAt(-pi / 2 + 0.1, QStringLiteral("r3")),
                             entryAt(NAN, QStringLiteral("nan"))};
  const auto sides = AutoLayoutLabelPainter::_splitSide(entries);
  ASSERT_EQ(sides.right.size(), 3u);
  ASSERT_EQ(sides.left.size(), 2u);
  // Nearest twelve o'clock first; r1 and r2 tie and keep their order.
  EXPECT_EQ(sides.right[0].key, QStringLiteral("r3"));
  EXPECT_EQ(sides.right[1].key, QStringLiteral("r1"));
  EXPECT_EQ(sides.right[2].key, QStringLiteral("r2"));
  EXPECT_EQ(sides.left[1].key, QStringLiteral("nan"));  // a NaN key sorts last, on the left
}

TEST(PieChartLabelTest, CloseLabelsArePushedApartTowardsTheMiddleUntilTheyTouch) {
  // Two labels on the right, below the centre, nearly at the same angle.
  const Entry far = entryAt(0.52, QStringLiteral("far"));
  const Entry near = entryAt(0.50, QStringLiteral("near"));
  const auto laid = AutoLayoutLabelPainter::_layout(AutoLayoutLabelPainter::_splitSide({near, far}).right);
  ASSERT_EQ(laid.size(), 2u);
  EXPECT_EQ(laid[0].key, QStringLiteral("far"));
  EXPECT_EQ(laid[0].theta, 0.52);  // placed first, stays
  EXPECT_LT(laid[1].theta, 0.50);  // moved up towards three o'clock
  EXPECT_NEAR(laid[1].innerRect().bottom(), laid[0].innerRect().top(), 1e-9);

  // Labels above the centre are stacked from the top down.
  const auto top = AutoLayoutLabelPainter::_layout(
      AutoLayoutLabelPainter::_splitSide({entryAt(-1.2, QStringLiteral("a")), entryAt(-1.19, QStringLiteral("b"))})
          .right);
  EXPECT_NEAR(top[1].innerRect().top(), top[0].innerRect().bottom(), 1e-9);

  // Many labels on one side never overlap after layout.
  std::vector<Entry> many;
  for (int i = 0; i < 6; ++i) many.push_back(entryAt(-0.3 + i * 0.05));
  const auto spread = AutoLayoutLabelPainter::_layout(AutoLayoutLabelPainter::_splitSide(many).right);
  for (size_t i = 0; i < spread.size(); ++i) {
    for (size_t j = i + 1; j < spread.size(); ++j) {
      EXPECT_LE(spread[i].innerRect().intersected(spread[j].innerRect()).height(), 1e-9) << i << " " << j;
    }
  }
}

TEST(PieChartLabelTest, EntriesPairSectorsWithLabelsAndUseTheLongestLeaderRadius) {
  PieChartSeries series{ring({0.5, 0.5}), ring({0, 0}), ring({1.0}, {.outerRadius = 80})};
  const auto entries = AutoLayoutLabelPainter::_serieEntries(series, 102);
  ASSERT_EQ(entries.size(), 3u);  // the all-zero ring has no sectors, so no labels
  EXPECT_EQ(entries[0].text, QStringLiteral("50%"));
  EXPECT_EQ(entries[2].text, QStringLiteral("100%"));
  const auto sides = AutoLayoutLabelPainter(series).laidOut();
  for (const auto* side : {&sides.left, &sides.right}) {
    for (const Entry& e : *side) EXPECT_EQ(e.radius, 80 + 2 + 20);
  }
}

// A leader line of `color` crosses column x within a pixel of row y (it may
// fall between two rows, each half covered).
bool lineAt(const QImage& image, int x, int y, QColor color) {
  for (int dy = -1; dy <= 1; ++dy) {
    const QColor c = image.pixelColor(x, y + dy);
    if (c.alpha() > 100 && std::abs(c.red() - color.red()) < 3 && std::abs(c.green() - color.green()) < 3 &&
        std::abs(c.blue() - color.blue()) < 3) {
      return true;
    }
  }
  return false;
}

QImage layerOf(const PieChartSerieBase& serie, QSize size = {200, 200}) {
  return PieChartSeriePainter(serie).layer(QSizeF(size), 1.0).convertToFormat(QImage::Format_ARGB32);
}

TEST(PieChartPainterTest, SectorsHoleAndLeaderLines) {
  const auto serie = ring({0.5, 0.5}, noGap(), [](const double&, int i) {
    return std::optional<QColor>(i == 0 ? QColor(Qt::blue) : QColor(Qt::darkYellow));
  }, true, [](const double&, int i) { return i == 0 ? std::optional<QColor>(QColor(Qt::magenta)) : std::nullopt; });
  const QImage image = layerOf(*serie);
  // Centre (100, 100): right half blue, left half in the second colour, the hole cleared.
  EXPECT_EQ(image.pixelColor(155, 100), QColor(Qt::blue));
  EXPECT_EQ(image.pixelColor(45, 100), QColor(Qt::darkYellow));
  EXPECT_EQ(image.pixelColor(100, 100).alpha(), 0);
  EXPECT_EQ(image.pixelColor(125, 100).alpha(), 0);
  EXPECT_EQ(image.pixelColor(120, 100 - 50).alpha(), 255);
  // Leader lines at the mid angles (three and nine o'clock), the first in its own colour.
  EXPECT_TRUE(lineAt(image, 100 + 80, 100, Qt::magenta));
  EXPECT_TRUE(lineAt(image, 100 - 80, 100, Qt::green));
  EXPECT_TRUE(lineAt(image, 100 + 92 + 5, 100, Qt::magenta));  // the horizontal part beyond the elbow
  // Outside the ring and the lines: transparent.
  EXPECT_EQ(image.pixelColor(100, 100 - 85).alpha(), 0);
}

TEST(PieChartPainterTest, EmptySeriesAndAllZeroValues) {
  const QImage notSkipped = layerOf(*ring({}, {.emptyColor = QColor(Qt::cyan)}, {}, false));
  EXPECT_EQ(notSkipped.pixelColor(100, 100 - 55), QColor(Qt::cyan));
  EXPECT_EQ(notSkipped.pixelColor(100, 100).alpha(), 0);  // the hole still cleared
  const QImage skipped = layerOf(*ring({}, {.emptyColor = QColor(Qt::cyan)}, {}, true));
  EXPECT_EQ(skipped.pixelColor(100, 100 - 55).alpha(), 0);
  // All zero: no sector and no empty ring either, the value list is not empty.
  const QImage zeros = layerOf(*ring({0, 0}, {.emptyColor = QColor(Qt::cyan)}, {}, false));
  EXPECT_EQ(zeros.pixelColor(100, 100 - 55).alpha(), 0);
}

TEST(PieChartPainterTest, TwoRingsDrawInListOrderAndEachHoleShowsTheBackground) {
  PieChart chart({.series = {ring({1.0}, {.color = QColor(Qt::blue), .span = 0}),
                             ring({0.5}, {.color = QColor(Qt::red), .span = 0})},
                  .background = QColor(Qt::white)});
  QImage frame(300, 200, QImage::Format_ARGB32);
  frame.fill(Qt::black);
  QPainter p(&frame);
  chart.paintLayers(p, QSizeF(300, 200));
  p.end();
  EXPECT_EQ(frame.pixelColor(150 + 55, 100), QColor(Qt::red));   // the later ring over the first
  EXPECT_EQ(frame.pixelColor(150 - 55, 100), QColor(Qt::blue));  // the first where the later has no sector
  EXPECT_EQ(frame.pixelColor(150, 100), QColor(Qt::white));      // the hole shows the background
}

// A repaint with the same params copies the kept frame, which is the frame
// painted directly; new params, a new size or a transparent background paint
// afresh, never the stale frame.
TEST(PieChartPainterTest, RepaintsShowTheParamsOfTheirFrame) {
  const auto params = [](QColor first, QColor background) {
    return PieChartParams{.series = {ring({0.3, 0.7}, {.color = first, .span = 0}),
                                     ring({0.5}, {.color = QColor(Qt::red), .span = 0})},
                          .background = background};
  };
  const auto direct = [](PieChart& chart, QSize size) {
    QImage frame(size, QImage::Format_ARGB32_Premultiplied);
    frame.fill(Qt::black);
    QPainter p(&frame);
    chart.paintLayers(p, QSizeF(size));
    return frame;
  };
  const auto rendered = [](PieChart& chart) {
    QImage frame(chart.size(), QImage::Format_ARGB32_Premultiplied);
    frame.fill(Qt::black);
    chart.render(&frame, QPoint(), QRegion(), QWidget::DrawChildren);
    return frame;
  };
  PieChart chart(params(Qt::blue, Qt::white));
  chart.resize(300, 200);
  const QImage first = rendered(chart);
  EXPECT_EQ(first, direct(chart, QSize(300, 200)));
  EXPECT_EQ(rendered(chart), first);
  EXPECT_EQ(first.pixelColor(150 - 55, 100), QColor(Qt::blue));

  chart.setParams(params(Qt::green, Qt::white));
  const QImage changed = rendered(chart);
  EXPECT_EQ(changed.pixelColor(150 - 55, 100), QColor(Qt::green));
  EXPECT_EQ(changed, direct(chart, QSize(300, 200)));

  chart.resize(200, 160);
  EXPECT_EQ(rendered(chart), direct(chart, QSize(200, 160)));

  // Over a transparent background the rings blend with what lies below.
  chart.setParams(params(Qt::green, Qt::transparent));
  const QImage over = rendered(chart);
  EXPECT_EQ(over.pixelColor(100, 80), QColor(Qt::black));
  EXPECT_EQ(over, direct(chart, QSize(200, 160)));
}

}  // namespace

namespace {

TEST(PieChartHostileTest, NonFiniteValuesAndEmptyBoxesDrawNothingAndDoNotFail) {
  EXPECT_TRUE(ring({NAN, 0.5})->sectorRanges().empty());
  EXPECT_TRUE(ring({std::numeric_limits<double>::infinity(), 0.5})->sectorRanges().empty());
  EXPECT_TRUE(ring({0.5}, {.outerRadius = 0})->sectorRanges().empty());
  PieChart chart({.series = {ring({NAN}), ring({0.3, 0.7})}});
  chart.resize(0, 0);
  QImage none(1, 1, QImage::Format_ARGB32);
  QPainter p(&none);
  chart.paintLayers(p, QSizeF(0, 0));
  // The labels of a ring without sectors are left out, the others stay.
  EXPECT_EQ(AutoLayoutLabelPainter(chart.params().series).laidOut().right.size() +
                AutoLayoutLabelPainter(chart.params().series).laidOut().left.size(),
            2u);
}

}  // namespace
