#include "app/widgets/switch/qorv_cupertino_switch.h"
#include "app/widgets/switch/qorv_switch.h"
#include "app/widgets/switch/segment_control.h"
#include "app/widgets/widget_events.h"

#include "app_theme/app_theme.h"
#include "app_theme/themes.h"
#include "clock/fake_clock.h"
#include "frame/frame_clock.h"

#include <QImage>
#include <gtest/gtest.h>

namespace qorvi::ui {
namespace {

using std::chrono::milliseconds;

class SwitchTest : public testing::Test {
protected:
  clock::FakeClock time;
  clock::ScopedDefaultClock useTime{time};

  // Frame by frame, so the controllers see every tick.
  void run(int ms) {
    for (int t = 0; t < ms; t += 16) time.advance(milliseconds(16));
  }
  // The pointer down at `from` and moved by `dx` in steps of one unit, then up.
  static void drag(QWidget* w, QPointF from, qreal dx) {
    test::sendPress(w, from);
    const qreal step = dx > 0 ? 1 : -1;
    for (qreal moved = step; std::abs(moved) <= std::abs(dx); moved += step) {
      test::sendMouse(w, QEvent::MouseMove, from + QPointF(moved, 0), Qt::NoButton, Qt::LeftButton);
    }
  }
  static void release(QWidget* w, QPointF at) { test::sendRelease(w, at); }
};

TEST_F(SwitchTest, ATapAsksOnceAndTheThumbMovesOnlyWhenTheOwnerAnswersEased) {
  std::vector<bool> asked;
  QorvCupertinoSwitch sw({.value = false, .onChanged = [&](bool v) { asked.push_back(v); }});
  sw.resize(sw.sizeHint());
  EXPECT_EQ(sw.sizeHint(), QSize(59, 39));
  test::sendClick(&sw, QPointF(20, 20));
  EXPECT_EQ(asked, std::vector<bool>{true});
  run(400);
  EXPECT_EQ(sw.position(), 0.0);  // the owner has not answered

  sw.setValue(true);
  run(100);
  const double half = sw.position();
  EXPECT_GT(half, 0.55);  // eased: well past the linear half
  EXPECT_LT(half, 1.0);
  run(150);
  EXPECT_EQ(sw.position(), 1.0);
  EXPECT_FALSE(sw.isSettling());
  EXPECT_EQ(asked.size(), 1u);
}

TEST_F(SwitchTest, ADragPastHalfWayTurnsOnAndOneShortOfItSlidesBackLinearly) {
  std::vector<bool> asked;
  QorvCupertinoSwitch sw({.value = false, .onChanged = [&](bool v) { asked.push_back(v); }});
  sw.resize(sw.sizeHint());
  drag(&sw, QPointF(15, 20), 10);
  EXPECT_DOUBLE_EQ(sw.position(), 0.5);
  release(&sw, QPointF(25, 20));
  EXPECT_EQ(asked, std::vector<bool>{true});
  sw.setValue(true);
  run(250);
  EXPECT_EQ(sw.position(), 1.0);

  asked.clear();
  QorvCupertinoSwitch off({.value = false, .onChanged = [&](bool v) { asked.push_back(v); }});
  off.resize(off.sizeHint());
  drag(&off, QPointF(15, 20), 8);
  EXPECT_DOUBLE_EQ(off.position(), 0.4);
  release(&off, QPointF(23, 20));
  EXPECT_TRUE(asked.empty());
  // Back to 0 in a straight line: 0.4 of the 200 ms run, a steady pace.
  run(50);
  const double early = off.position();
  EXPECT_LT(early, 0.4);
  EXPECT_GT(early, 0.0);
  run(100);
  EXPECT_EQ(off.position(), 0.0);
  EXPECT_FALSE(off.isSettling());
}

TEST_F(SwitchTest, RightToLeftADragToTheLeftTurnsItOn) {
  std::vector<bool> asked;
  QorvCupertinoSwitch sw({.value = false, .onChanged = [&](bool v) { asked.push_back(v); }});
  sw.setLayoutDirection(Qt::RightToLeft);
  sw.resize(sw.sizeHint());
  // Off sits at the right end in a right-to-left context.
  EXPECT_GT(sw.thumbRect().center().x(), sw.trackRect().center().x());
  drag(&sw, QPointF(40, 20), -10);
  release(&sw, QPointF(30, 20));
  EXPECT_EQ(asked, std::vector<bool>{true});
}

TEST_F(SwitchTest, ThePressStretchesTheThumbTowardsTheMiddle) {
  QorvCupertinoSwitch sw({.value = false});
  sw.resize(sw.sizeHint());
  EXPECT_DOUBLE_EQ(sw.thumbRect().width(), 28);
  test::sendPress(&sw, QPointF(20, 20));
  run(400);
  EXPECT_DOUBLE_EQ(sw.thumbRect().width(), 35);
  EXPECT_DOUBLE_EQ(sw.thumbRect().left(), 4 + 15.5 - 14);
}

TEST_F(SwitchTest, TrackPixelsTakeTheThemeColoursInBothThemes) {
  theme::AppTheme::Options o;
  o.defaultThemeType = &theme::pcLightTheme();
  o.defaultLightTheme = &theme::pcLightTheme();
  o.defaultDarkTheme = &theme::pcDarkTheme();
  o.applyToApplication = false;
  theme::AppTheme appTheme(std::move(o));
  for (const theme::ThemeType* type : {&theme::pcLightTheme(), &theme::pcDarkTheme()}) {
    appTheme.setThemeType(*type);
    QCoreApplication::processEvents();
    const theme::CustomColor& palette = appTheme.color();
    QORVSwitch off(false, [](bool) {});
    QORVSwitch on(true, [](bool) {});
    for (QORVSwitch* sw : {&off, &on}) {
      sw->resize(sw->sizeHint());
      EXPECT_EQ(sw->height(), 31);
    }
    // Probe the track at the end the thumb is not on.
    const QImage offShot = off.grab().toImage();
    const QImage onShot = on.grab().toImage();
    EXPECT_EQ(offShot.pixelColor(off.width() - 5, 15).rgb(), palette.extra17.rgb()) << type->name().toStdString();
    EXPECT_EQ(onShot.pixelColor(5, 15).rgb(), palette.secondary.rgb()) << type->name().toStdString();
    // The thumb is white.
    EXPECT_EQ(offShot.pixelColor(12, 15).rgb(), QColor(Qt::white).rgb());
  }
}

TEST(SegmentControl, WithoutTitlesItIsAnEmptyPillAndARetapReportsAgain) {
  SegmentControl empty({});
  empty.resize(120, 20);
  EXPECT_EQ(empty.segmentAt(QPointF(10, 10)), -1);
  test::sendClick(&empty, QPointF(10, 10));
  EXPECT_FALSE(empty.grab().isNull());

  std::vector<int> reported;
  SegmentControl tabs({.titles = {QStringLiteral("逐笔明细"), QStringLiteral("买卖盘")},
                       .onChanged = [&](int i) { reported.push_back(i); },
                       .fontSize = 9});
  tabs.resize(200, 20);
  EXPECT_EQ(tabs.selectedIndex(), 0);
  test::sendClick(&tabs, QPointF(150, 10));
  test::sendClick(&tabs, QPointF(150, 10));
  test::sendClick(&tabs, QPointF(20, 10));
  EXPECT_EQ(reported, (std::vector<int>{1, 1, 0}));
  EXPECT_EQ(tabs.titleFont(true).weight(), QFont::Medium);
  EXPECT_EQ(tabs.titleFont(false).pixelSize(), 9);
  // Other titles keep the selection.
  test::sendClick(&tabs, QPointF(150, 10));
  tabs.setTitles({QStringLiteral("A"), QStringLiteral("B")});
  EXPECT_EQ(tabs.selectedIndex(), 1);
}

}  // namespace
}  // namespace qorvi::ui
