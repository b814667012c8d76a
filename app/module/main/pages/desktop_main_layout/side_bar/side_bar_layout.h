// The side bar's vertical layout as a function of its height: the logo block
// on top, the bottom group at the bottom, the tab column in between.
#pragma once

namespace qorvi::module::main {

struct SideBarMetrics {
  int logoBlock = 68;
  int bottomGroup = 220;  // seven 30-high entries, 8 of gaps, two 1-high spacers
  int tab = 30;
  int labelledTab = 46;
  int tabGap = 20;
};

[[nodiscard]] const SideBarMetrics& sideBarMetrics();

struct SideBarLayout {
  int tabColumn = 0;
  bool showLabels = true;
};

// For a bar `height` high with `tabs` tabs.
[[nodiscard]] SideBarLayout sideBarLayout(int height, int tabs = 8);

}  // namespace qorvi::module::main
