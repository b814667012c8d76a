// Positions and orders of a trading account. `assetCode` is the market-data
// symbol of the security (code, dot, market suffix); quotes are fetched by it.
#pragma once

#include "json/json.h"

#include <QString>
#include <optional>

namespace qorvi::providers {

struct TradeItemBase {
  std::optional<QString> stockCode;
  std::optional<QString> stockName;
  std::optional<QString> assetCode;

  [[nodiscard]] static TradeItemBase fromJson(const Json& json);
  // {"stockCode", "stockName", "assetCode"}.
  [[nodiscard]] Json toJson() const;

  friend bool operator==(const TradeItemBase&, const TradeItemBase&) = default;
};

// One holding. The texts read "--" when missing, the figures 0.0.
struct TradePosition : TradeItemBase {
  double mktValue = 0.0;
  double preQty = 0.0;
  double totalQty = 0.0;
  double tradeQty = 0.0;
  double qtyOnHold = 0.0;
  double marginValue = 0.0;
  double marginRatio = 0.0;
  double mktValueRatio = 0.0;
  double close = 0.0;
  double avgPrice = 0.0;
  QString currency = QStringLiteral("--");
  double profit = 0.0;
  double profitRatio = 0.0;
  double todayProfit = 0.0;
  double todayProfitRatio = 0.0;

  [[nodiscard]] static TradePosition fromJson(const Json& json);
  [[nodiscard]] Json toJson() const;

  friend bool operator==(const TradePosition&, const TradePosition&) = default;
};

// One order, today's or historical.
struct TradeOrder : TradeItemBase {
  std::optional<QString> accountId;
  std::optional<double> averagePrice;
  std::optional<QString> ccy;
  std::optional<QString> clientReferenceID;
  std::optional<double> commissionCharge;
  std::optional<QString> corrBroker;
  std::optional<QString> dateTime;
  std::optional<double> depositCharge;
  std::optional<double> filledQty;
  std::optional<QString> forceOrder;
  std::optional<QString> groupId;
  std::optional<QString> hkExShortSell;
  std::optional<QString> hostMessage;
  std::optional<double> netAmount;
  std::optional<double> newPrice;
  double closePrice = 0.0;
  std::optional<double> newQty;
  std::optional<QString> orderChannel;
  std::optional<QString> orderExpiryDate;
  std::optional<QString> orderId;
  std::optional<double> orderPrice;
  std::optional<double> orderQty;
  // "Buy" or "Sell".
  std::optional<QString> orderSide;
  std::optional<QString> orderStatus;
  // The state shown to clients, e.g. "FILLED", "PARTIALLY_FILLED".
  std::optional<QString> clientOrderStatus;
  // Exchange order-type code; "G" for a grey-market order.
  std::optional<QString> orderType;
  std::optional<QString> orderisCancel;
  // Outstanding quantity.
  std::optional<double> osQty;
  std::optional<double> otherfees;
  std::optional<QString> responseSeq;
  std::optional<QString> settlementCCY;
  std::optional<QString> timeInForce;
  std::optional<double> totalFilledQty;
  std::optional<double> transferFee;
  // Trading-session code of a US order.
  std::optional<QString> tradingSessionId;
  std::optional<QString> amendOrCancelOrder;
  std::optional<double> tradedCommission;
  std::optional<double> tradedTransactionFee;
  std::optional<double> tradedTotalFee;

  [[nodiscard]] static TradeOrder fromJson(const Json& json);
  [[nodiscard]] Json toJson() const;

  friend bool operator==(const TradeOrder&, const TradeOrder&) = default;
};

// A grey-market order.
[[nodiscard]] inline bool isGreyTradeOrder(const TradeOrder& order) { return order.orderType == u"G"; }

}  // namespace qorvi::providers
