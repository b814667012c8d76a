#include "app/module/main/pages/quote/hk/quote_hk_index_view_model.h"

#include "app/core/controller/page_jump_controller.h"
#include "app/module/main/pages/quote/hk/quote_hk_category.h"
#include "app/widgets/stack/tab_controller.h"

#include <algorithm>

namespace qorvi::module::main {

QuoteHKIndexViewModel::QuoteHKIndexViewModel() = default;

QuoteHKIndexViewModel::~QuoteHKIndexViewModel() { _pageJump.cancel(); }

const std::array<core::QuoteHKCategory, 12>& QuoteHKIndexViewModel::categories() const {
  return kQuoteHKCategories;
}

void QuoteHKIndexViewModel::setTabController(ui::TabController* controller) {
  _controller = controller;
  _pageJump.cancel();
  // The stream replays its latest event, so a jump made before the bar existed lands now.
  _pageJump = controller::PageJumpController::shared().addEventListener(
      [this](const controller::PageEventPtr& event) {
        if (event && event->as<controller::WarrantPageEvent>()) {
          setTabSelectTab(core::QuoteHKCategory::warrantsCenter);
        }
      });
}

void QuoteHKIndexViewModel::setTabSelectTab(core::QuoteHKCategory category) {
  if (!_controller) return;
  const auto found = std::find(kQuoteHKCategories.begin(), kQuoteHKCategories.end(), category);
  if (found == kQuoteHKCategories.end()) return;
  _controller->setIndex(static_cast<int>(found - kQuoteHKCategories.begin()));
}

void QuoteHKIndexViewModel::dispose() {
  _pageJump.cancel();
  view_model::ViewModelNotifier::dispose();
}

}  // namespace qorvi::module::main
