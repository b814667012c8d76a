// The sub-tabs of the US tab (core::QuoteUSCategory, in bar order) and
// their labels.
#pragma once

#include "app/core/enums/market_enums.h"

#include <QString>
#include <array>

class QWidget;

namespace qorvi::module::main {

inline constexpr std::array<core::QuoteUSCategory, 5> kQuoteUSCategories = {
    core::QuoteUSCategory::overview, core::QuoteUSCategory::allUsMiddleQuotes, core::QuoteUSCategory::cnGeneralStocks,
    core::QuoteUSCategory::etf, core::QuoteUSCategory::industryConcept};

// The sub-tab's label in the locale of `context`.
[[nodiscard]] QString usTabName(core::QuoteUSCategory category, const QWidget* context);
// The member name reported with a sub-tab tap or a "查看全部" ("etf", ...).
[[nodiscard]] QString usTabValueName(core::QuoteUSCategory category);
// The position of `category` in the bar, -1 when absent.
[[nodiscard]] int usTabIndex(core::QuoteUSCategory category);

}  // namespace qorvi::module::main
