// The sub-tabs of the Hong Kong tab (core::QuoteHKCategory, in bar order)
// and their labels.
#pragma once

#include "app/core/enums/market_enums.h"

#include <QString>
#include <array>

class QWidget;

namespace qorvi::module::main {

inline constexpr std::array<core::QuoteHKCategory, 12> kQuoteHKCategories = {
    core::QuoteHKCategory::overview,       core::QuoteHKCategory::allStock,
    core::QuoteHKCategory::hsi,            core::QuoteHKCategory::hscei,
    core::QuoteHKCategory::hstech,         core::QuoteHKCategory::hketf,
    core::QuoteHKCategory::mainRank,       core::QuoteHKCategory::ahRank,
    core::QuoteHKCategory::warrantsCenter, core::QuoteHKCategory::warrantsStatistics,
    core::QuoteHKCategory::proportion,     core::QuoteHKCategory::ipo};

// The sub-tab's label in the locale of `context`.
[[nodiscard]] QString hkTabName(core::QuoteHKCategory category, const QWidget* context);
// The member name reported with a sub-tab change ("ahRank", ...).
[[nodiscard]] QString hkTabValueName(core::QuoteHKCategory category);
// The index symbol of a constituent sub-tab ("HSI.HK" ...), empty for the others.
[[nodiscard]] QString hkIndexSymbol(core::QuoteHKCategory category);

}  // namespace qorvi::module::main
