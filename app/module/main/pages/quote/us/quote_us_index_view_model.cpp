#include "app/module/main/pages/quote/us/quote_us_index_view_model.h"

#include "app/module/main/pages/quote/us/quote_us_category.h"
#include "state/provider_scope.h"

namespace qorvi::module::main {

const std::array<core::QuoteUSCategory, 5>& QuoteUSIndexViewModel::categories() const { return kQuoteUSCategories; }

void QuoteUSIndexViewModel::switchToCategory(core::QuoteUSCategory category) {
  if (!_controller) return;
  const int index = usTabIndex(category);
  if (index >= 0) _controller->setIndex(index);
}

bool QuoteUSIndexViewModel::switchFrom(QWidget* context, core::QuoteUSCategory category) {
  auto* tab = context ? state::maybeRead<QuoteUSIndexViewModel>(context) : nullptr;
  if (!tab) return false;
  tab->switchToCategory(category);
  return true;
}

}  // namespace qorvi::module::main
