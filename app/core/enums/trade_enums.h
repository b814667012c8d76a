// Enumerations of trading.
#pragma once

#include "utils/enum_support.h"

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

}  // namespace qorvi::core
