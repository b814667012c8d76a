// What the window shows after scrolls that move pixels instead of painting,
// and after live updates of every row in view, against a fresh paint of the
// whole view, in both themes.
#include "app/widgets/table/grid_model.h"
#include "app/widgets/table/grid_view.h"
#include "table_fixture.h"

#include "app/widgets/mouse/mouse_detector_scroll_bar.h"
#include "app_theme/custom_color.h"
#include "app_theme/styles.h"

#include <QCursor>
#include <QImage>
#include <QLabel>
#include <QPaintEvent>
#include <QScreen>
#include <gtest/gtest.h>

namespace qorvi::table {
namespace {

// Quote-like rows: a CJK name, a code and figures; `ticks` moves a row's
// figures.
class LiveRows final : public GridModel {
public:
  QColor text = Qt::black;
  QColor rise = Qt::red;
  QHash<int, int> ticks;
  int count = 500;
  // Row r shows the security of row r + shift.
  int shift = 0;
  [[nodiscard]] int rowCount() const override { return count; }
  void cell(int row, int column, GridCell& out) const override {
    row += shift;
    switch (column) {
      case 0:
        out = GridCell::ofText(QStringLiteral("腾讯控股%1").arg(row), text, 13);
        return;
      case 1:
        out = GridCell::ofText(QStringLiteral("%1.HK").arg(row, 5, 10, QLatin1Char('0')), text, 12);
        return;
      default: {
        const double v = row * 1.25 + column + ticks.value(row) * 0.01;
        out = GridCell::ofNumber(QString::number(v, 'f', 3), rise, 13);
        out.alignment = Qt::AlignRight | Qt::AlignVCenter;
        return;
      }
    }
  }
  [[nodiscard]] QString rowIdentity(int row) const override { return QStringLiteral("S%1").arg(row + shift); }
  QString title = QStringLiteral("名称");
  void headerCell(int column, GridCell& out) const override {
    out = GridCell::ofText(column == 0 ? title : QStringLiteral("涨跌幅%1").arg(column), text, 12);
  }
};

class PaintRegion final : public QObject {
public:
  QRegion region;

protected:
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::Paint) region += static_cast<QPaintEvent*>(e)->region();
    return false;
  }
};

class GridViewScrollTest : public testing::TestWithParam<bool> {
protected:
  std::unique_ptr<theme::AppTheme> appTheme = test::makeTheme(GetParam());
  test::TableFixture f;
  LiveRows rows;
  GridView* view = new GridView(&f.window);
  PaintRegion painted;

  // Header 31, body 400: twenty rows of 20; one pinned column of 100 and 601
  // scrolled pixels beside it.
  void SetUp() override {
    const auto& c = appTheme->color();
    rows.text = c.primary;
    rows.rise = c.raise;
    GridSpec spec;
    spec.columns = {GridColumn{GridColumn::Sizing::fixed, 100}, GridColumn{GridColumn::Sizing::fixed, 100},
                    GridColumn{GridColumn::Sizing::fixed, 150}, GridColumn{GridColumn::Sizing::fixed, 150},
                    GridColumn{GridColumn::Sizing::fixed, 196}};
    spec.columns[3].cellColors = {c.tintBackground, c.contentBackground};
    spec.pinnedColumns = 1;
    spec.headerHeight = 30;
    spec.headerLine = 1;
    spec.headerColor = c.background;
    spec.rowHeight = 19;
    spec.rowSeparator = 1;
    spec.zebra = {c.contentBackground, c.background};
    spec.lineColor = c.secondary;
    spec.columnDivider = 1;
    view->setSpec(spec);
    view->setModel(&rows);
    view->setGeometry(0, 0, 400, 431);
    // The pointer away from the view: a hovered row would be repainted too.
    QCursor::setPos(QPoint(-500, -500));
    f.showWindow(QSize(400, 431));
    view->viewport()->installEventFilter(&painted);
    settle();
  }

  void settle() {
    f.runFrames(1);
    for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
  }

  // The window's pixels (the offscreen screen reads its backing store)
  // against a paint of the whole view now.
  void expectShownAsPainted(const char* what) {
    const QRect g = view->geometry();
    const QImage shown =
        f.window.screen()->grabWindow(f.window.winId(), g.x(), g.y(), g.width(), g.height()).toImage();
    const QImage fresh = view->grab().toImage().convertToFormat(shown.format());
    ASSERT_EQ(shown.size(), fresh.size());
    QRect differs;
    for (int y = 0; y < shown.height(); ++y) {
      for (int x = 0; x < shown.width(); ++x) {
        if (shown.pixel(x, y) != fresh.pixel(x, y)) differs |= QRect(x, y, 1, 1);
      }
    }
    EXPECT_TRUE(differs.isNull()) << what << ": pixels differ in " << differs.x() << "," << differs.y() << " "
                                  << differs.width() << "x" << differs.height();
  }

  [[nodiscard]] static qint64 area(const QRegion& r) {
    qint64 a = 0;
    for (const QRect& rect : r) a += qint64(rect.width()) * rect.height();
    return a;
  }
};

// A scroll by 1, 7 or 200 pixels, down and back, either way: what shows is
// what a fresh paint shows, and only a strip about as wide as the step was
// painted (the rest moved).
TEST_P(GridViewScrollTest, AScrollMovesThePixelsAndEqualsAFreshPaint) {
  struct Step {
    int dx;
    int dy;
  };
  const Step steps[] = {{0, 1}, {0, 7}, {0, 200}, {0, -7}, {0, -201}, {1, 0}, {7, 0}, {200, 0}, {-7, 0}, {-201, 0}};
  view->setVerticalOffset(40);
  view->setHorizontalOffset(20);
  settle();
  for (const Step& s : steps) {
    const std::string what = "dx " + std::to_string(s.dx) + " dy " + std::to_string(s.dy);
    painted.region = QRegion();
    view->setVerticalOffset(view->verticalOffset() + s.dy);
    view->setHorizontalOffset(view->horizontalOffset() + s.dx);
    settle();
    // The uncovered strip (with the pixel rows of the rows it cuts).
    const qint64 strip = s.dy != 0 ? qint64(std::abs(s.dy) + 22) * 400 : qint64(std::abs(s.dx) + 2) * 431;
    EXPECT_GT(area(painted.region), 0) << what;
    EXPECT_LE(area(painted.region), strip) << what;
    expectShownAsPainted(what.c_str());
  }
}

// The hover bar's thumb shows while the rows scroll: lying on the viewport it
// covers none of it for the toolkit, so the steps still move pixels (a widget
// over the viewport made every step repaint all of it), and the moving thumb
// repaints only its own strip.
TEST_P(GridViewScrollTest, AScrollUnderTheShownThumbStillMovesThePixels) {
  auto* bar = new ui::MouseDetectorScrollBar(view, &f.window);
  bar->setGeometry(0, 0, 400, 431);
  bar->show();
  view->setVerticalOffset(40);
  settle();
  const int thumbStrip = theme::AppTheme::of(view).styles().scrollBar.thickness * 431;
  for (const int dy : {1, 7, 200, -7}) {
    const std::string what = "dy " + std::to_string(dy);
    painted.region = QRegion();
    view->setVerticalOffset(view->verticalOffset() + dy);
    settle();
    ASSERT_TRUE(bar->isThumbVisible()) << what;
    EXPECT_LE(area(painted.region), qint64(std::abs(dy) + 22) * 400 + thumbStrip) << what;
    expectShownAsPainted(what.c_str());
  }
}

// Mid-list, with the thumb shown among the rows: a step repaints the rows it
// uncovers and the thumb's own rectangles (where it was, where its pixels
// were moved to, where it is), not its track, which showed the rows and moved
// with them (each row in view painted its last cell again).
TEST_P(GridViewScrollTest, AScrollStepRepaintsOnlyTheThumbNotItsTrack) {
  auto* bar = new ui::MouseDetectorScrollBar(view, &f.window);
  bar->setGeometry(0, 0, 400, 431);
  bar->show();
  view->setVerticalOffset(view->maxVerticalOffset() / 2 + 3);
  settle();
  const int columnsInView = 4;
  for (const int dy : {1, 7, -7, 20, -13}) {
    const std::string what = "dy " + std::to_string(dy);
    const QRect before = bar->thumbRect();
    ASSERT_TRUE(bar->isThumbVisible()) << what;
    ASSERT_GT(before.top(), 60) << what;
    painted.region = QRegion();
    const auto cells = view->cellPaintCount();
    view->setVerticalOffset(view->verticalOffset() + dy);
    settle();
    const QRect after = bar->thumbRect();
    // The rows the uncovered strip cuts, whole, and one cell of each row a
    // thumb rectangle touches.
    const int stripRows = std::abs(dy) / 20 + 2;
    const QRegion thumbs = QRegion(before) + before.translated(0, -dy) + after + after.translated(0, -dy);
    const int thumbRows = (thumbs.boundingRect().height() + 19) / 20 + 1;
    EXPECT_LE(view->cellPaintCount() - cells, quint64(stripRows * (columnsInView + 1) + thumbRows)) << what;
    const QRegion strip(0, dy > 0 ? 431 - dy - 21 : 31, 400, std::abs(dy) + 21);
    EXPECT_TRUE((painted.region - strip - thumbs).isEmpty()) << what << ": painted beyond the strip and the thumb "
                                                             << (painted.region - strip - thumbs).boundingRect().x() << "," << (painted.region - strip - thumbs).boundingRect().y() << " " << (painted.region - strip - thumbs).boundingRect().width() << "x" << (painted.region - strip - thumbs).boundingRect().height() << " thumb " << after.x() << "," << after.y() << " " << after.width() << "x" << after.height();
    expectShownAsPainted(what.c_str());
  }
}

// Scrolls under the shown thumb (whose strip runs through the header), pushes
// and sideways steps leave the header's cells unpainted: the header's pixels
// come from its kept image, which a change of its look makes anew.
TEST_P(GridViewScrollTest, TheHeaderPaintsOnlyWhenItsLookChanges) {
  auto* bar = new ui::MouseDetectorScrollBar(view, &f.window);
  bar->setGeometry(0, 0, 400, 431);
  bar->show();
  view->setVerticalOffset(40);
  settle();
  const auto scrollAndPush = [&](const std::string& what) {
    const auto before = view->headerPaintCount();
    for (const int dy : {1, 7, -3}) {
      painted.region = QRegion();
      view->setVerticalOffset(view->verticalOffset() + dy);
      settle();
      ASSERT_TRUE(bar->isThumbVisible());
      ASSERT_TRUE(painted.region.intersects(QRect(0, 0, 400, 30))) << what;
    }
    for (int row = view->visibleRange().first; row <= view->visibleRange().second; ++row) {
      rows.ticks[row] += 3;
      view->updateRow(row);
    }
    settle();
    EXPECT_EQ(view->headerPaintCount(), before) << what;
    expectShownAsPainted(what.c_str());
  };
  scrollAndPush("scrolled");
  // A new title: the header paints once, and the strips show the new one.
  rows.title = QStringLiteral("股票名称");
  const auto before = view->headerPaintCount();
  view->reset();
  settle();
  EXPECT_GT(view->headerPaintCount(), before);
  scrollAndPush("after a new title");
  // Sideways the header's scrolled columns move with the body.
  view->setHorizontalOffset(view->horizontalOffset() + 7);
  settle();
  expectShownAsPainted("sideways");
  scrollAndPush("after a sideways step");
}

// A row scrolling in was laid out and shaped while the loop was idle, not in
// the paint that shows it; and what changed in the model while a row was out
// of view (no update told the view) shows when it comes back.
TEST_P(GridViewScrollTest, RowsScrollInLaidOutAheadAndShowWhatChangedUnseen) {
  view->setVerticalOffset(100);
  settle();
  for (const int dy : {20, 20, -20, -20, -20}) {
    const auto before = view->layoutCount();
    view->setVerticalOffset(view->verticalOffset() + dy);
    view->viewport()->repaint();
    EXPECT_EQ(view->layoutCount(), before) << "dy " << dy;
    settle();
  }
  // Rows just below and just above the view change unseen.
  const auto [first, last] = view->visibleRange();
  for (const int row : {last + 1, last + 2, first - 1}) rows.ticks[row] = 9000 + row;
  for (const int dy : {40, -60}) {
    view->setVerticalOffset(view->verticalOffset() + dy);
    settle();
    // A view made now over the same rows: every row laid out from the model.
    auto* fresh = new GridView(&f.window);
    fresh->setSpec(view->spec());
    fresh->setModel(&rows);
    fresh->setGeometry(view->geometry());
    fresh->setVerticalOffset(view->verticalOffset());
    fresh->lower();
    fresh->show();
    EXPECT_EQ(view->grab().toImage(), fresh->grab().toImage()) << "dy " << dy;
    delete fresh;
  }
}

// The data replaced by the same rows (a page appended, a refresh): no row is
// laid out again, and what changed meanwhile shows. Other rows at the same
// places, or columns of another width, are laid out anew.
TEST_P(GridViewScrollTest, AResetOverTheSameRowsKeepsTheirLayoutAndShowsWhatChanged) {
  view->setVerticalOffset(137);
  settle();
  const auto [first, last] = view->visibleRange();
  rows.ticks[first + 2] = 4321;
  rows.ticks[last - 1] = 8765;
  auto before = view->layoutCount();
  view->reset();
  settle();
  EXPECT_EQ(view->layoutCount(), before);
  expectShownAsPainted("the same rows");
  // Other securities under the same rows.
  rows.shift = 3;
  before = view->layoutCount();
  view->reset();
  settle();
  EXPECT_GE(view->layoutCount(), before + quint64(last - first + 1));
  expectShownAsPainted("other rows");
  // A narrower column: every text laid out and elided for it.
  GridSpec spec = view->spec();
  spec.columns[0].width = 60;
  before = view->layoutCount();
  view->setSpec(spec);
  settle();
  EXPECT_GE(view->layoutCount(), before + quint64(last - first + 1));
  expectShownAsPainted("a narrower column");
}

// Every row in view shows the last value pushed for it, also after the view
// came to show one row more (its elements then sit in other slots).
TEST_P(GridViewScrollTest, EveryRowInViewShowsItsLastPushedValue) {
  view->setVerticalOffset(20 * 20);
  settle();
  view->setVerticalOffset(20 * 20 + 10);  // rows 20 to 40: one more in view
  settle();
  const auto [first, last] = view->visibleRange();
  ASSERT_EQ(last - first, 20);
  for (int round = 1; round <= 3; ++round) {
    for (int row = first; row <= last; ++row) {
      rows.ticks[row] = round * 100 + row;
      view->updateRow(row);
    }
    settle();
    expectShownAsPainted(("round " + std::to_string(round)).c_str());
  }
  // A scroll back by a few pixels and pushes again: the same.
  view->setVerticalOffset(20 * 20 + 3);
  settle();
  for (int row = view->visibleRange().first; row <= view->visibleRange().second; ++row) {
    rows.ticks[row] += 7;
    view->updateRow(row);
  }
  settle();
  expectShownAsPainted("after the step back");
}

// A block under a row spans the view and does not scroll sideways: a
// sideways step leaves it as a fresh paint shows it; a vertical one moves it
// with its row.
TEST_P(GridViewScrollTest, ABlockUnderARowStaysInPlaceWhenTheColumnsScroll) {
  auto* block = new QLabel(QStringLiteral("展开的内容 12,345.678"));
  block->setAutoFillBackground(true);
  block->setFixedHeight(40);
  view->setRowWidget(3, block);
  settle();
  for (const int dx : {7, 200, -201}) {
    view->setHorizontalOffset(view->horizontalOffset() + dx);
    settle();
    expectShownAsPainted(("dx " + std::to_string(dx)).c_str());
  }
  // Up and down it moves with its row.
  for (const int dy : {7, 30, -37}) {
    view->setVerticalOffset(view->verticalOffset() + dy);
    settle();
    expectShownAsPainted(("dy " + std::to_string(dy)).c_str());
  }
  view->setRowWidget(3, nullptr);
  delete block;
}

// The viewport is opaque (its scrolls move pixels) and fills itself what no
// row covers: under the last row and the rows without a colour of their own
// show its background, never what lay there before.
TEST_P(GridViewScrollTest, TheViewFillsWhatNoRowCovers) {
  EXPECT_TRUE(view->viewport()->testAttribute(Qt::WA_OpaquePaintEvent));
  const QColor base = view->viewport()->palette().color(view->viewport()->backgroundRole());
  GridSpec spec = view->spec();
  spec.zebra = {QColor(Qt::transparent), appTheme->color().background};
  view->setSpec(spec);
  rows.count = 3;
  view->reset();
  settle();
  expectShownAsPainted("three rows");
  const QRect g = view->geometry();
  const QImage shown = f.window.screen()->grabWindow(f.window.winId(), g.x(), g.y(), g.width(), g.height()).toImage();
  EXPECT_EQ(shown.pixelColor(390, 300).rgb(), base.rgb());  // under the last row
  EXPECT_EQ(shown.pixelColor(195, 32).rgb(), base.rgb());   // row 0, no colour of its own
}

INSTANTIATE_TEST_SUITE_P(Themes, GridViewScrollTest, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& info) { return info.param ? "dark" : "light"; });

}  // namespace
}  // namespace qorvi::table
