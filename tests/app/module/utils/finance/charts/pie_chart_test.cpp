// The composition pie: which slices it draws and with which angles, where a
// press lands, the pop-out and its callbacks on a test frame clock, and the
// sectors' colours in pixel probes.
#include "app/module/utils/finance/charts/pie_chart.h"
#include "app/module/utils/finance/charts/pie_chart_painter.h"
#include "app_theme/app_theme.h"
#include "app_theme/styles.h"
#include "app_theme/themes.h"
#include "clock/fake_clock.h"
#include "frame/frame_clock.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>
#include <cmath>
#include <limits>
#include <numbers>

using namespace qorvi;
using namespace qorvi::module::finance::pie;
using namespace std::chrono_literals;

namespace {

std::vector<DataItem> ratios(std::vector<std::optional<double>> rs) {
  std::vector<DataItem> out;
  for (std::size_t i = 0; i < rs.size(); ++i) out.push_back({.name = QString::number(i), .ratio = rs[i]});
  return out;
}

double degrees(const DataItem& item) { return item.angle.value_or(-1) * 180 / std::numbers::pi; }

// The point at `deg` clockwise from twelve o'clock, `r` from the centre.
QPointF polar(QPointF centre, double deg, double r) {
  const double a = deg * std::numbers::pi / 180;
  return {centre.x() + r * std::sin(a), centre.y() - r * std::cos(a)};
}

TEST(PieChartTest, FilterListKeepsOrDropsSlicesAndSetsTheirAngles) {
  const auto plain = filterList(ratios({50, 30, 20}));
  ASSERT_EQ(plain.size(), 3u);
  EXPECT_NEAR(degrees(plain[0]), 180, 1e-9);
  EXPECT_NEAR(degrees(plain[1]), 108, 1e-9);
  EXPECT_NEAR(degrees(plain[2]), 72, 1e-9);

  // A negative value: the rest are re-shared by value.
  const auto dropped = filterList({{.name = "a", .ratio = 80, .value = 80},
                                   {.name = "b", .ratio = -10, .value = -10},
                                   {.name = "c", .ratio = 30, .value = 30}});
  ASSERT_EQ(dropped.size(), 2u);
  EXPECT_EQ(dropped[1].name, QStringLiteral("c"));
  EXPECT_NEAR(*dropped[0].ratio, 72.7272727, 1e-6);
  EXPECT_NEAR(degrees(dropped[0]), 261.818181, 1e-5);
  EXPECT_NEAR(degrees(dropped[1]), 98.181818, 1e-5);

  // Negatives whose rest sums to zero, or nothing left: nothing is drawn.
  EXPECT_TRUE(filterList({{.name = "a", .value = -5}, {.name = "b", .value = 0}, {.name = "c"}}).empty());
  EXPECT_TRUE(filterList({{.name = "a", .value = -5}}).empty());
  EXPECT_TRUE(filterList({}).empty());

  // Missing or non-finite ratios keep their place with angle 0.
  const auto holes = filterList(ratios({std::nullopt, std::numeric_limits<double>::quiet_NaN(), 40}));
  ASSERT_EQ(holes.size(), 3u);
  EXPECT_EQ(degrees(holes[0]), 0);
  EXPECT_EQ(degrees(holes[1]), 0);
  EXPECT_NEAR(degrees(holes[2]), 144, 1e-9);
}

TEST(PieChartTest, PressesFindTheSectorStrictlyInsideTheirAngle) {
  const QSizeF size(150, 150);
  const QPointF c(75, 75);
  const auto pie = filterList(ratios({50, 30, 20}));
  struct Case {
    const char* name;
    QPointF at;
    int index;
  };
  const std::vector<Case> cases = {
      {"45 degrees", polar(c, 45, 50), 0},
      {"exactly right of the centre is 90", QPointF(120, 75), 0},
      {"just past the first boundary", polar(c, 181, 50), 1},
      {"the last sector", polar(c, 300, 50), 2},
      {"on the boundary at 180", QPointF(75, 120), -1},
      {"on twelve o'clock", QPointF(75, 30), -1},
      {"at the centre", c, -1},
      {"outside the circle", polar(c, 45, 76), -1},
      {"on the rim", QPointF(150, 75), 0},
  };
  for (const Case& k : cases) EXPECT_EQ(findArcTarget(pie, size, k.at), k.index) << k.name;

  EXPECT_DOUBLE_EQ(pressAngle(c, QPointF(120, 75)), 90);
  EXPECT_DOUBLE_EQ(pressAngle(c, QPointF(75, 120)), 180);
  EXPECT_DOUBLE_EQ(pressAngle(c, QPointF(30, 75)), 270);
  EXPECT_DOUBLE_EQ(pressAngle(c, QPointF(75, 30)), 0);

  // Ratios summing to 90 leave a 36° gap before twelve o'clock.
  const auto gap = filterList(ratios({50, 40}));
  EXPECT_EQ(findArcTarget(gap, size, polar(c, 340, 50)), -1);
  EXPECT_EQ(findArcTarget(gap, size, polar(c, 300, 50)), 1);

  // A pie narrower than high: the radius is half the width.
  EXPECT_EQ(findArcTarget(pie, QSizeF(100, 150), QPointF(50 + 48, 75)), 0);
  EXPECT_EQ(findArcTarget(pie, QSizeF(100, 150), QPointF(50, 75 - 60)), -1);
}

QImage paintPie(const std::vector<DataItem>& data, const std::vector<QColor>& colors, QSize size = {150, 150},
                int selected = -1, qreal popped = 150) {
  QImage image(size, QImage::Format_ARGB32);
  image.fill(Qt::white);
  QPainter p(&image);
  const std::vector<DataItem> temp = filterList(data);
  const auto& fallback = theme::Styles::build(*theme::lightColor()).pieChart.fallbackColors;
  PieChartPainter(temp, colors, fallback, popped, selected).paint(p, QSizeF(size));
  return image;
}

TEST(PieChartTest, SectorsRunClockwiseFromTwelveInTheirColours) {
  const std::vector<QColor> palette = {Qt::red, Qt::green, Qt::blue, Qt::cyan, Qt::magenta,
                                       Qt::yellow, Qt::black, Qt::gray, Qt::darkRed, Qt::darkGreen};
  const QImage image = paintPie(ratios({50, 30, 20}), palette);
  const QPointF c(75, 75);
  auto at = [&](double deg) { const QPointF p = polar(c, deg, 40); return image.pixelColor(p.toPoint()); };
  EXPECT_EQ(at(10), QColor(Qt::red));
  EXPECT_EQ(at(170), QColor(Qt::red));
  EXPECT_EQ(at(190), QColor(Qt::green));
  EXPECT_EQ(at(280), QColor(Qt::green));
  EXPECT_EQ(at(295), QColor(Qt::blue));
  EXPECT_EQ(at(350), QColor(Qt::blue));

  // Own colours win; a slice without one takes the palette at its own index.
  std::vector<DataItem> own = ratios({25, 25, 25, 25});
  own[1].color = QColor(Qt::darkBlue);
  const QImage mixed = paintPie(own, {Qt::red, Qt::green, Qt::blue});
  auto mixedAt = [&](double deg) { const QPointF p = polar(c, deg, 40); return mixed.pixelColor(p.toPoint()); };
  EXPECT_EQ(mixedAt(135), QColor(Qt::darkBlue));
  EXPECT_EQ(mixedAt(315), QColor(Qt::red));

  // An empty palette: the theme's colours stand in, no crash.
  const QImage bare = paintPie(ratios({50, 50}), {});
  const auto& fallback = theme::Styles::build(*theme::lightColor()).pieChart.fallbackColors;
  EXPECT_EQ(bare.pixelColor(polar(c, 90, 40).toPoint()), fallback[0]);
  EXPECT_EQ(bare.pixelColor(polar(c, 270, 40).toPoint()), fallback[1]);

  // Negatives whose rest sums to zero draw nothing.
  const QImage none = paintPie({{.name = "a", .value = -1}, {.name = "b", .value = 0}}, palette);
  EXPECT_EQ(none.pixelColor(75, 60), QColor(Qt::white));

  // The selected sector on the larger circle: 5 beyond the rim.
  const QImage popped = paintPie(ratios({50, 30, 20}), palette, {150, 150}, 1, 160);
  EXPECT_EQ(popped.pixelColor(polar(c, 200, 78).toPoint()), QColor(Qt::green));
  EXPECT_EQ(popped.pixelColor(polar(c, 45, 78).toPoint()), QColor(Qt::white));
}

class PieChartWidgetTest : public testing::Test {
protected:
  clock::FakeClock time;
  clock::ScopedDefaultClock useTime{time};
  QWidget window;
  PieChart* pie = nullptr;
  std::vector<int> pressed;
  std::vector<int> released;

  void make(std::vector<DataItem> data, int width = 150) {
    auto* column = new QVBoxLayout(&window);
    column->setContentsMargins(0, 0, 0, 0);
    pie = new PieChart(std::move(data), {.colors = {Qt::red, Qt::green, Qt::blue},
                                         .onShapePressed = [this](int i) { pressed.push_back(i); },
                                         .onShapePressedReleased = [this](int i) { released.push_back(i); }});
    column->addWidget(pie);
    column->addStretch();
    window.resize(width, 300);
    window.show();
    QCoreApplication::processEvents();
  }
  void run(std::chrono::milliseconds span) {
    frame::FrameClock& frames = frame::FrameClock::of(&window);
    for (auto t = 0ms; t < span; t += frames.interval()) time.advance(frames.interval());
  }
  void send(QEvent::Type type, QPointF at) {
    QMouseEvent event(type, at, pie->mapToGlobal(at), Qt::LeftButton,
                      type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(pie, &event);
  }
};

TEST_F(PieChartWidgetTest, APressPopsTheSectorOutLinearlyAndTellsTheOwner) {
  make(ratios({50, 30, 20}));
  ASSERT_EQ(pie->width(), 150);
  const QPointF at = polar({75, 75}, 45, 40);
  send(QEvent::MouseButtonPress, at);
  EXPECT_EQ(pie->selectedIndex(), 0);
  EXPECT_EQ(pressed, std::vector<int>{0});
  run(100ms);
  EXPECT_NEAR(pie->poppedDiameter(), 155, 1.0);
  run(150ms);
  EXPECT_DOUBLE_EQ(pie->poppedDiameter(), 160);

  send(QEvent::MouseButtonRelease, at);
  EXPECT_EQ(released, std::vector<int>{0});
  run(250ms);
  EXPECT_DOUBLE_EQ(pie->poppedDiameter(), 150);
  // The selection stays after the release.
  EXPECT_EQ(pie->selectedIndex(), 0);

  // Outside the circle: nothing changes, but the release still reports.
  send(QEvent::MouseButtonPress, QPointF(149, 2));
  EXPECT_EQ(pressed.size(), 1u);
  send(QEvent::MouseButtonRelease, QPointF(149, 2));
  EXPECT_EQ(released, (std::vector<int>{0, 0}));

  // The owner pops a sector itself: no callback.
  pie->startAnimation(2);
  run(250ms);
  EXPECT_EQ(pie->selectedIndex(), 2);
  EXPECT_DOUBLE_EQ(pie->poppedDiameter(), 160);
  EXPECT_EQ(pressed.size(), 1u);
  pie->stopAnimation();
  run(250ms);
  EXPECT_DOUBLE_EQ(pie->popValue(), 0);

  // A press cancelled by the pie going away ends like a release.
  send(QEvent::MouseButtonPress, at);
  EXPECT_EQ(pressed, (std::vector<int>{0, 0}));
  window.hide();
  EXPECT_EQ(released, (std::vector<int>{0, 0, 0}));
}

TEST_F(PieChartWidgetTest, ANarrowPiePopsOutFromItsOwnDiameter) {
  make(ratios({50, 50}), 100);
  ASSERT_EQ(pie->width(), 100);
  EXPECT_DOUBLE_EQ(pie->poppedDiameter(), 100);
  pie->startAnimation(0);
  run(250ms);
  EXPECT_DOUBLE_EQ(pie->poppedDiameter(), 110);
  // A press at the centre selects nothing.
  send(QEvent::MouseButtonPress, QPointF(50, 75));
  EXPECT_TRUE(pressed.empty());
  send(QEvent::MouseButtonRelease, QPointF(50, 75));
}

TEST_F(PieChartWidgetTest, WithoutAPaletteSlicesTakeTheThemesChartColoursInEachTheme) {
  auto* column = new QVBoxLayout(&window);
  pie = new PieChart(ratios({50, 50}));
  column->setContentsMargins(0, 0, 0, 0);
  column->addWidget(pie);
  window.resize(150, 150);
  window.show();
  QCoreApplication::processEvents();
  theme::AppTheme& appTheme = theme::AppTheme::of(pie);
  for (const theme::ThemeType* type : {&theme::pcLightTheme(), &theme::pcDarkTheme()}) {
    appTheme.setThemeType(*type);
    const auto& fallback = appTheme.styles().pieChart.fallbackColors;
    const QImage image = pie->grab().toImage();
    EXPECT_EQ(image.pixelColor(polar({75, 75}, 90, 40).toPoint()), fallback[0]) << type->name().toStdString();
    EXPECT_EQ(image.pixelColor(polar({75, 75}, 270, 40).toPoint()), fallback[1]) << type->name().toStdString();
  }
  appTheme.setThemeType(theme::pcLightTheme());
}

}  // namespace
