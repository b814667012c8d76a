#include "app/module/main/pages/quote/hs/quote_hs_index_view_model.h"

#include "app/module/main/pages/quote/hs/quote_hs_category.h"
#include "state/provider_scope.h"

#include <algorithm>

namespace qorvi::module::main {

const std::array<core::QuoteHSCategory, 8>& QuoteHSIndexViewModel::categories() const { return kQuoteHSCategories; }

void QuoteHSIndexViewModel::setTabSelectTab() {
  if (!_controller) return;
  const auto found = std::find(kQuoteHSCategories.begin(), kQuoteHSCategories.end(), core::QuoteHSCategory::proportion);
  if (found == kQuoteHSCategories.end()) return;
  _controller->setIndex(static_cast<int>(found - kQuoteHSCategories.begin()));
}

bool QuoteHSIndexViewModel::openProportionTab(QWidget* context) {
  auto* tab = context ? state::maybeRead<QuoteHSIndexViewModel>(context) : nullptr;
  if (!tab) return false;
  tab->setTabSelectTab();
  return true;
}

}  // namespace qorvi::module::main
