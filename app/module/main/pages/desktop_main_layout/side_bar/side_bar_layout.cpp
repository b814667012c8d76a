#include "app/module/main/pages/desktop_main_layout/side_bar/side_bar_layout.h"

#include <algorithm>

namespace qorvi::module::main {

const SideBarMetrics& sideBarMetrics() {
  static const SideBarMetrics metrics;
  return metrics;
}

SideBarLayout sideBarLayout(int height, int tabs) {
  const SideBarMetrics& m = sideBarMetrics();
  const int room = height - m.bottomGroup - m.logoBlock;
  const int full = (m.labelledTab + m.tabGap) * tabs - m.tabGap;
  if (room >= full) return {full, true};
  // Icons only while they fit but labelled tabs do not; with less room still
  // the labels come back (the tabs overlap either way).
  const bool hide = room > m.tab * tabs && room < m.labelledTab * tabs;
  return {std::max(0, room), !hide};
}

}  // namespace qorvi::module::main
