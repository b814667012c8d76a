#include "app/widgets/table/row_extents.h"

#include <gtest/gtest.h>

namespace qorvi::table {
namespace {

TEST(RowExtents, UniformRowsWithABlockUnderOne) {
  RowExtents e;
  e.setUniform(10, 29);
  EXPECT_EQ(e.total(), 290);
  EXPECT_EQ(e.offsetOf(3), 87);
  EXPECT_EQ(e.rowAt(86.9), 2);
  EXPECT_EQ(e.rowAt(87), 3);
  EXPECT_EQ(e.rowAt(10000), 9);
  e.setExtra(4, 100);
  EXPECT_EQ(e.extentOf(4), 129);
  EXPECT_EQ(e.offsetOf(5), 5 * 29 + 100);
  // The block belongs to row 4; the row after starts below it.
  EXPECT_EQ(e.rowAt(4 * 29 + 120), 4);
  EXPECT_EQ(e.rowAt(5 * 29 + 100), 5);
  EXPECT_EQ(e.rowAt(5 * 29 + 99), 4);
  EXPECT_EQ(e.total(), 390);
  e.setExtra(4, 0);
  EXPECT_EQ(e.total(), 290);
}

TEST(RowExtents, RowsByFunctionAndMeasuredRowsThatOnlyGrow) {
  RowExtents e;
  e.setFunction(100, [](int r) { return 10.0 + r % 3; });
  double y = 0;
  for (int r = 0; r < 100; ++r) {
    ASSERT_DOUBLE_EQ(e.offsetOf(r), y);
    ASSERT_EQ(e.rowAt(y), r);
    ASSERT_EQ(e.rowAt(y + e.extentOf(r) - 0.01), r);
    y += e.extentOf(r);
  }
  EXPECT_DOUBLE_EQ(e.total(), y);

  RowExtents m;
  m.setMeasured(5, 20);
  EXPECT_FALSE(m.grow(2, 15));
  EXPECT_TRUE(m.grow(2, 40));
  EXPECT_FALSE(m.grow(2, 30));
  m.setExtra(0, 5);
  EXPECT_EQ(m.offsetOf(3), 20 + 5 + 20 + 40);
  EXPECT_EQ(m.rowAt(20 + 5 + 20 + 39), 2);
  EXPECT_EQ(m.total(), 125);
  EXPECT_EQ(RowExtents().rowAt(0), -1);
}

}  // namespace
}  // namespace qorvi::table
