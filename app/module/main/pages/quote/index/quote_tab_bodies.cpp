#include "app/module/main/pages/quote/index/quote_tab_bodies.h"

#include "app/widgets/status/status_placeholder.h"

#include <array>

namespace qorvi::module::main {

namespace {

constexpr std::size_t kTabCount = utils::enumCount<core::QuoteTabCategory>();

std::array<QuoteTabBodies::Factory, kTabCount>& factories() {
  static std::array<QuoteTabBodies::Factory, kTabCount> table;
  return table;
}

std::size_t slot(core::QuoteTabCategory category) { return static_cast<std::size_t>(category); }

}  // namespace

void QuoteTabBodies::registerBody(core::QuoteTabCategory category, Factory factory) {
  factories().at(slot(category)) = std::move(factory);
}

bool QuoteTabBodies::has(core::QuoteTabCategory category) {
  return static_cast<bool>(factories().at(slot(category)));
}

QWidget* QuoteTabBodies::build(core::QuoteTabCategory category, QWidget* parent) {
  const Factory& factory = factories().at(slot(category));
  if (factory) {
    if (QWidget* body = factory(parent)) return body;
  }
  return new ui::StatusPlaceholder(ui::StatusPlaceholderType::comingSoon, parent);
}

}  // namespace qorvi::module::main
