// The description window's tables: rows per tab in the catalogue's
// explanation order, striped odd rows, names rather than bindings, and the
// segment moving the tabs.
#include "app/module/main/pages/desktop_main_layout/hot_key_setting/hot_key_description.h"

#include "app/module/utils/finance/custom_segment.h"
#include "app/providers/l10n/l10n.h"
#include "app/widgets/widget_events.h"

#include <QTest>
#include <gtest/gtest.h>

namespace qorvi::module::main {
namespace {

TEST(HotKeyDescriptionTest, TabsListNamesAndExplanationsInTheirOrder) {
  (void)l10n::L10n::load(QStringLiteral("en_US"));
  HotKeyDescription description;
  description.resize(750, 617);
  description.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&description));

  const std::vector<HotKeyDescriptionItem> common = description.list(HotKeyCategory::common)->items();
  ASSERT_EQ(common.size(), 11u);
  EXPECT_EQ(common.front().name, QStringLiteral("Show/Hide App"));
  EXPECT_EQ(common.back().name, QStringLiteral("Change Skin"));
  EXPECT_TRUE(common.front().detail.contains(QStringLiteral("Use condition")));
  EXPECT_FALSE(common[0].striped);
  EXPECT_TRUE(common[1].striped);
  for (const auto& row : common) EXPECT_FALSE(row.name.contains(u'+')) << "names, not bindings";

  const std::vector<HotKeyDescriptionItem> trade = description.list(HotKeyCategory::trade)->items();
  ASSERT_EQ(trade.size(), 24u);
  const auto position = [&trade](const QString& name) {
    return std::ranges::find_if(trade, [&](const HotKeyDescriptionItem& i) { return i.name == name; }) - trade.begin();
  };
  EXPECT_LT(position(QStringLiteral("Modify Order")), position(QStringLiteral("Cancel Order")));
  EXPECT_EQ(description.list(HotKeyCategory::market)->items().size(), 8u);
  EXPECT_EQ(description.list(HotKeyCategory::common)->rowRect(1).top(), 73) << "72-px rows and a 1-px divider";

  // Only the segment moves the tabs.
  EXPECT_EQ(description.currentIndex(), 0);
  finance::CustomSegment* segment = description.segment();
  qorvi::test::sendClick(segment, segment->segmentRect(2).center());
  EXPECT_EQ(description.currentIndex(), 2);
  EXPECT_EQ(segment->selected(), 2);
  (void)l10n::L10n::load(QStringLiteral("zh_CN"));
}

}  // namespace
}  // namespace qorvi::module::main
