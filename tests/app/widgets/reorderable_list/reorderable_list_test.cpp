#include "app/widgets/overlay/overlay_entry.h"
#include "app/widgets/overlay/overlay_host.h"
#include "app/widgets/reorderable_list/qorv_sliver_reorderable_list.h"
#include "app/widgets/widget_events.h"

#include "clock/fake_clock.h"
#include "support/test_support.h"

#include <QPainter>
#include <QTest>
#include <gtest/gtest.h>
#include <vector>

namespace qorvi::ui {
namespace {

using std::chrono::milliseconds;

// A list of `count` rows of 50 px, 300 px tall, in a window whose root is an
// overlay host; every row is a delayed drag-start tile except the right-hand
// 20 px, an immediate drag handle.
class ReorderTest : public testing::Test {
protected:
  clock::FakeClock time;
  clock::ScopedDefaultClock useTime{time};
  overlay::OverlayHost host;
  QorvSliverReorderableList* list = nullptr;
  int starts = 0;
  std::vector<std::pair<int, int>> moves;
  std::vector<std::pair<int, int>> reorders;

  void make(int count, bool reverse = false) {
    QorvSliverReorderableList::Config config;
    config.itemCount = count;
    config.itemExtent = [](int) { return 50.0; };
    config.paintItem = [](QPainter& p, const QRectF& r, int i) { p.fillRect(r, QColor(i * 10 % 255, 0, 0)); };
    config.dragStartAt = [](int, QPointF local, QSizeF size) {
      return local.x() >= size.width() - 20 ? DragStart::immediate : DragStart::delayed;
    };
    config.onReorderStart = [this] { ++starts; };
    config.onReorderMove = [this](int d, int i) { moves.emplace_back(d, i); };
    config.onReorder = [this](int a, int b) { reorders.emplace_back(a, b); };
    config.reverse = reverse;
    list = new QorvSliverReorderableList(config, time);
    host.setContent(list);
    host.resize(200, 300);
    host.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
  }
  QWidget* vp() const { return list->viewport(); }
  void press(QPointF at) { test::sendPress(vp(), at); }
  void moveTo(QPointF at) { test::sendMouse(vp(), QEvent::MouseMove, at, Qt::NoButton, Qt::LeftButton); }
  void release(QPointF at) { test::sendRelease(vp(), at); }
  void settle() {
    for (int i = 0; i < 30; ++i) time.advance(milliseconds(16));
  }
  // Long-presses row `row` at its middle and returns the press point.
  QPointF grab(int row) {
    const QPointF at = list->itemRect(row).center();
    press(at);
    time.advance(QorvSliverReorderableList::kDelay);
    time.advance(QorvSliverReorderableList::kProxyDuration);  // the proxy fully lifted
    return at;
  }
};

TEST_F(ReorderTest, DelayedListenerStartsOnlyAfterA500MsPress) {
  make(4);
  press({50, 75});
  time.advance(milliseconds(499));
  EXPECT_EQ(starts, 0);
  EXPECT_FALSE(list->isDragging());
  time.advance(milliseconds(1));
  EXPECT_EQ(starts, 1);
  EXPECT_TRUE(list->isDragging());
  EXPECT_EQ(list->dragIndex(), 1);
  ASSERT_NE(list->proxyEntry(), nullptr);
  EXPECT_TRUE(list->proxyEntry()->mounted());
  EXPECT_EQ(host.entries(overlay::OverlayLayer::popover).size(), 1u);

  // Released early on another row: nothing starts.
  release({50, 75});
  settle();
  starts = 0;
  press({50, 25});
  time.advance(milliseconds(300));
  release({50, 25});
  time.advance(milliseconds(500));
  EXPECT_EQ(starts, 0);
}

TEST_F(ReorderTest, DropOnItsOwnPlaceReportsNoReorder) {
  make(4);
  const QPointF at = grab(1);
  moveTo(at + QPointF(0, 3));
  EXPECT_EQ(moves, (std::vector<std::pair<int, int>>{{1, 1}}));  // the first move
  release(at + QPointF(0, 3));
  settle();
  EXPECT_FALSE(list->isDragging());
  EXPECT_TRUE(reorders.empty());
  EXPECT_EQ(starts, 1);
}

TEST_F(ReorderTest, FirstOfFourDroppedBelowTheLastReportsZeroFour) {
  make(4);
  const QPointF at = grab(0);
  moveTo(at + QPointF(0, 210));
  EXPECT_EQ(list->insertIndex(), 4);
  moveTo(at + QPointF(0, 211));
  EXPECT_EQ(moves.back(), std::make_pair(0, 4));
  release(at + QPointF(0, 211));
  EXPECT_TRUE(reorders.empty());  // after the drop animation
  settle();
  EXPECT_EQ(reorders, (std::vector<std::pair<int, int>>{{0, 4}}));
  EXPECT_EQ(list->proxyEntry(), nullptr);
  EXPECT_TRUE(host.entries(overlay::OverlayLayer::popover).empty());
}

TEST_F(ReorderTest, ImmediateHandleStartsOnTheFirstMoveAndOtherRowsOpenAGap) {
  make(4);
  const QPointF at(190, 25);  // the handle of row 0
  press(at);
  EXPECT_EQ(starts, 0);
  moveTo(at + QPointF(0, 80));  // the proxy's bottom past row 2's middle
  EXPECT_EQ(starts, 1);
  EXPECT_EQ(list->insertIndex(), 3);
  // Row 1 slides back up into the room the dragged row left, over 250 ms.
  const qreal before = list->itemRect(1).top();
  time.advance(milliseconds(125));
  const qreal mid = list->itemRect(1).top();
  time.advance(milliseconds(125));
  EXPECT_EQ(before, 50);
  EXPECT_GT(mid, 0);
  EXPECT_LT(mid, 50);
  EXPECT_EQ(list->itemRect(1).top(), 0);
  release(at + QPointF(0, 80));
  settle();
  EXPECT_EQ(reorders, (std::vector<std::pair<int, int>>{{0, 3}}));
}

TEST_F(ReorderTest, AxisUpMovesTheLandingPlaceToHigherIndexesGoingUp) {
  make(4, true);
  EXPECT_EQ(list->itemRect(0).top(), 250);  // row 0 at the bottom
  const QPointF at = grab(0);
  moveTo(at - QPointF(0, 210));
  EXPECT_EQ(list->insertIndex(), 4);
  release(at - QPointF(0, 210));
  settle();
  EXPECT_EQ(reorders, (std::vector<std::pair<int, int>>{{0, 4}}));
}

TEST_F(ReorderTest, AutoScrollStepsByATenthOfTheOverhangAtLeastTwoPixels) {
  make(20);
  ASSERT_EQ(list->maxOffset(), 700);
  const QPointF at = grab(2);  // pointer 25 px into the row
  // The proxy's bottom 5 px below the view.
  moveTo(QPointF(at.x(), 300 + 5 - 50 + 25));
  EXPECT_TRUE(list->isAutoScrolling());
  time.advance(milliseconds(14));
  EXPECT_EQ(list->offset(), 2);
  time.advance(milliseconds(14));
  EXPECT_EQ(list->offset(), 4);
  // 60 px over: 6 px a step, with no further pointer move.
  moveTo(QPointF(at.x(), 300 + 60 - 50 + 25));
  time.advance(milliseconds(14));
  time.advance(milliseconds(14));
  EXPECT_EQ(list->offset(), 4 + 2 + 6);  // the step under way used the old overhang
  for (int i = 0; i < 150; ++i) time.advance(milliseconds(14));
  EXPECT_EQ(list->offset(), 700);  // stops at the end
  EXPECT_FALSE(list->isAutoScrolling());
}

TEST_F(ReorderTest, ItemCountChangedMidDragResetsWithoutReorder) {
  make(4);
  const QPointF at = grab(1);
  moveTo(at + QPointF(0, 80));
  const auto entry = list->proxyEntry();
  ASSERT_TRUE(entry && entry->mounted());
  list->setItemCount(5);
  EXPECT_FALSE(list->isDragging());
  EXPECT_FALSE(entry->mounted());
  for (int i = 0; i < 5; ++i) EXPECT_EQ(list->itemRect(i).top(), 50 * i);
  release(at + QPointF(0, 80));
  settle();
  EXPECT_TRUE(reorders.empty());
}

TEST_F(ReorderTest, ArmingARowOutOfViewIsRefusedAndChangesNothing) {
  make(20);
  EXPECT_FALSE(list->startItemDragReorder(15, vp()->mapToGlobal(QPointF(10, 10)), DragStart::immediate));
  EXPECT_FALSE(list->dragIndex().has_value());
  EXPECT_TRUE(list->startItemDragReorder(3, vp()->mapToGlobal(QPointF(10, 175)), DragStart::delayed));
  EXPECT_EQ(list->dragIndex(), 3);
}

TEST_F(ReorderTest, DropWithoutARowAtTheLandingPlaceStaysAtTheProxy) {
  make(20);
  const QPointF at = grab(2);
  moveTo(at + QPointF(0, 60));  // lands at 3
  ASSERT_EQ(list->insertIndex(), 3);
  list->setOffset(700);  // row 3 is no longer built
  auto entry = list->proxyEntry();
  ASSERT_TRUE(entry && entry->widget());
  const QRect before = entry->widget()->geometry();
  release(at + QPointF(0, 60));
  time.advance(milliseconds(100));
  EXPECT_EQ(entry->widget()->geometry(), before);
  settle();
  EXPECT_EQ(reorders, (std::vector<std::pair<int, int>>{{2, 3}}));
}

}  // namespace
}  // namespace qorvi::ui
