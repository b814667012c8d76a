// Enumerations of trading.
#pragma once

#include "json/json.h"
#include "utils/enum_support.h"

#include <QString>
#include <array>
#include <optional>
#include <vector>

namespace qorvi::core {

QORVI_ENUM(AccountType, cash, margin);
// An account's scope: "1" normal, "2" global.
QORVI_ENUM(AccountProp, normal, global);

// Currency of amounts and accounts; the order is relied upon.
QORVI_ENUM(CurrencyType, CNY, HKD, USD);

// Mode of the order-entry page; the order is relied upon.
QORVI_ENUM(TradePageMode, normal, modify, greyMarket, greyMarketModify);

QORVI_ENUM(TradeBuySellDirection, buy, sell);
QORVI_ENUM(TradeButtonType, buyAndSell, onlyBuy, onlySell);

// Tab of the positions and orders area.
QORVI_ENUM(PositionOrderIndex, position, todayOrder, historyOrder, fundPosition, fundOrder);

QORVI_ENUM(FocusType, input);
QORVI_ENUM(LoadingMaskType, none, clear, black);

// Market tabs of the trade lists; the position is the tab index a workspace
// card stores.
QORVI_ENUM(TabBarType, all, hkStocks, usStocks, cnStocks, others);
// Which list the trade tab shows.
QORVI_ENUM(TabListType, positions, orders);
// Display state of a currency entry.
QORVI_ENUM(CurrencyDisplayStatus, none, loading, showBtn);

// Tab index -> filter.
inline constexpr std::array<TabBarType, 5> tabBarIndexMap{TabBarType::all, TabBarType::hkStocks, TabBarType::usStocks,
                                                          TabBarType::cnStocks, TabBarType::others};

// The `assetCode` a record needs to pass the tab; none for `all`.
[[nodiscard]] std::optional<QString> tabBarAssetCode(TabBarType type);

// Whether a record with this `assetCode` passes the tab: exact and
// case-sensitive; without one only `all` keeps it.
[[nodiscard]] bool passesTabBar(TabBarType type, const std::optional<QString>& assetCode);

// The records (positions or orders: anything with an optional text
// `assetCode`) that pass the tab, in their input order.
template <class Record>
[[nodiscard]] std::vector<Record> filterList(const std::vector<Record>& records, TabBarType type) {
  if (type == TabBarType::all) return records;
  std::vector<Record> out;
  for (const Record& r : records) {
    if (passesTabBar(type, r.assetCode)) out.push_back(r);
  }
  return out;
}

// Filters of the statement list and of the stock transfer records.
QORVI_ENUM(statementFilterStatus, all, day, month);
QORVI_ENUM(marketFilterStatus, ALL, HKEX, USA, MAMK, OTHER);
QORVI_ENUM(directinFilterStatus, ALL, D, W);
QORVI_ENUM(ViewStyle, plain, group);

// History date ranges; each has a start date (see date_calender).
QORVI_ENUM(TimeSpan, today, yestoday, weekday, lastWeekend, lastWeekDay, lastMonthDay, last3MonthDay);

// An account's "currencyType": "CNY" or "RMB" is CNY, "HKD" HKD, "USD" USD,
// anything else (absent included) HKD.
[[nodiscard]] CurrencyType currencyTypeFromText(const std::optional<QString>& text);

// A text names the member of the same name; anything else is position.
[[nodiscard]] PositionOrderIndex positionOrderIndexFromText(const std::optional<QString>& text);

// The kind of an order action; titles its failure.
QORVI_ENUM(TradeActionType, newOrder, newSplitOrder, modifyOrder, cancelOrder);

// Outcome of the position check before a sell.
QORVI_ENUM(CounterTradePositionStatus, fullPosition, fullPositionNeedTrans, underPositionDual, underPositionNoneDual);

// Where a trading-account block is shown.
QORVI_ENUM(TradeAccountPositionType, tradeAccountTopBar, tradeAccountAsset);

// Where the current security was last chosen.
QORVI_ENUM(CurrentStockSource, stockDetailSearch, tradeTabSearch);
QORVI_ENUM(QuoteStockSource, stockDetailSearch);

// Steps of the trade login dialog; the order is relied upon.
QORVI_ENUM(TradeLoginState, noAccount, accountLogin, smsCode, beforeResetPasswordPrompt, resetPasswordPrompt,
           afterResetPasswordPrompt, trade2FA);

// Result of an order request: "0" accepted; the broker's code (or "-1") with
// the localised failure text; "10086" not signed in; "-2" unexpected error;
// "-3" sent but no broker answer came back, so whether the broker took the
// order is unknown and it must not be sent again.
struct OrderResultInfo {
  QString code;
  std::optional<QString> msg;

  static inline const QString kSuccessCode = QStringLiteral("0");
  static inline const QString kExceptionCode = QStringLiteral("-2");
  static inline const QString kUnknownCode = QStringLiteral("-3");
  static inline const QString kLoginInvalidCode = QStringLiteral("10086");

  [[nodiscard]] bool isSuccess() const { return code == kSuccessCode; }
  [[nodiscard]] bool isOutcomeUnknown() const { return code == kUnknownCode; }

  [[nodiscard]] static OrderResultInfo exception();
  [[nodiscard]] static OrderResultInfo loginInValid();
  // `message` is the localised text of the unknown outcome.
  [[nodiscard]] static OrderResultInfo outcomeUnknown(const QString& message);

  // Lenient: a missing code reads as "-2".
  [[nodiscard]] static OrderResultInfo fromJson(const Json& json);
  [[nodiscard]] Json toJson() const;

  friend bool operator==(const OrderResultInfo&, const OrderResultInfo&) = default;
};

// The product master record of a security; every field absent when missing.
struct QuoteIboss {
  std::optional<QString> allowShortSell;
  std::optional<QString> ccy;
  std::optional<QString> exchangeCode;
  std::optional<QString> isSuspend;
  std::optional<QString> isinCode;
  std::optional<QString> listedDate;
  std::optional<qint64> lotSize;
  std::optional<double> marginRate;
  std::optional<QString> priceDate;
  std::optional<QString> productCode;
  std::optional<QString> productGroup;
  std::optional<QString> productGroup2;
  std::optional<QString> productName;
  std::optional<QString> productName2;
  std::optional<QString> productShortName;
  std::optional<QString> productStatus;
  std::optional<QString> productType;

  [[nodiscard]] static QuoteIboss fromJson(const Json& json);
  [[nodiscard]] Json toJson() const;
};

// The other counter of a dual-counter security and the position held in it.
struct DualCounterAssetInfo {
  QString symbol;
  double position = 0.0;

  friend bool operator==(const DualCounterAssetInfo&, const DualCounterAssetInfo&) = default;
};

}  // namespace qorvi::core
