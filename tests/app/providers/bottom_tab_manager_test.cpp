#include "app/providers/bottom_tab_manager.h"

#include <gtest/gtest.h>

namespace qorvi::providers {
namespace {

TEST(MainTabsManager, EverySetNotifiesAndRemembersThePreviousTab) {
  MainTabsManager tabs;
  EXPECT_EQ(tabs.currentBottomNavbarIndex(), 0);
  EXPECT_EQ(tabs.preBottomNavbarIndex(), 0);
  std::vector<std::pair<int, int>> heard;  // (previous, current) at each notification
  QObject context;
  tabs.listen(&context, [&] { heard.emplace_back(tabs.preBottomNavbarIndex(), tabs.currentBottomNavbarIndex()); });

  tabs.setCurrentBottomNavbarIndex(MainTabsManager::kMarketTab);
  tabs.setCurrentBottomNavbarIndex(MainTabsManager::kTradeTab);
  // The same tab again still notifies; previous and current then agree, which
  // a tab page reads as "not newly shown".
  tabs.setCurrentBottomNavbarIndex(MainTabsManager::kTradeTab);
  EXPECT_EQ(heard, (std::vector<std::pair<int, int>>{{0, 1}, {1, 2}, {2, 2}}));
}

}  // namespace
}  // namespace qorvi::providers
