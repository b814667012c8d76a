#include "app/widgets/simple_table/simple_table.h"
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

}  // namespace
}  // namespace qorvi::simple_table
