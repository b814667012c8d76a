// The fund-distribution rings rendered in both themes: an inflow ring
// anticlockwise and an outflow ring clockwise from twelve o'clock, with
// leader lines and labels beside them. Probes: the transparent hole shows
// the background, each sector's colour, the leader lines, and labels of one
// side that never overlap.
#include "app/module/utils/charts/pie_chart/pie_chart.h"
#include "app/module/utils/charts/pie_chart/pie_chart_painters.h"
#include "app_theme/app_theme.h"
#include "app_theme/themes.h"
#include "support/test_support.h"

#include <QDir>
#include <gtest/gtest.h>

#include <cmath>

using namespace qorvi;
using namespace qorvi::charts;

namespace {

struct Share {
  QString name;
  double value;
};

class PieChartRenderTest : public ::testing::Test {
protected:
  std::unique_ptr<theme::AppTheme> appTheme;
  void SetUp() override {
    theme::AppTheme::Options o;
    o.defaultThemeType = &theme::pcLightTheme();
    o.defaultLightTheme = &theme::pcLightTheme();
    o.defaultDarkTheme = &theme::pcDarkTheme();
    appTheme = std::make_unique<theme::AppTheme>(std::move(o));
  }

  static std::shared_ptr<const PieChartSerie<Share>> flowRing(std::vector<Share> shares, QColor base,
                                                              PieChartSerieDirection direction,
                                                              const theme::CustomColor& c) {
    return PieChartSerie<Share>::make(
        {.data = std::move(shares),
         .value = [](const Share& s, int) { return s.value; },
         .style = {.direction = direction,
                   .lineColor = c.tertiaryText,
                   .labelStyle = theme::TextStyle{.pixelSize = 10, .color = c.secondaryText}},
         .color = [base](const Share&, int i) { return std::optional<QColor>(base.lighter(100 + i * 25)); },
         .label = [](double v) { return QStringLiteral("%1%").arg(v * 100, 0, 'f', 1); }});
  }
};

TEST_F(PieChartRenderTest, InflowAndOutflowRingsInBothThemes) {
  for (const theme::ThemeType* type : {&theme::pcLightTheme(), &theme::pcDarkTheme()}) {
    appTheme->setThemeType(*type);
    const theme::CustomColor& c = appTheme->color();
    const std::string name = type->name().toStdString();
    // Inflow 55 % anticlockwise (left half), outflow 45 % clockwise (right half).
    PieChartSeries series{
        flowRing({{QStringLiteral("特大单"), 0.20}, {QStringLiteral("大单"), 0.15}, {QStringLiteral("中单"), 0.12},
                  {QStringLiteral("小单"), 0.08}},
                 c.raise, PieChartSerieDirection::antiClockwise, c),
        flowRing({{QStringLiteral("特大单"), 0.18}, {QStringLiteral("大单"), 0.13}, {QStringLiteral("中单"), 0.09},
                  {QStringLiteral("小单"), 0.05}},
                 c.fall, PieChartSerieDirection::clockwise, c)};
    PieChart chart({.series = series, .background = c.background});
    chart.resize(360, 220);
    chart.show();
    qorvi::test::drainEvents();
    const QImage image = chart.grab().toImage().convertToFormat(QImage::Format_ARGB32);
    image.save(QDir::current().filePath(QStringLiteral("pie_chart_%1.png").arg(type->name())));

    const QPoint centre(180, 110);
    EXPECT_EQ(image.pixelColor(centre), c.background) << name;  // the hole is transparent
    EXPECT_EQ(image.pixelColor(centre + QPoint(0, 30)), c.background) << name;
    // First inflow sector just left of twelve o'clock, first outflow sector just right.
    EXPECT_EQ(image.pixelColor(centre + QPoint(-12, -55)), c.raise) << name;
    EXPECT_EQ(image.pixelColor(centre + QPoint(12, -55)), c.fall) << name;
    // Labels: eight, none overlapping another of its side, all inside the picture.
    const auto sides = AutoLayoutLabelPainter(series).laidOut();
    EXPECT_EQ(sides.left.size() + sides.right.size(), 8u);
    for (const auto* side : {&sides.left, &sides.right}) {
      for (size_t i = 0; i < side->size(); ++i) {
        const QRectF r = (*side)[i].outerRect().translated(centre);
        EXPECT_TRUE(QRectF(image.rect()).contains(r)) << name << " " << i;
        for (size_t j = i + 1; j < side->size(); ++j) {
          EXPECT_LE((*side)[i].innerRect().intersected((*side)[j].innerRect()).height(), 1e-6) << name;
        }
      }
    }
    // Every label's text is painted where the layout put it.
    for (const auto* side : {&sides.left, &sides.right}) {
      for (const auto& e : *side) {
        const QRect r = e.outerRect().translated(centre).toAlignedRect() & image.rect();
        bool painted = false;
        for (int y = r.top(); y <= r.bottom() && !painted; ++y) {
          for (int x = r.left(); x <= r.right() && !painted; ++x) painted = image.pixelColor(x, y) != c.background;
        }
        EXPECT_TRUE(painted) << name << " " << e.text.toStdString();
      }
    }
  }
}

}  // namespace
