#include "app/module/main/pages/quote/hk/quote_hk_bodies.h"

#include "app/widgets/status/status_placeholder.h"

#include <array>

namespace qorvi::module::main {

namespace {

constexpr std::size_t kCategoryCount = utils::enumCount<core::QuoteHKCategory>();

std::array<QuoteHKBodies::Factory, kCategoryCount>& hkBodyFactories() {
  static std::array<QuoteHKBodies::Factory, kCategoryCount> table;
  return table;
}

std::size_t hkBodySlot(core::QuoteHKCategory category) { return static_cast<std::size_t>(category); }

}  // namespace

void QuoteHKBodies::registerBody(core::QuoteHKCategory category, Factory factory) {
  hkBodyFactories().at(hkBodySlot(category)) = std::move(factory);
}

bool QuoteHKBodies::has(core::QuoteHKCategory category) { return static_cast<bool>(hkBodyFactories().at(hkBodySlot(category))); }

QWidget* QuoteHKBodies::build(core::QuoteHKCategory category, const QuoteHKBodyContext& context, QWidget* parent) {
  const Factory& factory = hkBodyFactories().at(hkBodySlot(category));
  if (factory) {
    if (QWidget* body = factory(context, parent)) return body;
  }
  if (QWidget* own = buildQuoteHKBody(category, context, parent)) return own;
  return new ui::StatusPlaceholder(ui::StatusPlaceholderType::comingSoon, parent);
}

}  // namespace qorvi::module::main
