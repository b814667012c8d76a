#include "app/widgets/table/grid_model.h"
#include "app/widgets/table/grid_view.h"

#include "app_theme/app_theme.h"
#include "clock/fake_clock.h"
#include "frame/frame_clock.h"

#include <QCursor>
#include <QImage>
#include <QPaintEvent>
#include <QScreen>
#include <map>
#include <QLabel>
#include <QMouseEvent>
#include <QTest>
#include <gtest/gtest.h>

namespace qorvi::table {
namespace {

using std::chrono::milliseconds;

class Rows final : public GridModel {
public:
  int count = 100;
  mutable int cellCalls = 0;
  bool identities = true;
  // Row -> how often the value of its third column changed.
  QHash<int, int> changes;
  [[nodiscard]] int rowCount() const override { return count; }
  void cell(int row, int column, GridCell& out) const override {
    ++cellCalls;
    QString text = QStringLiteral("r%1c%2").arg(row).arg(column);
    if (column == 2 && changes.value(row) > 0) text += QStringLiteral(" v%1").arg(changes.value(row));
    out = GridCell::ofText(text, Qt::black, 12);
  }
  [[nodiscard]] QString rowIdentity(int row) const override {
    return identities ? QStringLiteral("S%1").arg(row) : QString();
  }
};

class GridViewTest : public testing::Test {
protected:
  clock::FakeClock time;
  clock::ScopedDefaultClock useTime{time};
  QWidget window;
  Rows rows;
  GridView* view = new GridView(&window);

  void SetUp() override {
    GridSpec spec;
    spec.columns = {GridColumn{GridColumn::Sizing::fixed, 100}, GridColumn{GridColumn::Sizing::fixed, 100},
                    GridColumn{GridColumn::Sizing::fixed, 300}, GridColumn{GridColumn::Sizing::fixed, 300}};
    spec.pinnedColumns = 1;
    spec.headerHeight = 30;
    spec.headerLine = 1;
    spec.rowHeight = 19;
    spec.rowSeparator = 1;
    spec.zebra = {QColor(Qt::white), QColor(Qt::lightGray)};
    spec.hoverColor = QColor(Qt::yellow);
    spec.selectColor = QColor(Qt::green);
    spec.lineColor = Qt::red;
    spec.columnDivider = 1;
    view->setSpec(spec);
    view->setModel(&rows);
    view->setGeometry(0, 0, 400, 231);  // header 31 + ten rows of 20
    window.resize(400, 231);
    frames();
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  }

  frame::FrameClock& frames() { return frame::FrameClock::of(view); }
  void runFrames(int n) {
    for (int i = 0; i < n; ++i) time.advance(frames().interval());
  }
  QImage shot() { return view->viewport()->grab().toImage(); }
};

TEST_F(GridViewTest, ReportsTheRowsInViewAfterAFrameAndIdlesAfterwards) {
  std::vector<std::pair<int, int>> reports;
  QObject::connect(view, &GridView::visibleRangeChanged, [&](int a, int b) { reports.emplace_back(a, b); });
  runFrames(1);
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(reports.back(), std::make_pair(0, 9));
  EXPECT_FALSE(frames().isRunning());

  view->setVerticalOffset(45);  // row 2 is at the top, row 12 partly at the bottom
  EXPECT_TRUE(reports.size() == 1u);  // nothing before the frame
  runFrames(1);
  EXPECT_EQ(reports.back(), std::make_pair(2, 12));
  runFrames(2);
  EXPECT_EQ(reports.size(), 2u);
  EXPECT_FALSE(frames().isRunning());
}

TEST_F(GridViewTest, UpdatesOutOfViewCostNothingAndInViewOnesRepaintOncePerFrame) {
  runFrames(1);
  const auto flushes = view->flushCount();
  for (int i = 0; i < 1000; ++i) view->updateRow(50 + i % 40);
  EXPECT_FALSE(frames().isRunning());
  for (int i = 0; i < 100; ++i) view->updateRow(i % 5);
  EXPECT_TRUE(frames().isRunning());
  runFrames(1);
  EXPECT_EQ(view->flushCount(), flushes + 1);
  runFrames(3);
  EXPECT_EQ(view->flushCount(), flushes + 1);
  EXPECT_FALSE(frames().isRunning());
  // Never more than 60 flushes a second, even when every frame has updates.
  const auto before = view->flushCount();
  const qint64 start = time.monotonicMs();
  int frameCount = 0;
  while (time.monotonicMs() - start < 2000) {
    view->updateRow(1);
    runFrames(1);
    ++frameCount;
  }
  const double seconds = (time.monotonicMs() - start) / 1000.0;
  EXPECT_LE(view->flushCount() - before, static_cast<std::uint64_t>(60 * seconds + 1));
  EXPECT_GE(view->flushCount() - before, static_cast<std::uint64_t>(std::min(frameCount, 60 * 2) * 9 / 10));
}

TEST_F(GridViewTest, PinnedColumnsStayOpaqueAndHitTestsFollowTheOneSidewaysOffset) {
  runFrames(1);
  EXPECT_EQ(view->maxHorizontalOffset(), 804 - 400);
  EXPECT_EQ(view->hitTest(QPointF(150, 31 + 25)).column, 1);
  EXPECT_EQ(view->hitTest(QPointF(150, 31 + 25)).row, 1);
  view->setHorizontalOffset(150);
  // Column 1 (101..201 in content) is now at -49..51, under the pinned column.
  EXPECT_EQ(view->hitTest(QPointF(50, 40)).column, 0);
  EXPECT_EQ(view->hitTest(QPointF(120, 40)).column, 2);
  EXPECT_EQ(view->hitTest(QPointF(120, 10)).area, GridHit::Area::header);
  EXPECT_EQ(view->hitTest(QPointF(120, 10)).column, 2);
  const QImage img = shot();
  // Row 1 (grey): the pinned cell keeps the row colour opaque; past it the next column.
  EXPECT_EQ(img.pixelColor(60, 31 + 20 + 15), QColor(Qt::lightGray));
  EXPECT_EQ(img.pixelColor(100, 31 + 20 + 15), QColor(Qt::red));  // the pinned column's divider
}

TEST_F(GridViewTest, DoubleTapsWithinTheIntervalAndContextAtThePressPosition) {
  runFrames(1);
  view->setDoubleTapInterval(milliseconds(300));
  QStringList log;
  QObject::connect(view, &GridView::tapped, [&](const GridHit& h) { log << QStringLiteral("tap %1").arg(h.row); });
  QObject::connect(view, &GridView::doubleTapped, [&](const GridHit& h) { log << QStringLiteral("double %1").arg(h.row); });
  QPoint menuAt;
  QObject::connect(view, &GridView::contextRequested, [&](const GridHit& h, QPoint global) {
    log << QStringLiteral("menu %1").arg(h.row);
    menuAt = global;
  });
  QWidget* vp = view->viewport();
  const QPoint row2(150, 31 + 45);
  // The first tap at once, the second within the interval a double tap, by
  // timing rather than by the toolkit's double-click event.
  QTest::mouseClick(vp, Qt::LeftButton, {}, row2);
  time.advance(milliseconds(200));
  // The toolkit delivers a quick second press as a double-click event.
  QMouseEvent second(QEvent::MouseButtonDblClick, QPointF(row2), vp->mapToGlobal(QPointF(row2)), Qt::LeftButton,
                     Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(vp, &second);
  QTest::mouseRelease(vp, Qt::LeftButton, {}, row2);
  EXPECT_EQ(log, (QStringList{"tap 2", "double 2"}));
  log.clear();
  // Past the interval, or on another row, a tap again.
  QTest::mouseClick(vp, Qt::LeftButton, {}, row2);
  time.advance(milliseconds(301));
  QTest::mouseClick(vp, Qt::LeftButton, {}, row2);
  QTest::mouseClick(vp, Qt::LeftButton, {}, QPoint(150, 31 + 65));
  EXPECT_EQ(log, (QStringList{"tap 2", "tap 2", "tap 3"}));
  log.clear();
  // A right click asks for the menu where it was pressed, once released on the same cell.
  QTest::mousePress(vp, Qt::RightButton, {}, row2);
  EXPECT_TRUE(log.isEmpty());
  QTest::mouseRelease(vp, Qt::RightButton, {}, row2 + QPoint(3, 2));
  EXPECT_EQ(log, QStringList{"menu 2"});
  EXPECT_EQ(menuAt, vp->mapToGlobal(row2));
  log.clear();
  // A release without the press, or on another row, asks for nothing.
  QTest::mouseRelease(vp, Qt::RightButton, {}, row2);
  QTest::mousePress(vp, Qt::RightButton, {}, row2);
  QTest::mouseRelease(vp, Qt::RightButton, {}, QPoint(150, 31 + 105));
  EXPECT_TRUE(log.isEmpty());
}

TEST_F(GridViewTest, SelectionIsPaintedByIndexWheneverTheRowIsPainted) {
  view->setSelectedRow(3);
  runFrames(1);
  EXPECT_EQ(shot().pixelColor(395, 31 + 3 * 20 + 5), QColor(Qt::green));
  view->setVerticalOffset(1000);
  runFrames(1);
  view->setVerticalOffset(0);
  runFrames(1);
  EXPECT_EQ(shot().pixelColor(395, 31 + 3 * 20 + 5), QColor(Qt::green));
  QTest::mouseMove(view->viewport(), QPoint(300, 31 + 5 * 20 + 5));
  EXPECT_EQ(view->hoveredRow(), 5);
  EXPECT_EQ(shot().pixelColor(395, 31 + 5 * 20 + 5), QColor(Qt::yellow));
}

TEST_F(GridViewTest, FlashesFollowTheRowIdentityAndTheClockStopsWhenTheyEnd) {
  FlashLook look;
  look.rise = Qt::red;
  look.fall = Qt::blue;
  EXPECT_FALSE(view->noteValue(2, 1, 10.0, look));  // first sight
  EXPECT_TRUE(view->noteValue(2, 1, 10.2, look));
  EXPECT_EQ(view->flashes().liveCount(), 1);
  runFrames(40);
  EXPECT_TRUE(frames().isRunning());
  runFrames(60);  // past 1.5 s
  EXPECT_TRUE(view->flashes().empty());
  const auto count = frames().frameCount();
  runFrames(10);
  EXPECT_EQ(frames().frameCount(), count);
  // Replacing rows that have no identity forgets every value.
  rows.identities = false;
  view->reset();
  EXPECT_FALSE(view->noteValue(2, 1, 11.0, look));
}

TEST_F(GridViewTest, ARowWidgetSitsUnderItsRowAndPushesTheRowsBelow) {
  auto* block = new QLabel(QStringLiteral("more"));
  block->setFixedHeight(50);
  view->setRowWidget(2, block);
  runFrames(1);
  EXPECT_TRUE(block->isVisible());
  EXPECT_EQ(block->geometry().top(), 31 + 3 * 20);
  EXPECT_EQ(view->rowRect(3).top(), 31 + 3 * 20 + 50);
  EXPECT_EQ(view->hitTest(QPointF(300, 31 + 3 * 20 + 10)).area, GridHit::Area::none);
  view->setVerticalOffset(400);
  EXPECT_FALSE(block->isVisible());
}


namespace {

// What the viewport was asked to paint, and which body rows it painted.
class PaintLog final : public QObject {
public:
  QRegion region;
  std::map<int, int> rows;
  int headers = 0;
  void clear() {
    region = QRegion();
    rows.clear();
    headers = 0;
  }

protected:
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::Paint) region += static_cast<QPaintEvent*>(e)->region();
    return false;
  }
};

}  // namespace

class GridViewPaintTest : public GridViewTest {
protected:
  PaintLog log;

  void SetUp() override {
    GridViewTest::SetUp();
    GridSpec spec = view->spec();
    spec.rowPainter = [this](QPainter&, const QRectF&, int row) {
      ++log.rows[row];
      return false;
    };
    spec.headerUnderlay = [this](QPainter&, const QRectF&) { ++log.headers; };
    view->setSpec(spec);
    view->viewport()->installEventFilter(&log);
    settle();
    log.clear();
  }
  // Runs a frame and lets the window paint what it asked for.
  void settle() {
    runFrames(1);
    for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
  }
  // A cell with its divider, as far as it shows.
  QRect cell(int row, int column) const {
    return view->cellRect(row, column).adjusted(0, 0, 1, 0).toAlignedRect() & view->viewport()->rect();
  }
  // What the window shows now (the offscreen screen reads the window's
  // backing store) against a full repaint of the view.
  void expectShownAsPainted() {
    const QRect g = view->geometry();
    const QImage shown = window.screen()->grabWindow(window.winId(), g.x(), g.y(), g.width(), g.height()).toImage();
    const QImage full = view->grab().toImage().convertToFormat(shown.format());
    ASSERT_EQ(shown.size(), full.size());
    EXPECT_TRUE(shown == full);
  }
};

TEST_F(GridViewPaintTest, AOneRowUpdatePaintsTheChangedCellAndWhatItsFlashCovers) {
  rows.changes[4] = 1;
  view->updateRow(4);
  settle();
  EXPECT_EQ(log.rows, (std::map<int, int>{{4, 1}}));
  EXPECT_EQ(log.region, QRegion(cell(4, 2)));
  EXPECT_EQ(log.headers, 0);
  expectShownAsPainted();

  // Nothing changed: nothing painted.
  log.clear();
  view->updateRow(5);
  settle();
  EXPECT_TRUE(log.region.isEmpty());
  EXPECT_TRUE(log.rows.empty());

  // A change that flashes another cell of the row paints both cells, and the
  // flash's frames repaint only its cell until it ends.
  FlashLook look;
  look.rise = Qt::red;
  look.fall = Qt::blue;
  view->noteValue(6, 1, 1.0, look);
  ASSERT_TRUE(view->noteValue(6, 1, 2.0, look));
  rows.changes[6] = 1;
  view->updateRow(6);
  log.clear();
  settle();
  EXPECT_EQ(log.rows, (std::map<int, int>{{6, 1}}));
  EXPECT_EQ(log.region, QRegion(cell(6, 1)) + QRegion(cell(6, 2)));
  log.clear();
  for (int i = 0; i < 120 && !view->flashes().empty(); ++i) settle();
  EXPECT_TRUE(view->flashes().empty());
  EXPECT_EQ(log.rows.size(), 1u);
  EXPECT_GE(log.rows[6], 2);
  EXPECT_TRUE(QRegion(cell(6, 1)).contains(log.region.boundingRect()));
  expectShownAsPainted();
}

TEST_F(GridViewPaintTest, AScrollStepPaintsOnlyTheRowsItUncovers) {
  // The pointer away from the view: a hovered row would be repainted too.
  QCursor::setPos(window.mapToGlobal(QPoint(-200, -200)));
  QEvent leave(QEvent::Leave);
  QCoreApplication::sendEvent(view->viewport(), &leave);
  view->setHorizontalOffset(50);
  settle();
  log.clear();
  view->setVerticalOffset(20);  // one row
  settle();
  EXPECT_EQ(log.headers, 0);
  for (const auto& [row, paints] : log.rows) EXPECT_GE(row, 9) << "row " << row << " painted again";
  EXPECT_FALSE(log.rows.empty());
  expectShownAsPainted();
  view->setVerticalOffset(0);
  settle();
  expectShownAsPainted();

  // A header line of half a pixel (the big tables' own): the pixel row it
  // shares with the body paints anew, the header's cells do not.
  GridSpec spec = view->spec();
  spec.headerLine = 0.5;
  view->setSpec(spec);
  settle();
  log.clear();
  view->setVerticalOffset(20);
  settle();
  EXPECT_EQ(log.headers, 0);
  for (const auto& [row, paints] : log.rows) EXPECT_TRUE(row == 1 || row >= 9) << "row " << row << " painted again";
  expectShownAsPainted();
  log.clear();
  view->setVerticalOffset(0);
  settle();
  EXPECT_EQ(log.headers, 0);
  expectShownAsPainted();
}

}  // namespace
}  // namespace qorvi::table

namespace qorvi::table {
namespace {

TEST_F(GridViewPaintTest, AHeldFlashRepaintsItsCellOnlyAsItStartsAndEnds) {
  FlashLook held;
  held.kind = FlashLook::Kind::ripple;
  held.gradient = false;
  held.rise = Qt::red;
  held.fall = Qt::blue;
  held.hold = milliseconds(1000);
  view->noteValue(6, 1, 1.0, held);
  ASSERT_TRUE(view->noteValue(6, 1, 2.0, held));
  log.clear();
  settle();
  EXPECT_EQ(log.region, QRegion(cell(6, 1)));
  // Held: the frames in between paint nothing.
  log.clear();
  for (int i = 0; i < 20; ++i) settle();
  EXPECT_TRUE(log.region.isEmpty());
  // Another rise only extends it; a fall changes its colour and repaints.
  ASSERT_TRUE(view->noteValue(6, 1, 3.0, held));
  settle();
  EXPECT_TRUE(log.region.isEmpty());
  ASSERT_TRUE(view->noteValue(6, 1, 2.5, held));
  settle();
  EXPECT_EQ(log.region, QRegion(cell(6, 1)));
  // Its end repaints the cell clean, and the clock stops.
  log.clear();
  for (int i = 0; i < 120 && !view->flashes().empty(); ++i) settle();
  EXPECT_TRUE(view->flashes().empty());
  EXPECT_EQ(log.region, QRegion(cell(6, 1)));
  expectShownAsPainted();
}

// A table of live prices holds some ripple most of the day: while only held
// ripples live, the window's frame clock sleeps until the first one ends.
TEST_F(GridViewPaintTest, HeldFlashesLetTheFrameClockSleepUntilTheFirstEnds) {
  FlashLook held;
  held.kind = FlashLook::Kind::ripple;
  held.gradient = false;
  held.rise = Qt::red;
  held.fall = Qt::blue;
  held.hold = milliseconds(1000);
  view->noteValue(3, 1, 1.0, held);
  view->noteValue(6, 2, 1.0, held);
  ASSERT_TRUE(view->noteValue(3, 1, 2.0, held));
  time.advance(milliseconds(400));
  ASSERT_TRUE(view->noteValue(6, 2, 2.0, held));
  settle();
  EXPECT_FALSE(frames().isRunning()) << "the frame clock ticks on under held flashes";
  const auto framesBefore = frames().frameCount();
  log.clear();
  time.advance(milliseconds(500));  // the first ends 1 s after its note: 100 ms to go
  EXPECT_EQ(frames().frameCount(), framesBefore);
  time.advance(milliseconds(150));
  for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
  EXPECT_EQ(log.region, QRegion(cell(3, 1))) << "the first ripple's end repaints its cell";
  EXPECT_FALSE(frames().isRunning());
  log.clear();
  for (int i = 0; i < 30 && !view->flashes().empty(); ++i) settle();
  EXPECT_TRUE(view->flashes().empty());
  EXPECT_EQ(log.region, QRegion(cell(6, 2)));
  EXPECT_FALSE(frames().isRunning());
  expectShownAsPainted();
}

// A table on a page behind another takes pushes all day: it runs no frames
// while hidden, and its first frame after the show paints what changed.
TEST_F(GridViewPaintTest, AHiddenTableRunsNoFramesAndCatchesUpWhenShown) {
  rows.identities = true;
  view->setModel(&rows);
  settle();
  view->hide();
  for (int i = 0; i < 5; ++i) settle();
  log.clear();
  for (int i = 0; i < 20; ++i) {
    view->updateRow(2);
    view->pulseRow(4, milliseconds(300));
    settle();
  }
  EXPECT_FALSE(frames().isRunning()) << "a hidden table keeps the frame clock running";
  EXPECT_TRUE(log.region.isEmpty());
  view->show();
  for (int i = 0; i < 3; ++i) settle();
  EXPECT_TRUE(log.region.intersects(cell(2, 1))) << "the update made while hidden never showed";
  for (int i = 0; i < 5; ++i) settle();
  EXPECT_FALSE(frames().isRunning());
  expectShownAsPainted();
}

TEST_F(GridViewTest, TablesOfOneWindowRepaintInTheSameFrames) {
  // A second table made before it was placed, as screens build their parts.
  Rows more;
  auto* second = new GridView();
  second->setSpec(view->spec());
  second->setModel(&more);
  second->setParent(&window);
  second->setGeometry(0, 0, 400, 231);
  second->show();
  const auto settle = [this] {
    runFrames(1);
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
  };
  settle();
  settle();
  // Both tick on the window's one clock.
  view->updateRow(2);
  second->updateRow(2);
  EXPECT_EQ(frames().activeTickers(), 2u);
  settle();
  const auto a0 = view->flushCount();
  const auto b0 = second->flushCount();
  std::vector<std::uint64_t> framesOfA, framesOfB;
  const qint64 start = time.monotonicMs();
  while (time.monotonicMs() - start < 1000) {
    rows.changes[1] += 1;
    more.changes[1] += 1;
    view->updateRow(1);
    second->updateRow(1);
    const auto a = view->flushCount();
    const auto b = second->flushCount();
    settle();
    if (view->flushCount() > a) framesOfA.push_back(frames().frameCount());
    if (second->flushCount() > b) framesOfB.push_back(frames().frameCount());
  }
  // One clock for both, every repaint of one in a frame where the other
  // repainted too, and at most 60 of those a second.
  EXPECT_EQ(framesOfA, framesOfB);
  EXPECT_LE(view->flushCount() - a0, 61u);
  EXPECT_GE(second->flushCount() - b0, 50u);
}

}  // namespace
}  // namespace qorvi::table
