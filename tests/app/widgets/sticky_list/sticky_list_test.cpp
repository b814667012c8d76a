// The painted sticky-header list: the laid-out window and element reuse, lazy
// heights and the scroll-offset correction, the pinned row pushed up by the
// next, builders that throw, and the view's wheel, taps, trailing widgets and
// controller hand-over.
#include "app/widgets/sticky_list/sticky_list_element.h"
#include "app/widgets/sticky_list/sticky_list_view.h"
#include "support/test_support.h"

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QWheelEvent>
#include <gtest/gtest.h>
#include <map>
#include <set>
#include <stdexcept>

namespace qorvi::ui {
namespace {

// A row of a set height that paints one flat colour per index.
class BoxItem final : public StickyListItem {
public:
  BoxItem(int index, const std::function<qreal(int)>& heightOf) : _heightOf(heightOf) { setIndex(index); }

  void setIndex(int index) {
    _index = index;
    invalidate();
  }
  [[nodiscard]] int index() const { return _index; }

  void paint(QPainter& painter, const QRectF& rect, const StickyListPaintContext& context) const override {
    painter.fillRect(rect, colourOf(_index, context.pinned));
  }

  static QColor colourOf(int index, bool pinned) {
    return pinned ? QColor(0, 0, 255) : QColor((index * 37) % 200 + 20, (index * 91) % 200 + 20, 0);
  }

protected:
  qreal measure(int /*width*/) override {
    if (measures != nullptr) ++*measures;
    return _heightOf(_index);
  }

public:
  int* measures = nullptr;

private:
  int _index = 0;
  std::function<qreal(int)> _heightOf;
};

// Items with given heights (the rest 50), builders counted, reuse tracked.
struct Rows {
  std::map<int, qreal> heights;
  qreal defaultHeight = 50;
  std::set<int> sticky;
  int count = 0;
  int made = 0;
  int reused = 0;
  int reusedSameIndex = 0;
  int measures = 0;
  std::function<void(int)> throwFor;

  std::function<qreal(int)> heightOf() {
    return [this](int i) {
      const auto it = heights.find(i);
      return it == heights.end() ? defaultHeight : it->second;
    };
  }

  StickyListDelegate delegate() {
    StickyListDelegate d;
    d.itemCount = count;
    d.isStickyItem = [this](int i) { return sticky.count(i) > 0; };
    d.itemBuilder = [this](int index, StickyListItemPtr recycled) -> StickyListItemPtr {
      if (throwFor) throwFor(index);
      if (auto* box = dynamic_cast<BoxItem*>(recycled.get())) {
        ++reused;
        if (box->index() == index) {
          ++reusedSameIndex;
          return recycled;
        }
        box->setIndex(index);
        return recycled;
      }
      ++made;
      auto box = std::make_unique<BoxItem>(index, heightOf());
      box->measures = &measures;
      return box;
    };
    return d;
  }
};

std::vector<int> indexes(const StickyListElement& e) {
  std::vector<int> out;
  for (const auto& item : e.renderItems()) out.push_back(item->index);
  return out;
}

TEST(StickyListElement, EmptyRangeHasNoExtentNoGeometryAndNoStickyItem) {
  Rows rows;
  StickyListElement element;
  element.setDelegate(rows.delegate());
  const StickyListGeometry g = element.performLayout(0, 400, 300);
  EXPECT_EQ(g.scrollExtent, 0);
  EXPECT_FALSE(g.visible);
  EXPECT_EQ(g.paintExtent, 0);
  EXPECT_FALSE(g.scrollOffsetCorrection);
  EXPECT_EQ(element.stickyItem(), nullptr);
  EXPECT_TRUE(element.paintEntries().empty());
}

TEST(StickyListElement, LaysOutOnlyTheWindowFromOneViewportAboveToOneBelow) {
  Rows rows;
  rows.count = 1000;
  StickyListElement element;
  element.setDelegate(rows.delegate());
  // Rows of 50 (the estimate), viewport 400: at 4000 the window is 3600 … 4800.
  element.performLayout(0, 400, 300);
  EXPECT_EQ(indexes(element).front(), 0);
  EXPECT_EQ(indexes(element).back(), 16);  // the first row starting at 800
  const StickyListGeometry g = element.performLayout(4000, 400, 300);
  const std::vector<int> ids = indexes(element);
  EXPECT_EQ(ids.front(), 71);  // bottom 3600 is not below 3600
  EXPECT_EQ(ids.back(), 96);   // offset 4800 is not beyond 4800
  for (std::size_t i = 1; i < ids.size(); ++i) EXPECT_EQ(ids[i], ids[i - 1] + 1);
  EXPECT_EQ(g.scrollExtent, 50000);
  EXPECT_TRUE(g.visible);
  EXPECT_EQ(g.paintExtent, 400);
  EXPECT_TRUE(g.hasVisualOverflow);
  EXPECT_EQ(element.liveElementCount(), int(ids.size()));
}

TEST(StickyListElement, ScrollingReusesElementsAndNeverMeasuresAMeasuredRowAgain) {
  Rows rows;
  rows.count = 2000;
  StickyListElement element;
  element.setDelegate(rows.delegate());
  element.performLayout(0, 400, 300);
  const int madeAtStart = rows.made;
  int maxLive = 0;
  for (qreal s = 0; s <= 20000; s += 120) {
    element.performLayout(s, 400, 300);
    maxLive = std::max(maxLive, element.liveElementCount());
    // Never more than the window: 1,200 px of 50-px rows and the edges.
    EXPECT_LE(element.liveElementCount(), 26);
  }
  // Of 400 rows scrolled through, elements leaving the window served the rows
  // entering it: about a window's worth were ever made.
  EXPECT_LE(rows.made, madeAtStart + 2 * maxLive);
  EXPECT_GT(rows.reused, 350);
  // Each row is measured once as it enters; rows that stay are not measured again.
  EXPECT_EQ(rows.measures, rows.made + rows.reused);
}

TEST(StickyListElement, ARebuildReusesTheElementThatLastShowedTheSameIndex) {
  Rows rows;
  rows.count = 100;
  StickyListElement element;
  element.setDelegate(rows.delegate());
  element.performLayout(500, 400, 300);
  const std::size_t live = element.renderItems().size();
  rows.reused = rows.reusedSameIndex = 0;
  element.setDelegate(rows.delegate());
  element.performLayout(500, 400, 300);
  EXPECT_EQ(rows.reused, int(live));
  EXPECT_EQ(rows.reusedSameIndex, int(live));
}

TEST(StickyListElement, ScrollingUpIntoUnmeasuredRowsCorrectsTheOffsetByTheirDifferences) {
  Rows rows;
  rows.count = 200;
  rows.defaultHeight = 80;  // every row measures 30 more than estimated
  StickyListElement element;
  element.setDelegate(rows.delegate());
  // Jump straight to 2000: the window's first row is found by estimate (row
  // 31 spans 1550 … 1600, the window's top).
  StickyListGeometry g = element.performLayout(2000, 400, 300);
  ASSERT_EQ(element.renderItems().front()->index, 31);
  EXPECT_FALSE(g.scrollOffsetCorrection);
  const qreal row40Before = element.renderItems()[9]->offset;
  ASSERT_EQ(element.renderItems()[9]->index, 40);
  // Up to 1500: rows 22 … 30 are new above the window's first row.
  g = element.performLayout(1500, 400, 300);
  EXPECT_EQ(element.renderItems().front()->index, 22);
  ASSERT_TRUE(g.scrollOffsetCorrection);
  EXPECT_DOUBLE_EQ(*g.scrollOffsetCorrection, 9 * 30.0);
  // With the correction applied, row 40 sits where it would have without it.
  qreal row40After = 0;
  for (const auto& item : element.renderItems()) {
    if (item->index == 40) row40After = item->offset;
  }
  EXPECT_DOUBLE_EQ(row40After - (1500 + *g.scrollOffsetCorrection), row40Before - 1500);
  // The corrected offset lays out without a further correction.
  g = element.performLayout(1500 + 270, 400, 300);
  EXPECT_FALSE(g.scrollOffsetCorrection);
}

TEST(StickyListElement, AMeasurementChangesTheExtentByItsDifferenceInTheSamePass) {
  Rows rows;
  rows.count = 100;
  StickyListElement element;
  element.setDelegate(rows.delegate());
  EXPECT_EQ(element.performLayout(0, 400, 300).scrollExtent, 5000);
  rows.heights[3] = 170;
  // Still the stored 50 until measured again.
  EXPECT_EQ(element.performLayout(0, 400, 300).scrollExtent, 5000);
  for (const auto& item : element.renderItems()) {
    if (item->index == 3) item->element->invalidate();
  }
  EXPECT_EQ(element.performLayout(0, 400, 300).scrollExtent, 5120);
  // Rows after it moved down with it.
  EXPECT_EQ(element.renderItems()[4]->offset, 50 * 3 + 170);
  // A rebuild keeps the heights measured so far.
  element.setDelegate(rows.delegate());
  EXPECT_EQ(element.performLayout(3000, 400, 300).scrollExtent, 5120);
}

TEST(StickyListElement, TheLastStickyRowAboveTheFirstRowBelowTheTopIsPinned) {
  Rows rows;
  rows.count = 60;
  rows.sticky = {0, 10, 30};
  rows.heights = {{0, 30}, {10, 30}, {30, 30}};
  for (int i = 1; i < 60; ++i) {
    if (!rows.sticky.count(i)) rows.heights[i] = 100;
  }
  StickyListElement element;
  element.setDelegate(rows.delegate());
  for (const auto& [i, h] : rows.heights) element.setItemHeight(i, h);

  // At 0 the first sticky row is where it lies anyway, pinned at the top.
  element.performLayout(0, 300, 300);
  ASSERT_NE(element.stickyItem(), nullptr);
  EXPECT_EQ(element.stickyItem()->index, 0);
  auto entries = element.paintEntries();
  EXPECT_TRUE(entries.back().pinned);
  EXPECT_EQ(entries.back().y, 0);

  // Row 10 starts at 930: at 920 it is 10 below the top and pushes the pinned
  // 30-high row 20 above the top edge.
  element.performLayout(920, 300, 300);
  ASSERT_NE(element.stickyItem(), nullptr);
  EXPECT_EQ(element.stickyItem()->index, 0);
  ASSERT_NE(element.nextStickyItem(), nullptr);
  EXPECT_EQ(element.nextStickyItem()->index, 10);
  entries = element.paintEntries();
  EXPECT_TRUE(entries.back().pinned);
  EXPECT_DOUBLE_EQ(entries.back().y, -20);
  // Row 0 is outside the window (620 … 1520): made only to be pinned.
  EXPECT_EQ(element.liveElementCount(), int(element.renderItems().size()) + 1);

  // Past it, row 10 is pinned at the top, alone.
  element.performLayout(1000, 300, 300);
  EXPECT_EQ(element.stickyItem()->index, 10);
  EXPECT_EQ(element.paintEntries().back().y, 0);
  // Hit testing finds the pinned row first.
  EXPECT_EQ(element.hitTest(QPointF(5, 5))->index, 10);
  EXPECT_NE(element.hitTest(QPointF(5, 100))->index, 10);
}

TEST(StickyListElement, APinnedRowOutsideTheWindowKeepsItsElementWhileScrolling) {
  Rows rows;
  rows.count = 200;
  rows.sticky = {0};
  StickyListElement element;
  element.setDelegate(rows.delegate());
  element.performLayout(0, 300, 300);
  for (qreal s = 0; s < 4000; s += 120) element.performLayout(s, 300, 300);
  ASSERT_NE(element.stickyItem(), nullptr);
  EXPECT_EQ(element.stickyItem()->index, 0);
  EXPECT_EQ(element.stickyItem()->element->measureCount(), 1);
}

TEST(StickyListElement, ShortContentPinsNothingNewAndDropsAnEarlierPinAtTheNextRebuild) {
  Rows rows;
  rows.count = 40;
  rows.sticky = {0, 20};
  StickyListElement element;
  element.setDelegate(rows.delegate());
  element.performLayout(1100, 300, 300);
  ASSERT_NE(element.stickyItem(), nullptr);
  EXPECT_EQ(element.stickyItem()->index, 20);
  // The data shrinks to rows no taller than the viewport.
  rows.count = 4;
  element.setDelegate(rows.delegate());
  element.performLayout(0, 300, 300);
  EXPECT_EQ(element.stickyItem(), nullptr);
  EXPECT_EQ(element.totalItemHeight(), 200);
  // All four rows paint, though the viewport is taller.
  EXPECT_EQ(element.paintEntries().size(), 4u);
}

TEST(StickyListElement, ABuilderThatThrowsForOneIndexLeavesTheOtherRowsAndReportsOnce) {
  Rows rows;
  rows.count = 20;
  rows.throwFor = [](int i) {
    if (i == 3) throw std::runtime_error("bad row");
  };
  std::vector<std::pair<int, QString>> errors;
  StickyListElement element([&](int i, const QString& m) { errors.emplace_back(i, m); });
  element.setDelegate(rows.delegate());
  element.performLayout(0, 400, 300);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0].first, 3);
  EXPECT_EQ(errors[0].second, QStringLiteral("bad row"));
  const auto& items = element.renderItems();
  EXPECT_NE(dynamic_cast<StickyListErrorItem*>(items[3]->element.get()), nullptr);
  EXPECT_NE(dynamic_cast<BoxItem*>(items[2]->element.get()), nullptr);
  EXPECT_NE(dynamic_cast<BoxItem*>(items[4]->element.get()), nullptr);
  EXPECT_EQ(items[3]->height, StickyListElement::kDefaultItemHeight);
  // Passes that build it again do not report it again.
  element.markNeedsFullLayout();
  element.performLayout(0, 400, 300);
  EXPECT_EQ(errors.size(), 1u);
}

// The view, offscreen.
class StickyListViewTest : public ::testing::Test {
protected:
  void SetUp() override {
    rows.count = 300;
    rows.sticky = {0, 40, 80, 120};
    view = std::make_unique<StickyListView>(rows.delegate());
    view->resize(320, 400);
    view->show();
    view->layoutIfNeeded();
  }

  QImage grab() {
    QImage image(view->viewport()->size(), QImage::Format_ARGB32);
    image.fill(Qt::white);
    view->viewport()->render(&image);
    return image;
  }

  Rows rows;
  std::unique_ptr<StickyListView> view;
};

TEST_F(StickyListViewTest, WheelScrollsAndThePinnedRowIsPaintedOnTopAfterTheFrameNotified) {
  QSignalSpy sticky(&view->controller().sliverController(), &StickySliverListController::stickyIndexChanged);
  view->jumpTo(2100);  // row 42 at the top: row 40 is pinned
  EXPECT_EQ(view->scrollOffset(), 2100);
  ASSERT_NE(view->element().stickyItem(), nullptr);
  EXPECT_EQ(view->element().stickyItem()->index, 40);
  // The controller hears it only after the pass.
  EXPECT_EQ(view->controller().sliverController().stickyIndex(), std::nullopt);
  QCoreApplication::processEvents();
  EXPECT_EQ(view->controller().sliverController().stickyIndex(), 40);
  EXPECT_EQ(grab().pixelColor(10, 10), BoxItem::colourOf(40, true));
  EXPECT_EQ(grab().pixelColor(10, 60), BoxItem::colourOf(43, false));

  QWheelEvent wheel(QPointF(50, 50), view->viewport()->mapToGlobal(QPointF(50, 50)), QPoint(), QPoint(0, -120),
                    Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(view->viewport(), &wheel);
  EXPECT_EQ(view->scrollOffset(), 2220);
  EXPECT_EQ(view->controller().offset(), 2220);
}

TEST_F(StickyListViewTest, ATapNamesTheRowAndThePinnedRowAnswersFirst) {
  QSignalSpy taps(view.get(), &StickyListView::itemTapped);
  view->jumpTo(2110);
  QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, QPoint(30, 20));
  ASSERT_EQ(taps.size(), 1);
  EXPECT_EQ(taps[0][0].toInt(), 40);
  QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, QPoint(30, 100));
  ASSERT_EQ(taps.size(), 2);
  EXPECT_EQ(taps[1][0].toInt(), 44);
  EXPECT_EQ(taps[1][1].toPointF(), QPointF(30, 100 - (44 * 50 - 2110)));
}

TEST_F(StickyListViewTest, TrailingWidgetsScrollAlongBelowTheItemsAndCountInTheExtent) {
  auto* status = new QLabel(QStringLiteral("没有更多了"));
  status->setFixedHeight(80);
  view->setTrailingWidgets({status});
  view->layoutIfNeeded();
  EXPECT_EQ(view->maxScrollOffset(), 300 * 50 + 80 - 400);
  view->jumpTo(view->maxScrollOffset());
  EXPECT_EQ(status->parentWidget(), view->viewport());
  EXPECT_EQ(status->geometry(), QRect(0, 400 - 80, 320, 80));
  // Fewer rows than the viewport: the status follows the last row.
  rows.count = 3;
  view->setDelegate(rows.delegate());
  view->layoutIfNeeded();
  EXPECT_EQ(view->scrollOffset(), 0);
  EXPECT_EQ(status->geometry().top(), 150);
}

TEST_F(StickyListViewTest, RowsAboveMeasuringTallerThanEstimatedKeepTheVisibleRowsInPlace) {
  rows.defaultHeight = 80;
  rows.sticky.clear();
  view->setDelegate(rows.delegate());
  view->jumpTo(8000);
  const auto rowAtTop = view->indexAt(QPoint(5, 1));
  ASSERT_TRUE(rowAtTop);
  const QImage before = grab();
  // A small step up brings never-measured rows into the window above.
  view->jumpTo(view->scrollOffset() - 400);
  view->jumpTo(view->scrollOffset() + 400);
  EXPECT_EQ(view->indexAt(QPoint(5, 1)), rowAtTop);
  EXPECT_EQ(grab(), before);
}

TEST_F(StickyListViewTest, AnotherControllerTakesOverThePinnedIndex) {
  view->jumpTo(2100);
  StickyListController other;
  view->setController(&other);
  EXPECT_EQ(other.sliverController().stickyIndex(), 40);
  EXPECT_EQ(other.offset(), 2100);
}

}  // namespace
}  // namespace qorvi::ui
