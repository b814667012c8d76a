// The Hong Kong tab's bodies that the quote centre builds itself.
#include "app/module/main/pages/quote/hk/hk_overview_container.h"
#include "app/module/main/pages/quote/hk/quote_hk_bodies.h"

namespace qorvi::module::main {

QWidget* buildQuoteHKBody(core::QuoteHKCategory category, const QuoteHKBodyContext& context, QWidget* parent) {
  (void)context;
  switch (category) {
    case core::QuoteHKCategory::overview:
      return new HKOverviewContainer(parent);
    default:
      return nullptr;
  }
}

}  // namespace qorvi::module::main
