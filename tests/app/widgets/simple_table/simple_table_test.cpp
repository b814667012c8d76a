#include "app/widgets/simple_table/simple_table.h"
#include "app/widgets/simple_table/simple_table_grid.h"
#include "app/widgets/simple_table/simple_table_slivers.h"
#include "app/widgets/sliver/sliver_scroll_view.h"
#include "app/widgets/table/grid_view.h"
#include "table_fixture.h"

#include <QLabel>
#include <gtest/gtest.h>

namespace qorvi::simple_table {
namespace {

using table::test::TableFixture;

SimpleTable::Options options(bool scroll, int rows) {
  SimpleTable::Options o;
  o.horizontalScroll = scroll;
  o.rowCount = rows;
  o.columnCount = 6;
  o.rowHeaderWidth = 100;
  o.headerHeight = 30;
  o.rowHeight = [](int r) { return r % 2 ? 50.0 : 40.0; };
  o.columnWidth = [](int) { return 80.0; };
  o.cellInsets = QMarginsF(10, 8, 10, 6);
  o.cellBuilder = [](int c, int r) { return table::GridCell::ofText(QStringLiteral("%1/%2").arg(c).arg(r), Qt::black, 12); };
  o.headerCellBuilder = [](int c) { return table::GridCell::ofText(QStringLiteral("h%1").arg(c), Qt::black, 12); };
  o.rightMask = true;
  return o;
}

class SimpleTableTest : public testing::Test {
protected:
  TableFixture f;
  SimpleTable* table = nullptr;
  void make(SimpleTable::Options o) {
    table = new SimpleTable(std::move(o), &f.window);
    table->resize(400, 300);
    f.showWindow({400, 300});
  }
};

TEST_F(SimpleTableTest, RowsSitBelowTheTopInsetAndTapsReportTableRows) {
  make(options(true, 10));
  EXPECT_EQ(table->rowRect(0).top(), 30 + 8);
  EXPECT_EQ(table->rowRect(1).top(), 30 + 8 + 40);
  EXPECT_EQ(table->rowRect(1).height(), 50);
  std::vector<std::pair<int, int>> taps;
  QObject::connect(table, &SimpleTable::rowTapped, [&](int r, int c) { taps.emplace_back(r, c); });
  // Row 1, data column 0 (after the row header and the 10-px left inset).
  QTest::mouseClick(table->view()->viewport(), Qt::LeftButton, {}, QPoint(100 + 10 + 40, 30 + 8 + 40 + 20));
  QTest::mouseClick(table->view()->viewport(), Qt::LeftButton, {}, QPoint(50, 30 + 8 + 20));
  EXPECT_EQ(taps, (std::vector<std::pair<int, int>>{{1, 0}, {0, -1}}));
  EXPECT_EQ(SimpleTable::of(table->view()->viewport()), table);
  QWidget outside;
  EXPECT_EQ(SimpleTable::of(&outside), nullptr);
}

TEST_F(SimpleTableTest, TheRightMaskHidesNearTheEndAndComesBack) {
  make(options(true, 10));
  // Content: 100 + 10 + 6 x 80 + 10 = 600 in 400: 200 to scroll.
  EXPECT_EQ(table->view()->maxHorizontalOffset(), 200);
  EXPECT_TRUE(table->isRightMaskShown());
  table->setHorizontalOffset(149);
  EXPECT_TRUE(table->isRightMaskShown());
  table->setHorizontalOffset(151);
  EXPECT_FALSE(table->isRightMaskShown());
  table->setHorizontalOffset(20);
  EXPECT_TRUE(table->isRightMaskShown());
  // Header and rows share the one offset.
  EXPECT_EQ(table->view()->headerCellRect(3).left(), table->view()->cellRect(1, 3).left());
}

TEST_F(SimpleTableTest, WithoutSidewaysScrollTheDataCellsSpreadAcrossTheRow) {
  auto o = options(false, 3);
  o.columnCount = 2;
  make(o);
  // Items: left inset 10, two 80-px cells, right inset 10 in 300 px: 120 px over three gaps.
  const QRectF first = table->view()->cellRect(1, 3);
  const QRectF second = table->view()->cellRect(1, 5);
  EXPECT_NEAR(first.left(), 100 + 10 + 40, 0.5);
  EXPECT_NEAR(second.left(), 100 + 10 + 40 + 80 + 40, 0.5);
  // The cells there are the data columns' own, the gaps hold none.
  const table::GridModel* model = table->view()->model();
  table::GridCell cell;
  model->cell(1, 3, cell);
  EXPECT_EQ(cell.text, o.cellBuilder(0, 0).text);
  cell.clear();
  model->cell(1, 5, cell);
  EXPECT_EQ(cell.text, o.cellBuilder(1, 0).text);
  cell.clear();
  model->cell(1, 4, cell);
  EXPECT_EQ(cell.kind, table::GridCell::Kind::empty);
  EXPECT_EQ(detail::dataColumnOf(o, 2), -1);
  EXPECT_EQ(detail::dataColumnOf(o, 5), 1);
}

TEST_F(SimpleTableTest, NoRowsShowTheHeaderTheTopSpaceAndTheFooter) {
  auto o = options(true, 0);
  QPointer<QLabel> footer;
  o.footerBuilder = [&footer] {
    footer = new QLabel(QStringLiteral("footer"));
    footer->setFixedHeight(20);
    return footer.data();
  };
  make(o);
  ASSERT_TRUE(footer);
  EXPECT_TRUE(footer->isVisible());
  EXPECT_EQ(footer->mapTo(table->view()->viewport(), QPoint(0, 0)).y(), 30 + 8);
}

// Sliver form: a 60-px box above, the table below it in a 400 × 300 host.
class SimpleTableSliversTest : public testing::Test {
protected:
  TableFixture f;
  ui::SliverScrollView* host = nullptr;
  SimpleTableSlivers* table = nullptr;
  void make(SimpleTable::Options o) {
    host = new ui::SliverScrollView(&f.window);
    auto* box = new QWidget;
    box->setFixedHeight(60);
    host->addSection(new ui::SliverBox(box));
    table = new SimpleTableSlivers(std::move(o));
    table->addTo(host);
    host->setGeometry(0, 0, 400, 300);
    f.showWindow({400, 300});
    host->relayout();
  }
};

TEST_F(SimpleTableSliversTest, TheHeaderSticksAndTheBodyCoversOnlyWhatIsInView) {
  auto o = options(true, 100);
  o.padding = QMarginsF(12, 5, 12, 7);
  o.footerBuilder = [] {
    auto* footer = new QLabel(QStringLiteral("footer"));
    footer->setFixedHeight(25);
    return footer;
  };
  make(o);
  // 60 + padding 5 + header 30 + top inset 8 + 50 rows of 40 and 50 of 50 +
  // footer 25 + bottom inset 6 + padding 7.
  EXPECT_EQ(host->contentExtent(), 60 + 5 + 30 + 8 + 50 * 40 + 50 * 50 + 25 + 6 + 7);
  QWidget* headerBox = table->headerView()->parentWidget();
  EXPECT_EQ(headerBox->mapTo(host->viewport(), QPoint(0, 0)).y(), 65);
  EXPECT_EQ(table->headerView()->mapTo(host->viewport(), QPoint(0, 0)).x(), 12);

  host->jumpTo(1000);
  EXPECT_EQ(headerBox->mapTo(host->viewport(), QPoint(0, 0)).y(), 0);
  table::GridView* body = table->bodyView();
  EXPECT_TRUE(body->isVisible());
  EXPECT_LE(body->height(), host->viewport()->height());
  EXPECT_EQ(body->width(), 400 - 24);
  // Row 20 (content y 60 + 5 + 30 + 8 + 10 x 40 + 10 x 50 = 1003) shows 3 px
  // below the top of the view, under the stuck header.
  const QRectF row = body->rowRect(21);
  EXPECT_NEAR(body->mapTo(host->viewport(), row.topLeft().toPoint()).y(), 3, 1);

  // A wheel turn over the rows is left to the host (a real turn then goes on
  // to it): the rows never move inside the grid.
  const int inside = body->verticalOffset();
  QWheelEvent turn(QPointF(100, 100), QPointF(body->viewport()->mapToGlobal(QPoint(100, 100))), QPoint(0, -120),
                   QPoint(0, -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
  QCoreApplication::sendEvent(body->viewport(), &turn);
  EXPECT_FALSE(turn.isAccepted());
  EXPECT_EQ(body->verticalOffset(), inside);

  host->jumpTo(host->maxOffset());
  EXPECT_LE(body->height(), host->viewport()->height());
  for (QWidget* w : host->viewport()->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
    if (w->isVisible()) EXPECT_LE(w->height(), host->viewport()->height());
  }
}

TEST_F(SimpleTableSliversTest, HeaderAndRowsShareTheSidewaysOffsetAndTapsReportTableRows) {
  make(options(true, 10));
  table::GridView* body = table->bodyView();
  body->setHorizontalOffset(70);
  EXPECT_EQ(table->headerView()->horizontalOffset(), 70);
  EXPECT_EQ(table->headerView()->headerCellRect(3).left(), body->cellRect(1, 3).left());
  table->setHorizontalOffset(190);
  EXPECT_EQ(body->horizontalOffset(), 190);
  EXPECT_FALSE(table->isRightMaskShown());
  table->setHorizontalOffset(0);
  EXPECT_TRUE(table->isRightMaskShown());

  std::vector<std::pair<int, int>> taps;
  QObject::connect(table, &SimpleTableSlivers::rowTapped, [&](int r, int c) { taps.emplace_back(r, c); });
  const QPoint inRow1 = body->rowRect(2).center().toPoint();
  QTest::mouseClick(body->viewport(), Qt::LeftButton, {}, QPoint(50, inRow1.y()));
  EXPECT_EQ(taps, (std::vector<std::pair<int, int>>{{1, -1}}));
}

TEST_F(SimpleTableSliversTest, NoRowsLeaveTheHeaderTheTopSpaceAndTheFooter) {
  auto o = options(false, 0);
  o.footerBuilder = [] {
    auto* footer = new QLabel(QStringLiteral("footer"));
    footer->setFixedHeight(25);
    return footer;
  };
  make(o);
  EXPECT_EQ(host->contentExtent(), 60 + 30 + 8 + 25 + 6);
  o.rowCount = 2;
  table->setOptions(o);
  host->relayout();
  EXPECT_EQ(host->contentExtent(), 60 + 30 + 8 + 40 + 50 + 25 + 6);
}

}  // namespace
}  // namespace qorvi::simple_table
