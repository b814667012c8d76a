// Rows added at either end of a GridView keep the laid-out elements of the
// other rows, a row's pulse follows its identity and ends on the clock, and a
// view's frames follow it into the window it is placed in.
#include "app/widgets/table/grid_model.h"
#include "app/widgets/table/grid_view.h"

#include "clock/fake_clock.h"
#include "frame/frame_clock.h"
#include "support/paint_counter.h"

#include <QTest>
#include <deque>
#include <gtest/gtest.h>

namespace qorvi::table {
namespace {

// Rows named by a serial that never repeats, so identities follow rows.
class Serials final : public GridModel {
public:
  std::deque<int> ids;
  [[nodiscard]] int rowCount() const override { return static_cast<int>(ids.size()); }
  void cell(int row, int, GridCell& out) const override {
    out = GridCell::ofText(QString::number(ids[static_cast<std::size_t>(row)]), Qt::black, 12);
  }
  [[nodiscard]] QString rowIdentity(int row) const override {
    return QString::number(ids[static_cast<std::size_t>(row)]);
  }
};

// One painted column of 20-px rows.
GridSpec listSpec() {
  GridSpec spec;
  spec.scrollsSideways = false;
  spec.columns = {GridColumn{GridColumn::Sizing::expand}};
  spec.rowHeight = 20;
  return spec;
}

class GridViewInsertTest : public testing::Test {
protected:
  clock::FakeClock time;
  clock::ScopedDefaultClock useTime{time};
  QWidget window;
  Serials rows;
  GridView* view = new GridView(&window, time);

  void SetUp() override {
    for (int i = 0; i < 100; ++i) rows.ids.push_back(i);
    view->setSpec(listSpec());
    view->setModel(&rows);
    view->setGeometry(0, 0, 200, 200);  // ten rows
    window.resize(200, 200);
    (void)frame::FrameClock::of(view);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    view->setVerticalOffset(view->maxVerticalOffset());
    paintNow();
  }
  void paintNow() {
    view->viewport()->repaint();
  }
  void runFrames(int n) {
    for (int i = 0; i < n; ++i) time.advance(frame::FrameClock::of(view).interval());
  }
};

TEST_F(GridViewInsertTest, AnAppendAtTheNewestEndLaysOutOnlyTheNewRow) {
  const auto before = view->layoutCount();
  for (int i = 0; i < 50; ++i) {
    rows.ids.push_back(100 + i);
    view->insertRows(view->model()->rowCount() - 1, 1);
    view->setVerticalOffset(view->maxVerticalOffset());
    paintNow();
  }
  EXPECT_EQ(view->layoutCount() - before, 50u);
  EXPECT_EQ(view->visibleRange().second, 149);
}

TEST_F(GridViewInsertTest, DroppingTheOldestWhileAppendingStillLaysOutOneRowPerPush) {
  const auto before = view->layoutCount();
  for (int i = 0; i < 30; ++i) {
    rows.ids.pop_front();
    view->removeRows(0, 1);
    rows.ids.push_back(100 + i);
    view->insertRows(view->model()->rowCount() - 1, 1);
    view->setVerticalOffset(view->maxVerticalOffset());
    paintNow();
  }
  EXPECT_EQ(view->layoutCount() - before, 30u);
  EXPECT_EQ(view->model()->rowCount(), 100);
  EXPECT_EQ(view->visibleRange().second, 99);
}

TEST_F(GridViewInsertTest, RowsInFrontKeepTheRowsInViewInPlaceWithoutLayingThemOut) {
  view->setVerticalOffset(0);
  paintNow();
  const QImage shown = view->viewport()->grab().toImage();
  const auto before = view->layoutCount();
  for (int i = 1; i <= 20; ++i) rows.ids.push_front(-i);
  view->insertRows(0, 20);
  paintNow();
  EXPECT_EQ(view->verticalOffset(), 400);
  EXPECT_EQ(view->layoutCount(), before);
  EXPECT_EQ(view->visibleRange().first, 20);
  EXPECT_EQ(view->viewport()->grab().toImage(), shown);
  // Without keeping in place the new rows show at the top.
  for (int i = 21; i <= 22; ++i) rows.ids.push_front(-i);
  view->setVerticalOffset(0);
  view->insertRows(0, 2, false);
  EXPECT_EQ(view->verticalOffset(), 0);
}

TEST_F(GridViewInsertTest, APulseFollowsItsRowAndEndsOnTheClock) {
  view->pulseRow(99, std::chrono::milliseconds(500));
  EXPECT_TRUE(view->pulseOf(QStringLiteral("99")).has_value());
  rows.ids.push_front(-1);
  view->insertRows(0, 1);
  EXPECT_NEAR(*view->pulseOf(QStringLiteral("99")), 0.0, 1e-9);
  time.advance(std::chrono::milliseconds(250));
  EXPECT_NEAR(*view->pulseOf(QStringLiteral("99")), 0.5, 0.01);
  runFrames(40);
  EXPECT_FALSE(view->pulseOf(QStringLiteral("99")).has_value());
  view->pulseRow(50, std::chrono::milliseconds(500));
  view->endPulses();
  EXPECT_FALSE(view->pulseOf(QStringLiteral("49")).has_value());
}

TEST_F(GridViewInsertTest, PulsesRepaintWithTheNextFrameAndSteadyOnesOnlyAsTheyStartAndEnd) {
  test::PaintCounter paints(view->viewport());
  const auto frames = [&](int n) {
    for (int i = 0; i < n; ++i) {
      runFrames(1);
      QCoreApplication::processEvents();
    }
  };
  frames(2);
  paints.paints = 0;
  // Three pushes between two frames: one repaint, with the frame.
  using Look = GridView::PulseLook;
  view->pulseRow(99, std::chrono::milliseconds(500), Look::steady);
  view->endPulses();
  view->pulseRow(98, std::chrono::milliseconds(500), Look::steady);
  view->endPulses();
  view->pulseRow(97, std::chrono::milliseconds(500), Look::steady);
  QCoreApplication::processEvents();
  EXPECT_EQ(paints.paints, 0);
  EXPECT_FALSE(view->pulseOf(QStringLiteral("99")).has_value());
  frames(1);
  EXPECT_EQ(paints.paints, 1);
  // One look while it holds: no repaint until it ends, then one.
  frames(10);
  EXPECT_EQ(paints.paints, 1);
  EXPECT_TRUE(view->pulseOf(QStringLiteral("97")).has_value());
  frames(30);
  EXPECT_EQ(paints.paints, 2);
  EXPECT_FALSE(view->pulseOf(QStringLiteral("97")).has_value());
  // An animated pulse repaints its row every frame it runs.
  paints.paints = 0;
  view->pulseRow(96, std::chrono::milliseconds(500));
  frames(10);
  EXPECT_EQ(paints.paints, 10);
}

TEST(GridViewClockTest, AViewPlacedWhileItsFramesRunMovesToItsWindowsClock) {
  clock::FakeClock time;
  clock::ScopedDefaultClock useTime{time};
  Serials rows;
  for (int i = 0; i < 20; ++i) rows.ids.push_back(i);
  auto* body = new QWidget;
  auto* view = new GridView(body, time);
  view->setSpec(listSpec());
  view->setModel(&rows);
  view->setGeometry(0, 0, 200, 200);
  view->pulseRow(3, std::chrono::milliseconds(500));
  auto* own = body->findChild<frame::FrameClock*>(QString(), Qt::FindDirectChildrenOnly);
  ASSERT_NE(own, nullptr);
  ASSERT_EQ(own->activeTickers(), 1u);
  // Placed in a window before a frame came: its next request moves it there,
  // so it ticks with the window's other tables, not beside them.
  QWidget window;
  body->setParent(&window);
  frame::FrameClock& windowClock = frame::FrameClock::of(&window);
  view->pulseRow(4, std::chrono::milliseconds(500));
  EXPECT_EQ(&frame::FrameClock::of(view), &windowClock);
  EXPECT_EQ(windowClock.activeTickers(), 1u);
  EXPECT_EQ(own->activeTickers(), 0u);
  view->setModel(nullptr);
}

}  // namespace
}  // namespace qorvi::table
