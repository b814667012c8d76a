// The selected tab of the older main layout's bottom bar and the one selected
// before it. Tab pages listen and act when the current tab differs from the
// previous one and is their own (1 the market pages, 2 the trade entry, 3 the
// account list). The main window's root offers a new one; never mirrored.
#pragma once

#include "state/change_notifier.h"

namespace qorvi::providers {

class MainTabsManager final : public state::ChangeNotifier {
  Q_OBJECT

public:
  inline static constexpr int kMarketTab = 1;
  inline static constexpr int kTradeTab = 2;
  inline static constexpr int kAccountTab = 3;

  explicit MainTabsManager(QObject* parent = nullptr) : ChangeNotifier(parent) {}

  [[nodiscard]] int currentBottomNavbarIndex() const { return _currentBottomNavbarIndex; }
  [[nodiscard]] int preBottomNavbarIndex() const { return _preBottomNavbarIndex; }

  // Remembers the current tab as the previous one, stores the new one and
  // notifies, also for the same tab again (then both read the same, which a
  // tab page takes as "nothing changed").
  void setCurrentBottomNavbarIndex(int index);

private:
  int _currentBottomNavbarIndex = 0;
  int _preBottomNavbarIndex = 0;
};

}  // namespace qorvi::providers
