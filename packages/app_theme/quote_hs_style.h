// The sizes of the quote centre's mainland tab: the overview page's grid
// (its floor width is the shared overview layout's). The sub-tab bar uses the
// market tabs' QuoteHKTabStyle.
#pragma once

#include <QtGlobal>

namespace qorvi::theme {

struct HSOverviewStyle {
  // Between blocks and at the page edges.
  int gap = 16;
  // The Stock Connect rank block left of the money-flow block.
  int rankBlockWidth = 412;
};

}  // namespace qorvi::theme
