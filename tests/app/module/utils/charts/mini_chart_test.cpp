// The sparkline: the order of its points, the window and extremes it draws,
// its paths and dashes, when it works them out again, the live series model
// and its pushes, and what the painter puts on screen in both themes.
#include "app/module/utils/charts/mini_chart/data_model.h"
#include "app/module/utils/charts/mini_chart/mini_chart.h"
#include "app/module/utils/charts/mini_chart/mini_chart_cell_painter.h"
#include "app/module/utils/charts/mini_chart/mini_chart_state.h"
#include "app/module/utils/charts/mini_chart/mini_series.h"
#include "app/module/utils/charts/mini_chart/simple_chart_painter.h"
#include "app_theme/app_theme.h"
#include "app_theme/mini_chart_style.h"
#include "app_theme/themes.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <random>

namespace qorvi::charts {
namespace {

QDateTime at(int h, int m) { return QDateTime(QDate(2024, 3, 5), QTime(h, m)); }

std::vector<DataModel> series(std::initializer_list<double> values) {
  std::vector<DataModel> out;
  int minute = 0;
  for (double v : values) out.push_back({at(9, 35).addSecs(300 * minute++), v});
  return out;
}

// The points a path passes through, in order.
std::vector<QPointF> pointsOf(const QPainterPath& path) {
  std::vector<QPointF> out;
  for (int i = 0; i < path.elementCount(); ++i) out.emplace_back(path.elementAt(i).x, path.elementAt(i).y);
  return out;
}

TEST(DataModelTest, CompareIsAStrictWeakOrderWithUntimedPointsFirst) {
  const DataModel none{std::nullopt, 1};
  const DataModel early{at(9, 35), 2};
  const DataModel late{at(9, 40), 3};
  struct Case {
    DataModel a, b;
    int expected;
  } cases[] = {{early, late, -1}, {late, early, 1}, {early, early, 0}, {none, none, 0}, {none, early, -1}, {late, none, 1}};
  for (const Case& c : cases) EXPECT_EQ(c.a.compare(c.b), c.expected) << c.a.toString().toStdString();

  // A large shuffled list with untimed points sorts without fault, stably.
  std::vector<DataModel> points;
  for (int i = 0; i < 500; ++i) points.push_back({i % 7 == 0 ? std::nullopt : std::optional(at(9, 30).addSecs(60 * (i % 50))), double(i)});
  std::shuffle(points.begin(), points.end(), std::mt19937(7));
  std::vector<double> untimedOrder;
  for (const DataModel& p : points) {
    if (!p.time) untimedOrder.push_back(p.value);
  }
  sortPoints(points);
  for (std::size_t i = 0; i < untimedOrder.size(); ++i) EXPECT_EQ(points[i].value, untimedOrder[i]);
  for (std::size_t i = 1; i < points.size(); ++i) EXPECT_LE(points[i - 1].compare(points[i]), 0);
}

TEST(DataModelTest, TextForm) {
  EXPECT_EQ(DataModel({at(9, 35), 320.0}).toString(), QStringLiteral("DataModel >>> 2024-03-05 09:35:00.000  >>> 320.0"));
  EXPECT_EQ(DataModel({std::nullopt, 1.25}).toString(), QStringLiteral("DataModel >>> null  >>> 1.25"));
}

TEST(MiniChartStateTest, LaysOutTheWindowOfPointsInTheMiddleEightyPercent) {
  MiniChartState state;
  const auto data = series({1, 3, 2});
  state.rebuild(data, 5, 2.0, QSizeF(50, 30));
  EXPECT_EQ(state.max(), 3);
  EXPECT_EQ(state.min(), 1);
  // step 10; scale 30 / (2 × 1.25) = 12; y = (3 − v) × 12 + 3.75.
  const auto line = pointsOf(*state.linePath());
  ASSERT_EQ(line, (std::vector<QPointF>{{10, 27.75}, {20, 3.75}, {30, 15.75}}));
  const auto fill = pointsOf(*state.fillPath());
  ASSERT_EQ(fill.size(), 6u);
  EXPECT_EQ(fill[3], QPointF(30, 30));
  EXPECT_EQ(fill[4], QPointF(0, 30));
  // The reference at its own y, dashes 2 on 2 off across the width.
  const auto dash = pointsOf(*state.dashPath());
  ASSERT_EQ(dash.size(), 26u);
  EXPECT_EQ(dash[0], QPointF(0, 15.75));
  EXPECT_EQ(dash[1], QPointF(2, 15.75));
  EXPECT_EQ(dash[2], QPointF(4, 15.75));
  EXPECT_EQ(dash.back(), QPointF(50, 15.75));
}

TEST(MiniChartStateTest, EdgeCases) {
  struct Case {
    const char* name;
    std::vector<DataModel> data;
    int pointCount;
    std::optional<double> reference;
    std::vector<QPointF> line;
    bool dashed;
    std::optional<double> dashY;
  } cases[] = {
      // Only the last pointCount points, the last at the right edge.
      {"more than pointCount", series({9, 1, 2, 3}), 3, std::nullopt, {{10, 27.75}, {20, 15.75}, {30, 3.75}}, false, {}},
      {"single point", series({5}), 3, 5.0, {{0, 15}, {10, 15}}, true, 15.0},
      {"flat", series({5, 5, 5}), 3, 4.0, {{0, 15}, {30, 15}}, false, {}},
      {"reference outside", series({1, 2}), 3, 2.5, {{10, 27.75}, {20, 3.75}}, false, {}},
      {"reference on the minimum", series({1, 2}), 3, 1.0, {{10, 27.75}, {20, 3.75}}, true, 27.75},
      {"no points", {}, 3, 1.0, {}, false, {}},
      {"no slots yet", series({1, 2}), 0, 1.0, {}, false, {}},
  };
  for (const Case& c : cases) {
    MiniChartState state;
    state.rebuild(c.data, c.pointCount, c.reference, QSizeF(30, 30));
    if (c.line.empty()) {
      EXPECT_FALSE(state.linePath()) << c.name;
      EXPECT_EQ(state.shown(), 0) << c.name;
    } else {
      ASSERT_TRUE(state.linePath()) << c.name;
      EXPECT_EQ(pointsOf(*state.linePath()), c.line) << c.name;
    }
    EXPECT_EQ(bool(state.dashPath()), c.dashed) << c.name;
    if (c.dashY && state.dashPath()) EXPECT_EQ(state.dashPath()->elementAt(0).y, *c.dashY) << c.name;
  }
}

TEST(SimpleChartPainterTest, RepaintsOnlyWhenItsPathsOrLineColourChanged) {
  MiniChartState state;
  const auto data = series({1, 2, 3});
  state.rebuild(data, 5, 2.0, QSizeF(50, 30));
  const theme::SparklineStyle style;
  const auto a = SimpleChartPainter::of(state, Qt::red, Qt::gray, style);
  EXPECT_FALSE(SimpleChartPainter::of(state, Qt::red, Qt::blue, style).shouldRepaint(a));  // dashes not compared
  EXPECT_TRUE(SimpleChartPainter::of(state, Qt::green, Qt::gray, style).shouldRepaint(a));
  MiniChartState rebuilt;
  rebuilt.rebuild(data, 5, 2.0, QSizeF(50, 30));
  EXPECT_TRUE(SimpleChartPainter::of(rebuilt, Qt::red, Qt::gray, style).shouldRepaint(a));  // equal, not the same
}

TEST(MiniChartTest, WorksOutItsPathsOnlyForNewDataSizeOrPointCount) {
  auto data = std::make_shared<const std::vector<DataModel>>(series({1, 2, 3}));
  MiniChart chart({.pointCount = 66, .data = data, .reference = 2.0, .width = 50, .height = 30, .lineColor = Qt::red});
  EXPECT_EQ(chart.size(), QSize(50, 30));
  EXPECT_EQ(chart.rebuildCount(), 1);
  MiniChart::Params p = chart.params();
  p.lineColor = Qt::green;
  chart.setParams(p);
  EXPECT_EQ(chart.rebuildCount(), 1);
  // An equal list that is another object counts as new.
  p.data = std::make_shared<const std::vector<DataModel>>(*data);
  chart.setParams(p);
  EXPECT_EQ(chart.rebuildCount(), 2);
  p.pointCount = 30;
  chart.setParams(p);
  EXPECT_EQ(chart.rebuildCount(), 3);
  p.height = 40;
  chart.setParams(p);
  EXPECT_EQ(chart.rebuildCount(), 4);
  EXPECT_EQ(chart.size(), QSize(50, 40));
}

quote::KlineModel push(const QString& symbol, std::optional<QString> date, std::optional<double> close) {
  quote::KlineModel k;
  k.symbol = symbol;
  k.date = std::move(date);
  k.close = close;
  return k;
}

quote::MiniTimeSharingModel model() {
  quote::MiniTimeSharingModel m;
  m.symbol = QStringLiteral("00700.hk");
  m.preClose = 320.0;
  m.trends = std::vector<quote::Trend>{{0.2, 320.2, QStringLiteral("2024-03-05 09:35:00")},
                                       {std::nullopt, std::nullopt, QStringLiteral("2024-03-05 09:40:00")},
                                       {0.6, 320.6, QStringLiteral("2024-03-05 09:45:00")}};
  return m;
}

TEST(MiniSeriesTest, TakesTheModelAndLeavesOutPointsWithoutAPrice) {
  const MiniSeries s(model());
  EXPECT_EQ(s.symbol(), QStringLiteral("00700.hk"));
  EXPECT_EQ(s.preClose(), 320.0);
  ASSERT_EQ(s.points()->size(), 2u);
  EXPECT_EQ(s.points()->at(1).value, 320.6);
  EXPECT_EQ(s.points()->at(1).time, at(9, 45));
  EXPECT_TRUE(MiniSeries(quote::MiniTimeSharingModel{}).points()->empty());
  EXPECT_TRUE(MiniSeries(quote::MiniTimeSharingModel{}).symbol().isEmpty());
}

TEST(MiniSeriesTest, PushesReplaceAppendOrInsertInTimeOrder) {
  MiniSeries s(model());
  const auto before = s.points();
  // Another symbol, no close, no readable date: nothing.
  EXPECT_FALSE(s.update(push(QStringLiteral("00005.hk"), QStringLiteral("2024-03-05 09:45:00"), 1)));
  EXPECT_FALSE(s.update(push(QStringLiteral("00700.hk"), QStringLiteral("2024-03-05 09:45:00"), std::nullopt)));
  EXPECT_FALSE(s.update(push(QStringLiteral("00700.hk"), QStringLiteral("later"), 1)));
  EXPECT_EQ(s.points(), before);

  // The same time: replaced, rounded to 3 decimals; again: nothing further.
  EXPECT_TRUE(s.update(push(QStringLiteral("00700.hk"), QStringLiteral("2024-03-05 09:45:00"), 321.23456)));
  EXPECT_NE(s.points(), before);
  ASSERT_EQ(s.points()->size(), 2u);
  EXPECT_EQ(s.points()->back().value, 321.235);
  EXPECT_FALSE(s.update(push(QStringLiteral("00700.hk"), QStringLiteral("2024-03-05 09:45:00"), 321.23456)));

  // A new time appends; an older one goes in its place.
  EXPECT_TRUE(s.update(push(QStringLiteral("00700.hk"), QStringLiteral("2024-03-05 09:50:00"), 322)));
  EXPECT_TRUE(s.update(push(QStringLiteral("00700.hk"), QStringLiteral("2024-03-05 09:40:00"), 320.4)));
  std::vector<double> values;
  for (const DataModel& p : *s.points()) values.push_back(p.value);
  EXPECT_EQ(values, (std::vector<double>{320.2, 320.4, 321.235, 322}));
}

// A push that only moves the newest point moves the paths' tail; whatever
// the push does to the extremes, the state then matches one worked out from
// the same points afresh.
TEST(MiniSeriesTest, PushesOnTheNewestPointDrawWhatAFreshBuildDraws) {
  struct Case {
    const char* what;
    std::vector<double> closes;  // pushed in turn at 09:45, the newest point
  } cases[] = {
      {"inside the range", {320.5, 320.3, 320.55}},
      {"a new high", {321.5}},
      {"a new low", {319.0}},
      {"inside, then back from the high", {321.5, 320.4}},
      {"onto the old high", {320.2, 320.6}},
      {"onto the low", {319.9}},
  };
  const QSizeF box(50, 30);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    quote::MiniTimeSharingModel m = model();
    m.trends->insert(m.trends->begin() + 1, {0.0, 319.9, QStringLiteral("2024-03-05 09:37:00")});
    m.trends->insert(m.trends->begin() + 1, {0.0, 320.8, QStringLiteral("2024-03-05 09:36:00")});
    MiniSeries live(m);
    live.setPointCount(66);
    (void)live.stateFor(box);
    for (double close : c.closes) {
      ASSERT_TRUE(live.update(push(QStringLiteral("00700.hk"), QStringLiteral("2024-03-05 09:45:00"), close)));
      const MiniChartState& got = live.stateFor(box);
      MiniChartState fresh;
      fresh.rebuild(*live.points(), 66, 320.0, box);
      EXPECT_EQ(got.linePoints(), fresh.linePoints());
      EXPECT_EQ(got.fillPolygon(), fresh.fillPolygon());
      EXPECT_EQ(pointsOf(*got.linePath()), pointsOf(*fresh.linePath()));
      EXPECT_EQ(pointsOf(*got.fillPath()), pointsOf(*fresh.fillPath()));
      EXPECT_EQ(got.dashes(), fresh.dashes());
      EXPECT_EQ(got.max(), fresh.max());
      EXPECT_EQ(got.min(), fresh.min());
    }
  }
}

TEST(MiniSeriesTest, PointCountsByMarketAndDay) {
  using core::MarketType;
  struct Case {
    MarketType market;
    bool half;
    int expected;
  } cases[] = {{MarketType::hk, false, 66}, {MarketType::hk, true, 30}, {MarketType::unknown, false, 66},
               {MarketType::unknown, true, 30}, {MarketType::us, false, 78}, {MarketType::us, true, 42},
               {MarketType::sh, false, 48}, {MarketType::sh, true, 48}, {MarketType::sz, true, 48}};
  for (const Case& c : cases) EXPECT_EQ(MiniSeries::getPointCount(c.market, c.half), c.expected);
}

TEST(MiniSeriesTest, RoundsThePushValueAsThreeFractionDigitsDo) {
  EXPECT_EQ(MiniSeries::pushValue(1.0005), 1.001);
  EXPECT_EQ(MiniSeries::pushValue(-1.0005), -1.001);
  EXPECT_EQ(MiniSeries::pushValue(320.4), 320.4);
  EXPECT_EQ(MiniSeries::pushValue(0.0004), 0.0);
}

TEST(MiniSeriesTest, KeepsItsPathsUntilItsOwnPointsOrTheSizeChange) {
  MiniSeries s(model());
  s.setPointCount(66);
  (void)s.stateFor(QSizeF(50, 30));
  (void)s.stateFor(QSizeF(50, 30));
  EXPECT_EQ(s.rebuildCount(), 1);
  s.update(push(QStringLiteral("00700.hk"), QStringLiteral("2024-03-05 09:50:00"), 322));
  EXPECT_EQ(s.stateFor(QSizeF(50, 30)).shown(), 3);
  EXPECT_EQ(s.rebuildCount(), 2);
  (void)s.stateFor(QSizeF(60, 30));
  EXPECT_EQ(s.rebuildCount(), 3);
}

// How far apart two colours are, channel by channel.
int distance(QColor a, QColor b) {
  return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue());
}

QImage renderOn(QWidget& w, QColor background) {
  QImage image(w.size(), QImage::Format_ARGB32);
  image.fill(background);
  w.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
  return image;
}

TEST(MiniChartRenderTest, LineFillAndDashesInBothThemes) {
  // A rise from 1 to 3 over 4 of 5 slots, the previous close at 1.5.
  auto data = std::make_shared<const std::vector<DataModel>>(series({1, 1.5, 2, 3}));
  MiniChart chart({.pointCount = 5, .data = data, .reference = 1.5, .width = 50, .height = 30, .lineColor = QColor(0xF5, 0x43, 0x45)});
  theme::AppTheme& appTheme = theme::AppTheme::of(&chart);
  for (const theme::ThemeType* type : {&theme::pcLightTheme(), &theme::pcDarkTheme()}) {
    appTheme.setThemeType(*type);
    const QColor background = appTheme.color().background;
    const QColor dash = theme::miniChartStyles(appTheme.color()).sparkline.dash;
    const QImage image = renderOn(chart, background);
    const std::string name = type->name().toStdString();
    // Above the line: untouched; on it: the line colour; under it: a faint
    // fill of the line colour, fading downwards.
    EXPECT_EQ(image.pixelColor(40, 1), background) << name;
    EXPECT_LT(distance(image.pixelColor(39, 4), chart.params().lineColor), distance(background, chart.params().lineColor)) << name;
    const QColor nearTop = image.pixelColor(39, 8);
    const QColor nearBottom = image.pixelColor(39, 29);
    EXPECT_NE(nearTop, background) << name;
    EXPECT_GT(distance(nearTop, background), distance(nearBottom, background)) << name;
    // Right of the last point nothing is drawn.
    EXPECT_EQ(image.pixelColor(47, 20), background) << name;
    // The previous close (y 21.75 of 30): dash at x 0-2, gap at x 2-4, in the theme's dash colour.
    const QColor onDash = image.pixelColor(45, 21);
    const QColor inGap = image.pixelColor(47, 21);
    EXPECT_EQ(inGap, background) << name;
    EXPECT_LT(distance(onDash, dash), distance(background, dash)) << name;
  }
  appTheme.setThemeType(theme::pcLightTheme());
}

TEST(MiniChartRenderTest, TheCellPainterDrawsWhatTheWidgetDraws) {
  MiniSeries s(model());
  s.setPointCount(5);
  MiniChart chart({.pointCount = 5, .data = s.points(), .reference = s.preClose(), .width = 50, .height = 30, .lineColor = Qt::red});
  const QColor background = theme::AppTheme::of(&chart).color().background;
  const QImage widget = renderOn(chart, background);
  QImage cells(QSize(120, 30), QImage::Format_ARGB32);
  cells.fill(background);
  {
    QPainter p(&cells);
    MiniChartCellPainter painter(theme::miniChartStyles(theme::AppTheme::of(&chart).color()).sparkline);
    painter.paint(p, QRectF(70, 0, 50, 30), s, Qt::red);
  }
  // Through the kept image: the same picture, up to rounding in the composition.
  int differing = 0;
  for (int y = 0; y < 30; ++y) {
    for (int x = 0; x < 50; ++x) differing += distance(cells.pixelColor(70 + x, y), widget.pixelColor(x, y)) > 6;
  }
  EXPECT_EQ(differing, 0);
  EXPECT_EQ(cells.copy(0, 0, 70, 30).pixelColor(30, 15), background);
  EXPECT_EQ(s.rebuildCount(), 1);
  // Drawn again: the image is reused; a push draws it anew.
  {
    QPainter p(&cells);
    MiniChartCellPainter painter(theme::miniChartStyles(theme::AppTheme::of(&chart).color()).sparkline);
    painter.paint(p, QRectF(0, 0, 50, 30), s, Qt::red);
    EXPECT_TRUE(s.hasImage({QSizeF(50, 30), 1.0, Qt::red, painter.style().dash}));
    s.update(push(QStringLiteral("00700.hk"), QStringLiteral("2024-03-05 09:50:00"), 322));
    EXPECT_FALSE(s.hasImage({QSizeF(50, 30), 1.0, Qt::red, painter.style().dash}));
  }
}

}  // namespace
}  // namespace qorvi::charts
