#include "app/widgets/indicator/qorv_refresh_indicator.h"
#include "app/widgets/refresh/load_more_container.h"
#include "app/widgets/refresh/smart_refresh_header.h"
#include "app/widgets/refresh/smart_refresher.h"
#include "app/widgets/widget_events.h"

#include "app_theme/icon_glyph.h"
#include "clock/fake_clock.h"
#include "support/test_support.h"

#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>
#include <gtest/gtest.h>

namespace qorvi::ui {
namespace {

using std::chrono::milliseconds;

// A 200 × 200 scroll area over a 200 × 1000 page (maximum offset 800).
QScrollArea* scrollArea(QSize page = {200, 1000}) {
  auto* area = new QScrollArea;
  area->setFrameShape(QFrame::NoFrame);
  auto* content = new QWidget;
  content->resize(page);
  area->setWidget(content);
  area->resize(200, 200);
  return area;
}

void wheel(QWidget* target, int dy) {
  QWheelEvent e(QPointF(10, 10), target->mapToGlobal(QPointF(10, 10)), QPoint(), QPoint(0, dy), Qt::NoButton,
                Qt::NoModifier, Qt::NoScrollPhase, false);
  QCoreApplication::sendEvent(target, &e);
}

class LoadMoreTest : public testing::Test {
protected:
  clock::FakeClock time;
  int calls = 0;
};

TEST_F(LoadMoreTest, RequestsNearTheEndWhileMovingForwardThrottledTo500Ms) {
  auto* area = scrollArea();
  LoadMoreContainer container(area, Qt::Vertical, [this] { ++calls; }, time);
  container.resize(200, 200);
  container.show();
  QScrollBar* bar = area->verticalScrollBar();
  ASSERT_EQ(bar->maximum(), 800);

  bar->setValue(700);  // 100 px from the end
  EXPECT_EQ(calls, 0);
  bar->setValue(751);  // 49 px
  EXPECT_EQ(calls, 1);
  time.advance(milliseconds(200));
  bar->setValue(760);  // within 500 ms: dropped
  EXPECT_EQ(calls, 1);
  time.advance(milliseconds(300));
  wheel(area->viewport(), -120);  // by the wheel, 500 ms after the first
  EXPECT_GT(bar->value(), 760);
  EXPECT_EQ(calls, 2);

  time.advance(milliseconds(600));
  bar->setValue(780);  // scrolling up near the end: never
  bar->setValue(770);
  EXPECT_EQ(calls, 2);
}

TEST_F(LoadMoreTest, HorizontalContainerIgnoresAVerticalScrollView) {
  auto* area = scrollArea();
  LoadMoreContainer container(area, Qt::Horizontal, [this] { ++calls; }, time);
  container.show();
  area->verticalScrollBar()->setValue(790);
  EXPECT_EQ(calls, 0);

  auto* wide = scrollArea({1000, 100});
  LoadMoreContainer sideways(wide, Qt::Horizontal, [this] { ++calls; }, time);
  sideways.resize(200, 200);
  sideways.show();
  wide->horizontalScrollBar()->setValue(wide->horizontalScrollBar()->maximum() - 10);
  EXPECT_EQ(calls, 1);
}

TEST(SmartRefreshCommonHeader, ShowsGlyphAndTextPerStatus) {
  struct Case {
    RefreshStatus status;
    char32_t glyph;
    const char* text;
  };
  const std::vector<Case> cases{
      {RefreshStatus::refreshing, 0, "正在刷新"},       {RefreshStatus::completed, 0xE6EA, "刷新完成"},
      {RefreshStatus::canRefresh, 0xE6EC, "松开刷新"}, {RefreshStatus::failed, 0xE6E9, "刷新失败"},
      {RefreshStatus::idle, 0xE6EB, "下拉刷新"},
  };
  QWidget window;
  auto* header = new SmartRefreshCommonHeader(&window);
  header->resize(300, 40);
  window.show();
  EXPECT_EQ(header->height(), 40);
  for (const Case& c : cases) {
    header->setStatus(c.status);
    EXPECT_EQ(header->glyph(), c.glyph);
    EXPECT_EQ(header->text(), QString::fromUtf8(c.text));
    EXPECT_EQ(header->spinner()->isVisible(), c.status == RefreshStatus::refreshing);
  }
}

class RefresherTest : public testing::Test {
protected:
  clock::FakeClock time;
  int refreshes = 0;
  int loads = 0;
};

TEST_F(RefresherTest, PullPastTheHeaderAndReleaseRefreshesThenHoldsTheResult) {
  QWidget window;
  auto* header = new SmartRefreshCommonHeader;
  auto* area = scrollArea();
  auto* refresher = new SmartRefresher(area, header, [this] { ++refreshes; }, time, &window);
  refresher->resize(200, 300);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

  // A drag from the top of the content: 30 px is not enough, 45 px is.
  test::sendPress(area->viewport(), {50, 10});
  test::sendMouse(area->viewport(), QEvent::MouseMove, {50, 40}, Qt::NoButton, Qt::LeftButton);
  EXPECT_EQ(refresher->status(), RefreshStatus::idle);
  EXPECT_EQ(header->y() + header->height(), area->y());  // follows the content
  test::sendMouse(area->viewport(), QEvent::MouseMove, {50, 55}, Qt::NoButton, Qt::LeftButton);
  EXPECT_EQ(header->status(), RefreshStatus::canRefresh);
  test::sendRelease(area->viewport(), {50, 55});
  EXPECT_EQ(refreshes, 1);
  EXPECT_EQ(header->status(), RefreshStatus::refreshing);
  EXPECT_EQ(header->text(), "正在刷新");

  refresher->refreshFailed();
  EXPECT_EQ(header->status(), RefreshStatus::failed);
  EXPECT_EQ(header->glyph(), theme::glyph::failed);
  time.advance(milliseconds(599));
  EXPECT_EQ(header->status(), RefreshStatus::failed);
  time.advance(milliseconds(1));
  EXPECT_EQ(header->status(), RefreshStatus::idle);
  EXPECT_EQ(refresher->pullDistance(), 0);
}

TEST_F(RefresherTest, APullTurnedOffDoesNothingUntilTurnedOnAgain) {
  QWidget window;
  auto* header = new SmartRefreshCommonHeader;
  auto* area = scrollArea();
  auto* refresher = new SmartRefresher(area, header, [this] { ++refreshes; }, time, &window);
  refresher->resize(200, 300);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  const auto drag = [&] {
    test::sendPress(area->viewport(), {50, 10});
    test::sendMouse(area->viewport(), QEvent::MouseMove, {50, 70}, Qt::NoButton, Qt::LeftButton);
    test::sendRelease(area->viewport(), {50, 70});
  };
  refresher->setPullEnabled(false);
  drag();
  refresher->pull(100);
  refresher->release();
  EXPECT_EQ(refreshes, 0);
  EXPECT_EQ(refresher->status(), RefreshStatus::idle);
  EXPECT_EQ(refresher->pullDistance(), 0);
  refresher->setPullEnabled(true);
  drag();
  EXPECT_EQ(refreshes, 1);
}

TEST_F(RefresherTest, DrivesTheLandedHeaderAndFooter) {
  QWidget window;
  auto* header = new QORVHeader;
  auto* footer = new QORVFooter;
  auto* area = scrollArea();
  auto* refresher = new SmartRefresher(area, header, [this] { ++refreshes; }, time, &window);
  refresher->setFooter(footer, [this] { ++loads; });
  refresher->resize(200, 300);
  window.show();

  refresher->pull(70);
  EXPECT_EQ(header->status(), RefreshStatus::canRefresh);
  refresher->release();
  EXPECT_EQ(header->status(), RefreshStatus::refreshing);
  refresher->refreshCompleted();
  EXPECT_EQ(header->status(), RefreshStatus::completed);
  time.advance(QORVHeader::completedDuration());
  EXPECT_EQ(header->status(), RefreshStatus::idle);

  area->verticalScrollBar()->setValue(area->verticalScrollBar()->maximum());
  EXPECT_EQ(loads, 1);
  EXPECT_EQ(footer->status(), LoadStatus::loading);
  refresher->loadNoData();
  EXPECT_EQ(footer->status(), LoadStatus::noMore);
  EXPECT_EQ(footer->text(), "没有更多了");
}

}  // namespace
}  // namespace qorvi::ui
