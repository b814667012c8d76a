// The axis bounds of the bar-line chart over its widening rules.
#include "app/module/utils/finance/charts/axis_range.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace qorvi::module::finance;

namespace {

struct BoundsCase {
  const char* name;
  std::vector<std::optional<double>> values;
  bool right;
  double min;
  double max;
};

TEST(AxisRangeTest, WidensEachAxisByTheRules) {
  const std::vector<BoundsCase> cases = {
      {"all zero", {0, 0, 0}, false, -1, 2},
      {"one positive", {50}, false, 0, 150},
      {"one negative", {-4}, false, -12, 0},
      {"zero and fifty: the pad below is raised to 0", {0, 50}, false, 0, 55},
      {"clear of zero", {90, 110}, false, 88, 112},
      {"straddling, positive larger", {-10, 30}, true, -16.5, 33},
      {"straddling, negative larger", {-30, 10}, true, -33, 16.5},
      {"straddling, close sides", {-10, 12}, true, -11, 22},
      {"all negative", {-5, -20}, false, -22, 0},
      {"missing counts as 0", {std::nullopt, 50}, false, 0, 55},
  };
  for (const BoundsCase& c : cases) {
    std::vector<DataItem> data;
    for (std::size_t i = 0; i < c.values.size(); ++i) data.emplace_back(QString::number(i), std::vector{c.values[i]});
    const AxisBounds bounds = initAxisRange(data, {SerieConfig{.rightAxis = c.right}});
    const AxisRange& axis = c.right ? bounds.right : bounds.left;
    const AxisRange& other = c.right ? bounds.left : bounds.right;
    EXPECT_NEAR(axis.min, c.min, 1e-9) << c.name;
    EXPECT_NEAR(axis.max, c.max, 1e-9) << c.name;
    EXPECT_FALSE(other.isValid()) << c.name;
  }
}

TEST(AxisRangeTest, BarsAndLinesShareTheirAxisAndNonFiniteValuesCountAsMissing) {
  constexpr double nan = std::numeric_limits<double>::quiet_NaN();
  constexpr double inf = std::numeric_limits<double>::infinity();
  const std::vector<SerieConfig> series = {{.isLine = false}, {.isLine = true}, {.isLine = true, .rightAxis = true}};
  const std::vector<DataItem> data = {DataItem("a", {90, nan, -10}), DataItem("b", {inf, 110, 30})};
  const AxisBounds bounds = initAxisRange(data, series);
  // Left: 90, 0 (NaN), 0 (inf), 110 → [0, 121]; right: −10, 30 → [−16.5, 33].
  EXPECT_NEAR(bounds.left.min, 0, 1e-9);
  EXPECT_NEAR(bounds.left.max, 121, 1e-9);
  EXPECT_NEAR(bounds.right.min, -16.5, 1e-9);
  EXPECT_NEAR(bounds.right.max, 33, 1e-9);

  EXPECT_FALSE(data[0].values()[1].has_value());
  EXPECT_EQ(data[1].plotValues()[0], 0.0);
  EXPECT_EQ(DataItem("a", {nan}), DataItem("a", {std::nullopt}));
  EXPECT_FALSE(DataItem("a", {1.0}) == DataItem("a", {std::nullopt}));
  EXPECT_FALSE(DataItem("a", {1.0}) == DataItem("b", {1.0}));

  const AxisBounds none = initAxisRange({}, series);
  EXPECT_FALSE(none.left.isValid());
  EXPECT_FALSE(none.right.isValid());
}

}  // namespace
