#include "app/widgets/mouse/mouse_detector.h"
#include "app/widgets/mouse/mouse_detector_scroll_bar.h"
#include "app/widgets/widget_events.h"

#include "clock/fake_clock.h"

#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QWheelEvent>
#include <gtest/gtest.h>

namespace qorvi::ui {
namespace {

using core::MouseScrollDirection;
using std::chrono::milliseconds;

struct Scroll {
  QPointF delta;
  MouseScrollDirection direction;
};

class MouseDetectorTest : public testing::Test {
protected:
  std::vector<Scroll> scrolls;
  QStringList log;
  MouseDetector detector{new QLabel(QStringLiteral("chart")),
                         {.onScroll = [this](QPointF d, MouseScrollDirection dir) { scrolls.push_back({d, dir}); },
                          .onDoubleTap = [this] { log << "double"; },
                          .onHover = [this](QPointF p) { log << QStringLiteral("hover %1").arg(p.x()); },
                          .onExit = [this](QPointF) { log << "exit"; },
                          .onEnter = [this](QPointF p) { log << QStringLiteral("enter %1").arg(p.x()); }}};
};

TEST_F(MouseDetectorTest, EqualDeltasLockTheHorizontalAxis) {
  detector.handleScroll({3, 3});
  ASSERT_EQ(scrolls.size(), 1u);
  EXPECT_EQ(scrolls[0].direction, MouseScrollDirection::hor);
}

TEST_F(MouseDetectorTest, AGestureKeepsItsAxisUntilAZeroDeltaOrARelease) {
  detector.handleScroll({5, 1});
  detector.handleScroll({0, 9});
  detector.handleScroll({1, 12});
  EXPECT_EQ(scrolls[1].direction, MouseScrollDirection::hor);
  EXPECT_EQ(scrolls[2].direction, MouseScrollDirection::hor);
  detector.handleScroll({0, 0});  // the gesture ends; the end still reports its axis
  EXPECT_EQ(scrolls[3].direction, MouseScrollDirection::hor);
  EXPECT_FALSE(detector.lockedDirection());
  detector.handleScroll({0, 4});
  EXPECT_EQ(scrolls[4].direction, MouseScrollDirection::vertical);
  test::sendRelease(&detector);
  EXPECT_FALSE(detector.lockedDirection());
}

TEST_F(MouseDetectorTest, WheelEventsBecomeScrollDeltasTowardsTheEnd) {
  detector.resize(100, 100);
  // One notch away from the user: the content moves back, the delta is negative.
  QWheelEvent wheel(QPointF(5, 5), QPointF(5, 5), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                    Qt::NoScrollPhase, false);
  QCoreApplication::sendEvent(&detector, &wheel);
  ASSERT_EQ(scrolls.size(), 1u);
  EXPECT_EQ(scrolls[0].delta, QPointF(0, -MouseDetector::kWheelStep));
  EXPECT_EQ(scrolls[0].direction, MouseScrollDirection::vertical);
  QWheelEvent pixels(QPointF(5, 5), QPointF(5, 5), QPoint(7, 0), QPoint(0, 0), Qt::NoButton, Qt::NoModifier,
                     Qt::ScrollUpdate, false);
  QCoreApplication::sendEvent(&detector, &pixels);
  EXPECT_EQ(scrolls[1].delta, QPointF(-7, 0));
}

TEST_F(MouseDetectorTest, PointerCallbacksGetLocalPositions) {
  detector.resize(100, 100);
  test::sendEnter(&detector, {4, 4});
  test::sendMouse(&detector, QEvent::MouseMove, {9, 9}, Qt::NoButton, Qt::NoButton);
  test::sendMouse(&detector, QEvent::MouseButtonDblClick, {9, 9}, Qt::LeftButton, Qt::LeftButton);
  test::sendLeave(&detector);
  EXPECT_EQ(log, (QStringList{"enter 4", "hover 9", "double", "exit"}));
}

TEST(MouseDetector, HoverReachesItOverItsContent) {
  QWidget window;
  QStringList log;
  auto* content = new QLabel(QStringLiteral("chart"));
  auto* detector = new MouseDetector(content, {.onHover = [&](QPointF p) { log << QString::number(p.x()); }}, &window);
  detector->resize(100, 100);
  window.resize(100, 100);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  // Delivered to the content, as the toolkit does for a pointer over it; what
  // the content leaves travels up to its parents.
  test::sendMouse(content, QEvent::MouseMove, {30, 40}, Qt::NoButton, Qt::NoButton);
  ASSERT_FALSE(log.isEmpty());
  EXPECT_EQ(log.last(), QStringLiteral("30"));
}

TEST(MouseDetectorScrollBar, ThumbShowsUnderThePointerAndBrieflyWhileScrolling) {
  clock::FakeClock time;
  QWidget window;
  auto* area = new QScrollArea;
  auto* content = new QWidget;
  content->setFixedSize(200, 2000);
  area->setWidget(content);
  auto* bar = new MouseDetectorScrollBar(area, &window, time);
  bar->resize(200, 400);
  window.resize(200, 400);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

  EXPECT_EQ(area->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
  test::sendLeave(bar);  // the pointer may start over the new window
  EXPECT_FALSE(bar->isThumbVisible());
  test::sendEnter(bar);
  EXPECT_TRUE(bar->isThumbVisible());
  EXPECT_EQ(bar->thumbRect().width(), 4);
  EXPECT_EQ(bar->thumbRect().right(), bar->width() - 1);
  test::sendLeave(bar);
  EXPECT_FALSE(bar->isThumbVisible());

  area->verticalScrollBar()->setValue(area->verticalScrollBar()->maximum());
  EXPECT_TRUE(bar->isThumbVisible());
  EXPECT_EQ(bar->thumbRect().bottom(), bar->height() - 1);  // the thumb follows the value
  time.advance(milliseconds(599));
  EXPECT_TRUE(bar->isThumbVisible());
  time.advance(milliseconds(1));
  EXPECT_FALSE(bar->isThumbVisible());
}

// An area that moves its viewport's pixels has the thumb on its viewport:
// nothing lies over the viewport, the thumb keeps its place and follows the
// value; replacing the area takes the thumb along and the bar goes on.
TEST(MouseDetectorScrollBar, TheThumbLiesOnTheViewportOfAnAreaThatAsksForIt) {
  clock::FakeClock time;
  QWidget window;
  auto* area = new QScrollArea;
  area->setProperty(MouseDetectorScrollBar::kThumbOnViewport, true);
  area->setFrameShape(QFrame::NoFrame);
  area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  auto* content = new QWidget;
  content->setFixedSize(200, 2000);
  area->setWidget(content);
  auto* bar = new MouseDetectorScrollBar(area, &window, time);
  bar->resize(200, 400);
  window.resize(200, 400);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

  test::sendEnter(bar);
  ASSERT_TRUE(bar->isThumbVisible());
  for (QWidget* w : bar->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) EXPECT_EQ(w, area);
  EXPECT_EQ(bar->thumbRect().width(), 4);
  EXPECT_EQ(bar->thumbRect().right(), bar->width() - 1);
  area->verticalScrollBar()->setValue(area->verticalScrollBar()->maximum());
  EXPECT_EQ(bar->thumbRect().bottom(), bar->height() - 1);

  bar->setChild(new QLabel(QStringLiteral("replaced")));
  test::sendLeave(bar);
  test::sendEnter(bar);
  EXPECT_FALSE(bar->isThumbVisible());
}

}  // namespace
}  // namespace qorvi::ui
