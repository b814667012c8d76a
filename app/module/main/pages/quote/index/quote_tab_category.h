// The quote centre's top tabs (core::QuoteTabCategory, in tab order) and
// their labels.
#pragma once

#include "app/core/enums/market_enums.h"

#include <QString>
#include <array>

class QWidget;

namespace qorvi::module::main {

inline constexpr std::array<core::QuoteTabCategory, 6> kQuoteTabs = {
    core::QuoteTabCategory::selfSelect, core::QuoteTabCategory::hk,     core::QuoteTabCategory::hs,
    core::QuoteTabCategory::us,         core::QuoteTabCategory::global, core::QuoteTabCategory::fund};

// The tab's label in the locale of `context`.
[[nodiscard]] QString tabName(core::QuoteTabCategory category, const QWidget* context);
// The member name reported with a tap ("selfSelect", "global", ...).
[[nodiscard]] QString tabValueName(core::QuoteTabCategory category);

}  // namespace qorvi::module::main
