#include "app/providers/bottom_tab_manager.h"

namespace qorvi::providers {

void MainTabsManager::setCurrentBottomNavbarIndex(int index) {
  _preBottomNavbarIndex = _currentBottomNavbarIndex;
  _currentBottomNavbarIndex = index;
  notifyListeners();
}

}  // namespace qorvi::providers
