// Cell texts shared by the quote list pages.
#pragma once

#include <QString>
#include <optional>

namespace qorvi::module::quotes {

// Prices with three decimals, zero as "--", a sign when asked.
[[nodiscard]] QString listPriceText(std::optional<double> value, bool withSign);
// Percentages as the server sends them (already × 100), "--" when absent.
[[nodiscard]] QString listPercentText(std::optional<double> value, bool withSign);
// Amounts in 万/亿/万亿.
[[nodiscard]] QString listAmountText(std::optional<double> value);

}  // namespace qorvi::module::quotes
