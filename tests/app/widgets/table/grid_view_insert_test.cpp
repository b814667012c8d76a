// Rows added at either end of a GridView keep the laid-out elements of the
// other rows, a row's pulse follows its identity and ends on the clock, rows
// dropped in front and appended behind in one call show what the two calls
// show, and a view's frames follow it into the window it is placed in.
#include "app/widgets/table/grid_model.h"
#include "app/widgets/table/grid_view.h"

#include "clock/fake_clock.h"
#include "frame/frame_clock.h"
#include "support/paint_counter.h"

#include <QScreen>
#include <QScrollBar>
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

// A live list's pushes between two frames (rows rolled while the user reads,
// and rows appended below the cap) send the scroll bar nothing: its range
// and value, with their accessibility events, follow once with the frame.
TEST_F(GridViewInsertTest, PushesBetweenTwoFramesTellTheScrollBarOnceWithTheFrame) {
  QScrollBar* bar = view->verticalScrollBar();
  int values = 0;
  int ranges = 0;
  QObject::connect(bar, &QScrollBar::valueChanged, view, [&values] { ++values; });
  QObject::connect(bar, &QScrollBar::rangeChanged, view, [&ranges] { ++ranges; });
  view->setVerticalOffset(700);
  runFrames(1);
  QCoreApplication::processEvents();
  values = 0;
  const QImage reading = view->viewport()->grab().toImage();
  for (int i = 0; i < 4; ++i) {
    rows.ids.pop_front();
    rows.ids.push_back(100 + i);
    view->rollRows(1, 1);
  }
  for (int i = 0; i < 3; ++i) {
    rows.ids.push_back(200 + i);
    view->rollRows(0, 1);
  }
  EXPECT_EQ(values, 0);
  EXPECT_EQ(ranges, 0);
  // The view already shows the rows where they stay on screen.
  EXPECT_EQ(view->verticalOffset(), 700 - 4 * 20);
  EXPECT_EQ(view->maxVerticalOffset(), 103 * 20 - 200);
  EXPECT_EQ(view->visibleRange(), std::make_pair(31, 40));
  EXPECT_EQ(view->viewport()->grab().toImage(), reading);
  runFrames(1);
  QCoreApplication::processEvents();
  EXPECT_EQ(values, 1);
  EXPECT_EQ(ranges, 1);
  EXPECT_EQ(bar->value(), 620);
  EXPECT_EQ(bar->maximum(), view->maxVerticalOffset());
  // A move while the bar is behind goes from where the rows show.
  rows.ids.push_back(300);
  view->rollRows(0, 1);
  view->setVerticalOffset(view->maxVerticalOffset());
  EXPECT_EQ(bar->value(), 104 * 20 - 200);
  EXPECT_EQ(view->verticalOffset(), bar->value());
  EXPECT_EQ(view->visibleRange().second, 103);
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

// Two views over equal models, one told of each change as removeRows(0, …)
// then insertRows(end, …) (the models changed first, as a live list does),
// the other by rollRows: after every change and its frame they show the same
// rows at the same offset with the same selection and pulse, and the pixels
// each window holds are what a fresh paint of it gives (no row left stale).
struct RollCase {
  const char* name;
  int dropFront;
  int appendBack;
  bool keepInPlace;
  // Where the user is: -1 at the newest end (moved there after each change,
  // as a following list is), else this offset.
  int offset;
  int rows = 100;
};

class GridViewRollTest : public testing::TestWithParam<RollCase> {
protected:
  clock::FakeClock time;
  clock::ScopedDefaultClock useTime{time};
  struct Pane {
    QWidget window;
    Serials rows;
    GridView* view;
    explicit Pane(clock::Clock& time) : view(new GridView(&window, time)) {}
  };
  Pane paired{time};
  Pane rolled{time};
  int serial = 0;

  void SetUp() override {
    for (Pane* pane : {&paired, &rolled}) {
      for (int i = 0; i < GetParam().rows; ++i) pane->rows.ids.push_back(i);
      GridSpec spec = listSpec();
      spec.zebra = {QColor(Qt::white), QColor(0xEE, 0xEE, 0xF4)};
      spec.selectColor = QColor(0x80, 0xC0, 0xFF);
      pane->view->setSpec(std::move(spec));
      pane->view->setModel(&pane->rows);
      pane->view->setGeometry(0, 0, 200, 190);  // nine and a half rows
      pane->window.resize(200, 190);
      (void)frame::FrameClock::of(pane->view);
      pane->window.show();
      ASSERT_TRUE(QTest::qWaitForWindowExposed(&pane->window));
    }
    serial = 100;
  }
  void settle() {
    for (int i = 0; i < 3; ++i) {
      time.advance(frame::FrameClock::of(paired.view).interval());
      QCoreApplication::processEvents();
    }
  }
  static QImage shown(Pane& pane) {
    return pane.window.screen()->grabWindow(pane.window.winId(), 0, 0, 200, 190).toImage().convertToFormat(
        QImage::Format_RGB32);
  }
  static QImage painted(Pane& pane) { return pane.view->grab().toImage().convertToFormat(QImage::Format_RGB32); }
};

TEST_P(GridViewRollTest, ShowsWhatRemoveThenInsertShows) {
  const RollCase c = GetParam();
  for (Pane* pane : {&paired, &rolled}) {
    pane->view->setVerticalOffset(c.offset < 0 ? pane->view->maxVerticalOffset() : c.offset);
    const int first = pane->view->visibleRange().first;
    pane->view->setSelectedRow(first + 3);
  }
  settle();
  for (int step = 0; step < 12; ++step) {
    for (Pane* pane : {&paired, &rolled}) {
      for (int i = 0; i < c.dropFront; ++i) pane->rows.ids.pop_front();
      for (int i = 0; i < c.appendBack; ++i) pane->rows.ids.push_back(serial + i);
    }
    serial += c.appendBack;
    const int count = paired.rows.rowCount();
    paired.view->removeRows(0, c.dropFront, c.keepInPlace);
    paired.view->insertRows(count - c.appendBack, c.appendBack, c.keepInPlace);
    rolled.view->rollRows(c.dropFront, c.appendBack, c.keepInPlace);
    for (Pane* pane : {&paired, &rolled}) {
      if (c.appendBack > 0) pane->view->pulseRow(count - 1, std::chrono::milliseconds(500));
      if (c.offset < 0) pane->view->setVerticalOffset(pane->view->maxVerticalOffset());
    }
    settle();
    SCOPED_TRACE(step);
    EXPECT_EQ(rolled.view->verticalOffset(), paired.view->verticalOffset());
    EXPECT_EQ(rolled.view->maxVerticalOffset(), paired.view->maxVerticalOffset());
    EXPECT_EQ(rolled.view->visibleRange(), paired.view->visibleRange());
    EXPECT_EQ(rolled.view->selectedRow(), paired.view->selectedRow());
    if (count > 0) {
      const QString newest = paired.rows.rowIdentity(count - 1);
      EXPECT_EQ(rolled.view->pulseOf(newest).has_value(), paired.view->pulseOf(newest).has_value());
    }
    EXPECT_LE(rolled.view->layoutCount(), paired.view->layoutCount());
    const QImage rolledPixels = shown(rolled);
    EXPECT_EQ(rolledPixels, shown(paired));
    EXPECT_EQ(rolledPixels, painted(rolled));
  }
  // The rows left shift the selection with them, or end it.
  EXPECT_EQ(rolled.view->selectedRow(), paired.view->selectedRow());
}

INSTANTIATE_TEST_SUITE_P(Cases, GridViewRollTest,
                         testing::Values(RollCase{"OneForOneAtTheNewestEnd", 1, 1, true, -1},
                                         RollCase{"OneForOneWhileReading", 1, 1, true, 700},
                                         RollCase{"OneForOneAtTheTop", 1, 1, true, 0},
                                         RollCase{"MoreDroppedThanAddedAtTheNewestEnd", 3, 1, true, -1},
                                         RollCase{"MoreAddedThanDroppedWhileReading", 1, 3, true, 900},
                                         RollCase{"AppendOnlyAtTheNewestEnd", 0, 2, true, -1},
                                         RollCase{"DropOnlyWhileReading", 2, 0, true, 500},
                                         RollCase{"NotKeptInPlaceWhileReading", 2, 1, false, 600},
                                         RollCase{"NotKeptInPlaceAtTheNewestEnd", 1, 1, false, -1},
                                         // Rows appended where they show, the list shorter than the view.
                                         RollCase{"AppendedIntoAShortList", 0, 2, true, 0, 3},
                                         RollCase{"RolledInAShortList", 1, 2, true, 0, 4}),
                         [](const testing::TestParamInfo<RollCase>& info) { return std::string(info.param.name); });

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
