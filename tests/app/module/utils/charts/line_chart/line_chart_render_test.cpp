// The line chart rendered in both themes with five fund-flow-like series over
// 331 trading minutes: plot background, every series' colour, the cross-hair
// and the time box at the pointer, by pixel probes.
#include "app/module/utils/charts/line_chart/line_chart.h"
#include "app/module/utils/charts/line_chart/line_chart_look.h"
#include "app_theme/app_theme.h"
#include "app_theme/themes.h"
#include "support/test_support.h"

#include <QApplication>
#include <QDir>
#include <QMouseEvent>
#include <QPaintEvent>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

using namespace qorvi;
using namespace qorvi::charts;

namespace {

struct Flow {
  int minute;
  double value;
};

std::vector<Flow> flows(int seed, int minutes = 331) {
  std::vector<Flow> out;
  double v = 0;
  for (int i = 0; i < minutes; ++i) {
    v += std::sin(i * 0.05 + seed) * (seed + 1) * 1.5e5;
    out.push_back({i, v});
  }
  return out;
}

class LineChartRenderTest : public ::testing::Test {
protected:
  std::unique_ptr<theme::AppTheme> appTheme;

  void SetUp() override {
    theme::AppTheme::Options o;
    o.defaultThemeType = &theme::pcLightTheme();
    o.defaultLightTheme = &theme::pcLightTheme();
    o.defaultDarkTheme = &theme::pcDarkTheme();
    appTheme = std::make_unique<theme::AppTheme>(std::move(o));
  }

  static std::vector<QColor> colors(const theme::CustomColor& c) {
    return {c.raise, c.fall, c.systemBlue, c.gold, c.purple};
  }

  static LineChartParams params(const theme::CustomColor& c, int minutes = 331,
                                std::function<void(std::vector<Flow>&)> edit = {}) {
    const LineChartLook look = lineChartLook(c);
    LineChartParams p;
    p.style = look.style;
    p.grid = look.grid;
    p.xAxis = {.min = 0, .max = 330, .splitCount = 2, .style = look.xAxis};
    p.xAxis.labelFormatter = [](double v) {
      static const QString times[] = {QStringLiteral("09:30"), QStringLiteral("12:00/13:00"), QStringLiteral("16:00")};
      return times[std::clamp(int(std::lround(v / 165)), 0, 2)];
    };
    p.yAxis = {.splitCount = 2, .style = look.yAxis};
    p.yAxis.rangeAdjuster = [](const Range& r) { return Range::highestBit(Range::centeralScale(r)); };
    p.padding = QMarginsF(0, 8, 0, 24);
    for (int s = 0; s < 5; ++s) {
      p.series.push_back(LineChartSerie<Flow>::make({.style = {.line = {colors(c)[size_t(s)], 1.5}},
                                                     .data = [&] {
                                                       std::vector<Flow> f = flows(s, minutes);
                                                       if (edit) edit(f);
                                                       return f;
                                                     }(),
                                                     .xValue = [](const Flow& f, int) { return double(f.minute); },
                                                     .yValue = [](const Flow& f, int) { return f.value; },
                                                     .onSelected = [](const Flow&) {}}));
    }
    p.attachments.push_back({.style = look.attachment,
                             .position = {AttachmentAlignment::bottom},
                             .builder = [](QPointF at) {
                               return std::optional<QString>(QString::number(int(at.x())));
                             }});
    return p;
  }
};

bool hasColour(const QImage& image, QRect area, QColor color, int tolerance = 0) {
  for (int y = area.top(); y <= area.bottom(); ++y) {
    for (int x = area.left(); x <= area.right(); ++x) {
      const QColor c = image.pixelColor(x, y);
      if (std::abs(c.red() - color.red()) <= tolerance && std::abs(c.green() - color.green()) <= tolerance &&
          std::abs(c.blue() - color.blue()) <= tolerance) {
        return true;
      }
    }
  }
  return false;
}

TEST_F(LineChartRenderTest, FiveSeriesCrossHairAndTimeBoxInBothThemes) {
  for (const theme::ThemeType* type : {&theme::pcLightTheme(), &theme::pcDarkTheme()}) {
    appTheme->setThemeType(*type);
    const theme::CustomColor& palette = appTheme->color();
    LineChart chart(params(palette));
    chart.resize(600, 240);
    chart.show();
    qorvi::test::drainEvents();
    const QImage still = chart.grab().toImage().convertToFormat(QImage::Format_ARGB32);
    still.save(QDir::current().filePath(QStringLiteral("line_chart_%1.png").arg(type->name())));
    const std::string name = type->name().toStdString();
    // Plot background in a corner band away from the lines.
    EXPECT_TRUE(hasColour(still, QRect(2, 10, 4, 4), palette.contentBackground)) << name;
    for (const QColor& c : colors(palette)) EXPECT_TRUE(hasColour(still, still.rect(), c, 2)) << name;
    // Nothing of the cross-hair before a press.
    EXPECT_FALSE(hasColour(still, still.rect(), QColor::fromRgbF(0.4f, 0.4f, 0.4f))) << name;

    QMouseEvent press(QEvent::MouseButtonPress, QPointF(300, 100), chart.mapToGlobal(QPointF(300, 100)),
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&chart, &press);
    qorvi::test::drainEvents();
    const QImage pressed = chart.grab().toImage().convertToFormat(QImage::Format_ARGB32);
    pressed.save(QDir::current().filePath(QStringLiteral("line_chart_%1_pressed.png").arg(type->name())));
    ASSERT_TRUE(chart.crossHair()) << name;
    const QPoint at = chart.crossHair()->toPoint();
    EXPECT_NEAR(at.x(), 300, 1) << name;
    // The time box sits on the plot's bottom edge under the cross-hair.
    EXPECT_TRUE(hasColour(pressed, QRect(at.x() - 6, 240 - 24 - 12, 12, 12), QColor::fromRgbF(0.4f, 0.4f, 0.4f)))
        << name;
    // The vertical line shows well above the box: that column changed, one far from it did not.
    bool changed = false;
    for (int x = at.x() - 1; x <= at.x() + 1; ++x) changed = changed || pressed.pixel(x, 12) != still.pixel(x, 12);
    EXPECT_TRUE(changed) << name;
    EXPECT_EQ(pressed.pixel(at.x() + 100, 12), still.pixel(at.x() + 100, 12)) << name;
  }
}

// A push on the newest minute paints only right of the minute before: the
// picture is the one a whole paint of the same values makes. A value beyond
// the axis's range paints it all again.
// The rects of the paint events a widget gets.
class PaintRects final : public QObject {
public:
  explicit PaintRects(QWidget& widget) { widget.installEventFilter(this); }
  std::vector<QRect> rects;

protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) rects.push_back(static_cast<QPaintEvent*>(event)->rect());
    return false;
  }
};

TEST_F(LineChartRenderTest, ANewestMinuteChangePaintsWhatAWholePaintPaints) {
  const theme::CustomColor& c = appTheme->color();
  struct Case {
    const char* name;
    std::function<void(std::vector<Flow>&)> edit;
    bool partial;
  };
  const std::vector<Case> cases = {
      {"the newest minute moves", [](std::vector<Flow>& f) { f.back().value *= 0.97; }, true},
      {"a minute is added", [](std::vector<Flow>& f) { f.push_back({int(f.size()), f.back().value}); }, true},
      {"beyond the range", [](std::vector<Flow>& f) { f.back().value = 4e8; }, false},
  };
  for (const Case& k : cases) {
    LineChart live(params(c, 300));
    live.resize(420, 200);
    live.show();
    ASSERT_TRUE(test::waitUntil([&] { return live.isVisible(); }));
    test::drainEvents();
    const int wholes = live.fullLayerPaints();
    // The window repaints only the strip a change at the newest end marks.
    PaintRects painted(live);
    live.setParams(params(c, 300, k.edit), 299);
    ASSERT_TRUE(test::waitUntil([&] { return !painted.rects.empty(); })) << k.name;
    const QRect asked = painted.rects.front();
    if (k.partial) {
      EXPECT_GT(asked.left(), live.width() / 2) << k.name;
      EXPECT_EQ(asked.right(), live.width() - 1) << k.name;
      EXPECT_EQ(asked.height(), live.height()) << k.name;
    } else {
      EXPECT_EQ(asked, live.rect()) << k.name;
    }
    const QImage updated = live.grab().toImage();
    EXPECT_EQ(live.partialLayerPaints() > 0, k.partial) << k.name;
    EXPECT_EQ(live.fullLayerPaints() > wholes, !k.partial) << k.name;

    LineChart fresh(params(c, 300, k.edit));
    fresh.resize(420, 200);
    fresh.show();
    ASSERT_TRUE(test::waitUntil([&] { return fresh.isVisible(); }));
    const QImage whole = fresh.grab().toImage();
    ASSERT_EQ(updated.size(), whole.size()) << k.name;
    int differing = 0;
    for (int y = 0; y < whole.height(); ++y) {
      for (int x = 0; x < whole.width(); ++x) differing += updated.pixel(x, y) != whole.pixel(x, y) ? 1 : 0;
    }
    EXPECT_EQ(differing, 0) << k.name;
  }
}

}  // namespace
