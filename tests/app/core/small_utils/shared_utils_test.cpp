// Small shared utilities: the typed subtree value, the step curve and the
// enumerations' text forms.
#include "app/core/enums/image_asset_type.h"
#include "app/core/enums/sort_order.h"
#include "app/core/utils/environment.h"
#include "app/core/utils/pulse_curve.h"
#include "support/test_support.h"

#include <QLabel>
#include <gtest/gtest.h>

namespace {

using namespace qorvi;
using namespace qorvi::core;
using namespace qorvi::utils;

TEST(Environment, NearestValueAndChangesOnlyWhenDifferent) {
  QWidget root;
  auto* leaf = new QLabel(QStringLiteral("x"));
  auto* inner = environment<QString>(leaf, QStringLiteral("00700.hk"));
  auto* outer = new Environment<int>(5, inner, &root);
  EXPECT_EQ(Environment<QString>::of(leaf), QStringLiteral("00700.hk"));
  EXPECT_EQ(Environment<int>::of(leaf), 5);
  EXPECT_EQ(Environment<double>::of(leaf), std::nullopt);

  // A null value gives the child itself: lookups find the outer value.
  auto* bare = new QLabel;
  EXPECT_EQ(environment<int>(bare, std::nullopt, outer), bare);
  EXPECT_EQ(Environment<int>::of(bare), 5);

  std::vector<int> heard;
  ASSERT_TRUE(Environment<int>::watch(leaf, [&](const int& v) { heard.push_back(v); }));
  outer->setValue(5);
  outer->setValue(6);
  ASSERT_TRUE(test::waitUntil([&] { return !heard.empty(); }));
  QCoreApplication::processEvents();
  EXPECT_EQ(heard, std::vector<int>{6});
  EXPECT_EQ(Environment<int>::of(leaf), 6);
}

TEST(PulseCurve, JumpsRightAfterTheStart) {
  EXPECT_EQ(PulseCurve::transform(0), 0);
  EXPECT_EQ(PulseCurve::transform(0.001), 1);
  EXPECT_EQ(PulseCurve::transform(1), 1);
  EXPECT_EQ(PulseCurve::easingCurve().valueForProgress(0.5), 1);
}

TEST(SharedEnums, PrintAsTypeDotValue) {
  EXPECT_EQ(enumText(Order::DESC), QStringLiteral("Order.DESC"));
  EXPECT_EQ(enumValues<Order>().size(), 3u);
  EXPECT_EQ(enumText(AssetType::network), QStringLiteral("AssetType.network"));
  EXPECT_EQ(enumByName<AssetType>("unknown"), AssetType::unknown);
}

}  // namespace
