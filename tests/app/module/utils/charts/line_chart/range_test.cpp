// Range arithmetic the axes scale by: union and intersection with NaN and
// infinite bounds, the outward rounding and its zero bounds, the widening,
// and the conversions between data and plot pixels.
#include "app/module/utils/charts/line_chart/range.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

using namespace qorvi::charts;

namespace {

constexpr double inf = std::numeric_limits<double>::infinity();

TEST(LineChartRangeTest, UnionIntersectionAndBoundsFold) {
  EXPECT_EQ(Range::union_({1, 5}, {-2, 3}), (Range{-2, 5}));
  EXPECT_EQ(Range::intersection({1, 5}, {-2, 3}), (Range{1, 3}));
  // A NaN bound stays NaN whichever side it is on.
  EXPECT_TRUE(std::isnan(Range::union_({NAN, 1}, {0, 2}).min));
  EXPECT_TRUE(std::isnan(Range::union_({0, 2}, {NAN, 1}).min));
  EXPECT_EQ(Range::union_({0, 2}, {NAN, 1}).max, 2);
  // Empty folds.
  EXPECT_EQ(Range::unionRanges(std::vector<Range>{}), (Range{inf, -inf}));
  EXPECT_EQ(Range::intersectionRanges({}), (Range{-inf, inf}));
  EXPECT_EQ(Range::unionRanges({{0, 1}, {4, 9}, {-1, 2}}), (Range{-1, 9}));
  EXPECT_EQ(Range::intersectionRanges({{0, 10}, Range::lowBound(2), Range::highBound(7)}), (Range{2, 7}));
  EXPECT_EQ((Range{1, 2}).copyWith(5), (Range{1, 5}));
  EXPECT_EQ((Range{1, 2}).copyWith(std::nullopt, -3), (Range{-3, 2}));
  EXPECT_FALSE((Range{1, 2}) == (Range{1, 3}));
}

struct HighestBitCase {
  Range in;
  Range out;
};

TEST(LineChartRangeTest, HighestBitRoundsOutwardAndKeepsZeroBounds) {
  const HighestBitCase cases[] = {
      {{-1234, 5678}, {-1300, 5700}},
      {{0.012, 0.4}, {0.01, 0.4}},
      {{0.5, 1000}, {0, 1000}},
      {{0, 0}, {0, 0}},
      {{0, 1000}, {0, 1000}},
      {{-1000, 0}, {-1000, 0}},
      {{1, inf}, {1, inf}},
      {{-inf, inf}, {-inf, inf}},
  };
  for (const HighestBitCase& c : cases) {
    const Range r = Range::highestBit(c.in);
    if (!c.in.isFinite()) {
      EXPECT_EQ(r, c.in);
      continue;
    }
    EXPECT_NEAR(r.min, c.out.min, std::abs(c.out.min) * 1e-12 + 1e-15) << toString(c.in).toStdString();
    EXPECT_NEAR(r.max, c.out.max, std::abs(c.out.max) * 1e-12 + 1e-15) << toString(c.in).toStdString();
  }
  // A negative zero bound rounds to a plain zero and the range stays finite.
  const Range signedZero = Range::highestBit({-0.0, 5});
  EXPECT_TRUE(signedZero.isFinite());
  EXPECT_EQ(signedZero.min, 0);
  EXPECT_FALSE(std::signbit(signedZero.min));
  EXPECT_EQ(signedZero.max, 5);
  // (0, 0) is a finite range with no span: the fund-flow chart's opening state.
  EXPECT_TRUE(Range::highestBit({0, 0}).isFinite());
}

TEST(LineChartRangeTest, HighestBitNeverLeavesTheFiniteNumbers) {
  constexpr double big = std::numeric_limits<double>::max();
  constexpr double tiny = std::numeric_limits<double>::denorm_min();
  const Range edges[] = {{0, tiny}, {-tiny, tiny}, {0, big}, {big * 0.95, big}, {-big, 0}, {-big * 0.99, 1},
                         {1e-310, 1e-309}, {-5e-324, 0}};
  for (const Range& in : edges) {
    const Range r = Range::highestBit(in);
    EXPECT_TRUE(r.isFinite()) << toString(in).toStdString();
    EXPECT_LE(r.min, in.min);
    EXPECT_GE(r.max, in.max);
  }
  std::mt19937_64 rng(55);
  std::uniform_real_distribution<double> mantissa(-10, 10);
  std::uniform_int_distribution<int> exponent(-320, 307);
  for (int i = 0; i < 20000; ++i) {
    double a = mantissa(rng) * std::pow(10.0, exponent(rng));
    double b = mantissa(rng) * std::pow(10.0, exponent(rng));
    if (!std::isfinite(a) || !std::isfinite(b)) continue;
    if (a > b) std::swap(a, b);
    const Range r = Range::highestBit({a, b});
    ASSERT_FALSE(std::isnan(r.min) || std::isnan(r.max)) << a << " " << b;
    ASSERT_TRUE(r.isFinite()) << a << " " << b;
  }
}

TEST(LineChartRangeTest, CenteralScaleWidensByATenthEachSide) {
  EXPECT_EQ(Range::centeralScale({10, 20}), (Range{9, 21}));
  EXPECT_EQ(Range::centeralScale({-5, 5}), (Range{-6, 6}));
  EXPECT_EQ(Range::centeralScale({0, 0}), (Range{0, 0}));
  // Widening two infinite bounds of one sign is NaN: unchanged.
  EXPECT_EQ(Range::centeralScale({inf, inf}), (Range{inf, inf}));
  // The chart's usual adjuster chain on a flat day of zeros stays (0, 0).
  EXPECT_EQ(Range::highestBit(Range::centeralScale({0, 0})), (Range{0, 0}));
}

TEST(LineChartRangeTest, AreaConvertsBothWaysAndAZeroSpanMapsToItsStart) {
  const Area area{{0, 100}, {-50, 50}};
  const QSizeF size(200, 100);
  EXPECT_EQ(area.convertPointToGird({0, -50}, size), QPointF(0, 100));
  EXPECT_EQ(area.convertPointToGird({100, 50}, size), QPointF(200, 0));
  EXPECT_EQ(area.convertPointToGird({25, 0}, size), QPointF(50, 50));
  for (const QPointF p : {QPointF(3, 7), QPointF(190, 12.5), QPointF(0, 100)}) {
    const QPointF back = area.convertPointToGird(area.convertPointFromGrid(p, size), size);
    EXPECT_NEAR(back.x(), p.x(), 1e-9);
    EXPECT_NEAR(back.y(), p.y(), 1e-9);
  }
  const Area flat{{0, 10}, {0, 0}};
  const QPointF px = flat.convertPointToGird({5, 0}, size);
  EXPECT_EQ(px, QPointF(100, 100));
  EXPECT_EQ(flat.convertPointFromGrid({100, 20}, size), QPointF(5, 0));
  EXPECT_TRUE(Area{} == (Area{{0, 0}, {0, 0}}));
}

}  // namespace
