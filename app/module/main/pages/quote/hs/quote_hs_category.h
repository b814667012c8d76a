// The sub-tabs of the mainland tab (core::QuoteHSCategory, in bar order)
// and their labels.
#pragma once

#include "app/core/enums/market_enums.h"

#include <QString>
#include <array>

class QWidget;

namespace qorvi::module::main {

inline constexpr std::array<core::QuoteHSCategory, 8> kQuoteHSCategories = {
    core::QuoteHSCategory::overview, core::QuoteHSCategory::sh,    core::QuoteHSCategory::sz,
    core::QuoteHSCategory::cyb,      core::QuoteHSCategory::hs300, core::QuoteHSCategory::zx100,
    core::QuoteHSCategory::sz50,     core::QuoteHSCategory::proportion};

// The sub-tab's label in the locale of `context`.
[[nodiscard]] QString hsTabName(core::QuoteHSCategory category, const QWidget* context);
// The member name reported with a sub-tab change ("overview", "hs300", ...).
[[nodiscard]] QString hsTabValueName(core::QuoteHSCategory category);
// The index of a constituent sub-tab ("000001.sh" ...), empty for the others.
[[nodiscard]] QString hsIndexSymbol(core::QuoteHSCategory category);

}  // namespace qorvi::module::main
