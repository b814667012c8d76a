// The overview pages' market-index block size: the examples of the design
// within a hundredth, the width floor, the height floor and both ends of the
// card-to-chart ratio.
#include "app/module/main/pages/quote/components/over_view_layout_calculate.h"

#include <gtest/gtest.h>

namespace qorvi::module::main {
namespace {

struct SizeCase {
  double width;
  double height;
  double blockWidth;
  double topRowHeight;
};

TEST(OverViewLayoutCalculateTest, GivesTheDesignsSizes) {
  const SizeCase cases[] = {
      {1292, 860, 876.16, 315.78},
      {1920, 1080, 1317.46, 401.33},
      // The height floor: a short page still gets a block 250 high.
      {1000, 600, 876.16, 250},
      // Wide: the cards stop at 2.3 times their chart's height.
      {3000, 700, 1413.13, 253.56},
      // Tall: the chart is never higher than a card is wide.
      {1292, 2000, 876.16, 331.39},
      // The width floor.
      {1000, 860, 876.16, 315.78},
  };
  for (const SizeCase& c : cases) {
    const QSizeF size = OverViewLayoutCalculate::calculateMarketIndexSize(c.width, c.height);
    EXPECT_NEAR(size.width(), c.blockWidth, 0.01) << c.width << " x " << c.height;
    EXPECT_NEAR(size.height(), c.topRowHeight, 0.01) << c.width << " x " << c.height;
  }
}

TEST(OverViewLayoutCalculateTest, KeepsTheCardsBetweenOnceAndTwicePointThreeTheirChartsHeight) {
  for (double w : {1292.0, 1600.0, 2400.0, 4000.0}) {
    for (double h : {300.0, 700.0, 1080.0, 2400.0}) {
      const QSizeF size = OverViewLayoutCalculate::calculateMarketIndexSize(w, h);
      const double card = (size.width() - 50) / 3;
      const double chart = size.height() - 56;
      EXPECT_LE(card / chart, 2.3 + 1e-9) << w << " x " << h;
      EXPECT_GE(card / chart, 1 - 1e-9) << w << " x " << h;
      EXPECT_GE(size.height(), 250) << w << " x " << h;
    }
  }
}

}  // namespace
}  // namespace qorvi::module::main
