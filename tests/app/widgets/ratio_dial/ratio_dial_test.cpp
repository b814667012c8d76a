#include "app/widgets/ratio_dial/ratio_panel_widget.h"

#include "app_theme/app_theme.h"
#include "app_theme/styles.h"
#include "clock/fake_clock.h"

#include <QImage>
#include <QtMath>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace qorvi::ui {
namespace {

using std::chrono::milliseconds;

class RatioDialTest : public testing::Test {
protected:
  clock::FakeClock time;
  clock::ScopedDefaultClock useTime{time};

  // Frames until the dial stops; the time that took.
  qint64 runToEnd(RadioPanelWidget& dial) {
    qint64 spent = 0;
    while (dial.isAnimating() && spent < 5000) {
      time.advance(milliseconds(16));
      spent += 16;
    }
    return spent;
  }

  // The alpha of the dial at angle `degrees` from straight up, on the arc's centre line.
  static int alphaAt(RadioPanelWidget& dial, qreal degrees) {
    const auto& style = theme::AppTheme::of(&dial).styles().ratioDial;
    const QImage image = dial.grab().toImage().convertToFormat(QImage::Format_ARGB32);
    const QSizeF size(dial.size());
    const qreal R = RatioPanelPaint(0, style, dial.font()).labelRadius(size);
    const qreal radius = R - style.tickInset - style.arcInset;
    const qreal theta = qDegreesToRadians(degrees);
    const QPointF at(size.width() / 2 + radius * std::sin(theta), size.height() - radius * std::cos(theta));
    return qAlpha(image.pixel(at.toPoint()));
  }
};

TEST_F(RatioDialTest, ZeroAndHalfDrawTheirArcsAndTexts) {
  RadioPanelWidget zero(0);
  zero.resize(304, 150);
  EXPECT_EQ(zero.percentText(), QStringLiteral("0.00%"));
  const int track = alphaAt(zero, -45);
  EXPECT_LT(track, 60);  // the faint track only
  EXPECT_EQ(alphaAt(zero, 45), track);

  RadioPanelWidget half(0.5);
  half.resize(304, 150);
  EXPECT_EQ(half.percentText(), QStringLiteral("50.00%"));
  // The arc ends straight up: drawn just left of it, only the track just right.
  EXPECT_GT(alphaAt(half, -8), 200);
  EXPECT_GT(alphaAt(half, -80), 200);
  EXPECT_EQ(alphaAt(half, 8), track);
}

TEST_F(RatioDialTest, AboveOneShowsItsTextAtCreationButAChangeStopsAtAFullArc) {
  RadioPanelWidget created(1.2);
  created.resize(304, 150);
  EXPECT_EQ(created.percentText(), QStringLiteral("120.00%"));
  EXPECT_LT(alphaAt(created, -45), 60);  // no value arc

  RadioPanelWidget changed(0.3);
  changed.resize(304, 150);
  changed.setValue(1.2);
  runToEnd(changed);
  EXPECT_EQ(changed.percentText(), QStringLiteral("100.00%"));
  EXPECT_GT(alphaAt(changed, 80), 200);  // the full arc
}

TEST_F(RatioDialTest, AChangeUpOrDownTakes800Ms) {
  RadioPanelWidget dial(0.3);
  dial.resize(304, 150);
  dial.setValue(0.8);
  const qint64 up = runToEnd(dial);
  EXPECT_GE(up, 800);
  EXPECT_LE(up, 800 + 48);
  EXPECT_DOUBLE_EQ(dial.shownValue(), 0.8);
  dial.setValue(0.3);
  const qint64 down = runToEnd(dial);
  EXPECT_GE(down, 800);
  EXPECT_LE(down, 800 + 48);
  EXPECT_DOUBLE_EQ(dial.shownValue(), 0.3);
  // The same value again runs nothing.
  dial.setValue(0.3);
  EXPECT_FALSE(dial.isAnimating());
}

TEST_F(RatioDialTest, ANonNumberShowsDashesWithoutAnArcOrAnAnimation) {
  for (double bad : {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                     -std::numeric_limits<double>::infinity()}) {
    RadioPanelWidget dial(0.5);
    dial.resize(304, 150);
    dial.setValue(0.6);
    time.advance(milliseconds(16));
    dial.setValue(bad);
    EXPECT_FALSE(dial.isAnimating());
    EXPECT_EQ(dial.percentText(), QStringLiteral("--"));
    EXPECT_LT(alphaAt(dial, -45), 60);
    // And back to a number from where the dial stood.
    dial.setValue(0.5);
    runToEnd(dial);
    EXPECT_EQ(dial.percentText(), QStringLiteral("50.00%"));
  }
  RadioPanelWidget created(std::numeric_limits<double>::quiet_NaN());
  created.resize(304, 150);
  EXPECT_EQ(created.percentText(), QStringLiteral("--"));
}

}  // namespace
}  // namespace qorvi::ui
