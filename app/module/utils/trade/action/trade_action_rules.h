// The order entry's pure rules: reading the price and quantity fields, the
// submit guard, the minimum price unit in exact decimals, the price steps of
// a quote and the amount an order commits.
#pragma once

#include "app/core/enums/trade_enums.h"
#include "app/module/utils/tables/fund_trade_order_list/order_type.h"
#include "app/quote/data/quote_enums.h"
#include "decimal/decimal.h"

#include <QString>
#include <QtGlobal>
#include <optional>

namespace qorvi::quote {
class QuoteModel;
}

namespace qorvi::module::trade::TradeActionRules {

// The largest quantity the field holds and an order may carry.
inline constexpr qint64 kMaxQuantity = 9'999'999'999;

[[nodiscard]] bool isModify(core::TradePageMode mode);
[[nodiscard]] bool isGrey(core::TradePageMode mode);

// The trimmed text as a number when above 0, else 0.
[[nodiscard]] double readPrice(const QString& text);
// The same number exactly as written ("3.334" is 3.334, not its nearest
// double); none when readPrice gives 0.
[[nodiscard]] std::optional<Decimal> readExactPrice(const QString& text);

struct QuantityRead {
  qint64 quantity = 0;
  // The text held more than kMaxQuantity and must be written back capped.
  bool capped = false;
};
// The trimmed text without its group separators, truncated to whole shares.
[[nodiscard]] QuantityRead readQuantity(const QString& text);

// The submit button is off and a press does nothing.
[[nodiscard]] bool isSubmitDisabled(const QString& assetId, double price, qint64 quantity);

// The price is not a whole multiple of the step, compared on the numbers'
// shortest decimal texts (10.01 with 0.02 is, 10.02 is not).
[[nodiscard]] bool breaksMinPriceUnit(double price, double step);

// The price with the symbol's decimals; empty for 0, negative or NaN.
[[nodiscard]] QString priceText(const QString& symbol, double price);
// Whole shares with group separators; empty for 0, negative or NaN.
[[nodiscard]] QString quantityText(double quantity);

// "01" stock, "04" warrant, "05" ETF, "03" bond, "11" trust; none otherwise.
[[nodiscard]] std::optional<QString> spreadCategory(const quote::QuoteModel& quote);
// 0.001 for an ETF or a Shanghai B share, else 0.01.
[[nodiscard]] double defaultPriceStep(const quote::QuoteModel& quote);

struct PriceSteps {
  double up = 0.01;
  double down = 0.01;
  friend bool operator==(const PriceSteps&, const PriceSteps&) = default;
};
// The spread table's steps around `price` for a Hong Kong quote; prices below
// 0.01 step by 0.001 whatever the table says.
[[nodiscard]] PriceSteps hkPriceSteps(quote::MarketType market, const std::optional<QString>& category, double price,
                                      double defaultStep);

// The amount the order commits: the quantity at the current price for a Hong
// Kong market order, at the previous close for an at-auction order, else at
// the entered price; `quote` may be null.
[[nodiscard]] double totalAmount(qint64 quantity, double price, bool isHk, tables::OrderType type,
                                 const quote::QuoteModel* quote);
// The same amount in exact decimals, from the price as entered; what the
// purchasing-power checks compare (100 x 3.334 is 333.4, not 333.40000000000003).
[[nodiscard]] Decimal exactTotalAmount(qint64 quantity, const Decimal& price, bool isHk, tables::OrderType type,
                                       const quote::QuoteModel* quote);
// A figure of the trading state as the decimal it was sent as; 0 when not finite.
[[nodiscard]] Decimal exactFigure(double value);

}  // namespace qorvi::module::trade::TradeActionRules
