// The trade page's arithmetic, apart from its widgets: reading the price and
// quantity fields, the validity of an order, the offered HK order types, the
// price step of a spread table, the minimum-unit and position checks, the
// purchasing-power notice and the amount shown in the confirmation. Prices
// and amounts are Decimal throughout: a double product or remainder would
// misjudge e.g. 1.15 against a step of 0.05.
#pragma once

#include "app/core/enums/market_enums.h"
#include "app/core/enums/trade_enums.h"
#include "app/module/utils/tables/fund_trade_order_list/order_type.h"
#include "app/quote/models/market_status_models.h"
#include "decimal/decimal.h"

#include <QString>
#include <optional>
#include <vector>

namespace qorvi::module::main2::trade {

using tables::OrderType;

// The largest quantity the field keeps; a bigger one is written back as this.
inline constexpr qint64 kMaxOrderQuantity = 9'999'999'999;
// More lots than this are refused for HK securities.
inline constexpr qint64 kMaxHkLots = 3000;

struct QuantityField {
  qint64 quantity = 0;
  // The text the field must show instead, when it was over the maximum.
  std::optional<QString> rewrite;
};

// Trimmed text as a number; not a positive number gives 0; the value is
// truncated to whole shares.
[[nodiscard]] QuantityField readQuantityField(const QString& text);
// Trimmed text as a number; not a positive number gives 0.
[[nodiscard]] Decimal readPriceField(const QString& text);
// `decimals` fixed digits for a positive price, else empty.
[[nodiscard]] QString priceFieldText(const Decimal& price, int decimals);
// No decimals for a positive quantity, else empty.
[[nodiscard]] QString quantityFieldText(qint64 quantity);

// 3 unless a non-ETF SH or SZ security, which trades in 2.
[[nodiscard]] int priceDecimals(core::MarketType market, bool isEtf);

struct OrderValidityInput {
  QString symbol;
  core::MarketType market = core::MarketType::hk;
  Decimal price;
  qint64 quantity = 0;
  qint64 lotSize = 100;
  bool searchFocused = false;
};

struct OrderValidity {
  bool disabled = true;
  // Whole lots, or not HK; the hint tells the two disabled cases apart by it.
  bool wholeLots = true;
};

[[nodiscard]] OrderValidity orderValidity(const OrderValidityInput& input);

struct OfferedOrderTypes {
  std::vector<OrderType> offered;
  OrderType current = OrderType::ELO;
};

// `orderTypeAllowed` flags at the positions of L, E, S, A, O, G ("Y" offers;
// characters after the sixth are ignored), ELO first, the rest in flag order;
// the current type from `defaultOrderType`, "E" when the rule has none.
[[nodiscard]] OfferedOrderTypes offeredOrderTypes(const std::optional<QString>& orderTypeAllowed,
                                                  const std::optional<QString>& defaultOrderType);

// The step of the first band with low < last <= high (missing bounds are 0):
// its spread, or `defaultStep` when it has none; none when no band matches.
[[nodiscard]] std::optional<Decimal> spreadStepFor(const std::vector<quote::StockSpread>& bands, const Decimal& last,
                                                   const Decimal& defaultStep);

// True when price is not a whole multiple of step (exact remainder).
[[nodiscard]] bool isOffPriceStep(const Decimal& price, const Decimal& step);
// Shortest decimal text; a whole number is written with ".0" ("5.0").
[[nodiscard]] QString stepNoticeNumber(const Decimal& value);

// What may still be sold: the position's sellable quantity; a modification
// adds the order's quantity and takes off what of it was filled.
[[nodiscard]] Decimal sellableQuantity(const Decimal& position, bool modify, const Decimal& orderQty,
                                       const Decimal& filledQty);

enum class BuyNotice { none, purchasingPowerLow, unifiedPurchasingPower };

// Above the purchasing power only the low notice; else above the available
// cash only the unified notice.
[[nodiscard]] BuyNotice buyNoticeFor(const Decimal& cost, const Decimal& purchasingPower,
                                     const Decimal& availableCash);

// "HKD 12,345.60": price × quantity, 2 decimals half away from zero, grouped.
[[nodiscard]] QString orderAmountText(core::CurrencyType currency, const Decimal& price, qint64 quantity);

// The double whose shortest text is the price, for the order bodies.
[[nodiscard]] double wirePrice(const Decimal& price);

}  // namespace qorvi::module::main2::trade
