// The catalogue's tables: rows per tab, the description window's order and
// gaps, and names that follow the current language.
#include "app/module/main/pages/desktop_main_layout/hot_key_setting/hot_key_catalogue.h"

#include "app/providers/l10n/l10n.h"

#include <QLocale>
#include <gtest/gtest.h>

namespace qorvi::module::main {
namespace {

using core::HotKeyType;
using core::HotKeyTypeHelper;

QStringList idsOf(const std::vector<HotKeyCatalogue::DescriptionEntry>& entries) {
  QStringList ids;
  for (const auto& [id, text] : entries) ids << id;
  return ids;
}

TEST(HotKeyCatalogueTest, TabsHoldTwelveTwentyFourAndEightActionsWithoutTheRefresh) {
  EXPECT_EQ(HotKeyCatalogue::actions(HotKeyCategory::common).size(), 12u);
  EXPECT_EQ(HotKeyCatalogue::actions(HotKeyCategory::trade).size(), 24u);
  EXPECT_EQ(HotKeyCatalogue::actions(HotKeyCategory::market).size(), 8u);
  const auto& all = HotKeyCatalogue::allActions();
  ASSERT_EQ(all.size(), 44u);
  EXPECT_EQ(std::ranges::count(all, HotKeyType::tradeRefresh), 0);
  EXPECT_FALSE(HotKeyCatalogue::name(QStringLiteral("tradeRefresh")));
  // Every catalogued action has a name; ids outside have none.
  for (const HotKeyType type : all) EXPECT_TRUE(HotKeyCatalogue::name(HotKeyTypeHelper::name(type)));
  EXPECT_EQ(HotKeyCatalogue::nameText(QStringLiteral("nothing"), nullptr), QString());
  // The settings page lists "Cancel Order" before "Modify Order".
  const auto& trade = HotKeyCatalogue::actions(HotKeyCategory::trade);
  EXPECT_LT(std::ranges::find(trade, HotKeyType::tradeCancel), std::ranges::find(trade, HotKeyType::tradeChange));
}

TEST(HotKeyCatalogueTest, DescriptionRowsSkipTheFinancingTabAndPutModifyBeforeCancel) {
  const QStringList common = idsOf(HotKeyCatalogue::descriptionInfoCommon());
  ASSERT_EQ(common.size(), 11);
  EXPECT_FALSE(common.contains(QStringLiteral("toFinancingTab")));
  EXPECT_EQ(common.last(), QStringLiteral("changeSkin"));
  const QStringList trade = idsOf(HotKeyCatalogue::descriptionInfoTrade());
  ASSERT_EQ(trade.size(), 24);
  EXPECT_LT(trade.indexOf(QStringLiteral("tradeChange")), trade.indexOf(QStringLiteral("tradeCancel")));
  EXPECT_EQ(idsOf(HotKeyCatalogue::descriptionInfoMarket()).size(), 8);
}

TEST(HotKeyCatalogueTest, TextsFollowTheLanguageWithoutRebuildingTheTables) {
  const auto name = HotKeyCatalogue::name(QStringLiteral("toNextTab"));
  const auto title = HotKeyCatalogue::title(HotKeyCategory::trade);
  const auto& detail = HotKeyCatalogue::descriptionInfoCommon().front().second;
  (void)l10n::L10n::load(QStringLiteral("en_US"));
  EXPECT_EQ((*name)(nullptr), QStringLiteral("Next Tab"));
  EXPECT_EQ(title(nullptr), QStringLiteral("Trade"));
  EXPECT_TRUE(detail(nullptr).contains(QStringLiteral("description")));
  (void)l10n::L10n::load(QStringLiteral("zh_CN"));
  EXPECT_NE((*name)(nullptr), QStringLiteral("Next Tab"));
  EXPECT_NE(title(nullptr), QStringLiteral("Trade"));
}

}  // namespace
}  // namespace qorvi::module::main
