// Cell texts and the filter overlay shared by the quote list pages.
#pragma once

#include <QRect>
#include <QString>
#include <optional>

class QWidget;

namespace qorvi::module::quotes {

// Prices with three decimals, zero as "--", a sign when asked.
[[nodiscard]] QString listPriceText(std::optional<double> value, bool withSign);
// Percentages as the server sends them (already × 100), "--" when absent.
[[nodiscard]] QString listPercentText(std::optional<double> value, bool withSign);
// Amounts in 万/亿/万亿.
[[nodiscard]] QString listAmountText(std::optional<double> value);

// The filter panel over the upper three quarters of the table area, the veil
// (when there is one) over the rest, both above the table.
void placeFilterOverlay(QWidget* panel, QWidget* scrim, const QRect& tableArea);

}  // namespace qorvi::module::quotes
