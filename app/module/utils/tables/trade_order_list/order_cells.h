// The cell texts of the stock order tables and order details, so every place
// shows one order the same way.
#pragma once

#include <QString>
#include <optional>

class QWidget;

namespace qorvi::providers {
struct TradeOrder;
}

namespace qorvi::module::tables::OrderCells {

// The market-data symbol of the order: its asset code, else its stock code.
[[nodiscard]] QString symbolOf(const providers::TradeOrder& order);
// Price decimals of the order's security (2 on Shanghai and Shenzhen but
// ETFs and Shanghai B shares, else 3).
[[nodiscard]] int priceDigits(const providers::TradeOrder& order);

[[nodiscard]] QString priceText(const providers::TradeOrder& order, std::optional<double> price);
[[nodiscard]] QString quantityText(std::optional<double> quantity);
[[nodiscard]] QString averagePriceText(std::optional<double> price);
[[nodiscard]] QString turnoverText(std::optional<double> amount);
// "--" for an unfilled HKD at-auction order; else quantity × price.
[[nodiscard]] QString orderAmountText(const providers::TradeOrder& order);
[[nodiscard]] QString currencyText(const providers::TradeOrder& order);
// The order type's name; an unknown code itself; "--" without one.
[[nodiscard]] QString orderTypeText(const providers::TradeOrder& order, const QWidget* context = nullptr);
// The name from the position lookup, full-width forms made ASCII; "--"
// without a code.
[[nodiscard]] QString nameText(const providers::TradeOrder& order, QWidget* context = nullptr);
// The last price of the security's cached quote; "--" while none is known.
[[nodiscard]] QString lastPriceText(const providers::TradeOrder& order);
// Full-width forms (U+FF01–U+FF5E) to ASCII, U+3000 to a space, U+2500 to "-".
[[nodiscard]] QString halfWidth(QString text);

// The server's "yyyyMMddHHmmss…": the first 8 characters, a blank and the
// rest, read as a local time and shown "yyyy/M/d HH:mm:ss"; "" when that is
// no date, "--" below 8 characters.
[[nodiscard]] QString formatSpecDate(const std::optional<QString>& text);

// Not Shanghai or Shenzhen, not a market order, and amendable.
[[nodiscard]] bool isChangeable(const providers::TradeOrder& order);
[[nodiscard]] bool isCancelable(const providers::TradeOrder& order);

}  // namespace qorvi::module::tables::OrderCells
