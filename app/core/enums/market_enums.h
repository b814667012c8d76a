// Enumerations of market data and the quote pages.
#pragma once

#include "utils/enum_support.h"

namespace qorvi::core {

// Quote markets; the order is relied upon.
QORVI_ENUM(MarketType, unknown, hk, us, sh, sz);

// The quote level of a market: real-time, delayed or basic market price.
QORVI_ENUM(QuoteLevel, realtime, delay, bmp);

// Request commands of the market-data socket, in command order.
QORVI_ENUM(MessageReqCmd, heartBeat, subscribeSnapshot, unsubscribeSnapshot, subscribeTrade, unsubscribeTrade,
           subscribeTradeStatistics, unsubscribeTradeStatistics, subscribeOrder, unsubscribeOrder,
           subscribeTimeSharing, unsubscribeTimeSharing, subscribeKline, unsubscribeKline, subscribeBroker,
           unsubscribeBroker, subscribeTradingStatus, unsubscribeTradingStatus, subscribeCapitalFlow,
           unsubscribeCapitalFlow, subscribeExtendSnapshot, unsubscribeExtendSnapshot, subscribeIndexQuote,
           unsubscribeIndexQuote, subscribeVcmTrigger, unsubscribeVcmTrigger, subscribeIndustryRanking,
           unsubscribeIndustryRanking, subscribeHkStockRanking, unsubscribeHkStockRanking, subscribePlateRank,
           unsubscribePlateRank, subscribeStockRank, unsubscribeStockRank, subscribeStockStatus,
           unsubscribeStockStatus, subscribeWarrantQuote, unsubscribeWarrantQuote, subscribeMarketPremium,
           unsubscribeMarketPremium, subscribeBrokerStatistics, unsubscribeBrokerStatistics);

// Categories of the warrant statistics pages.
QORVI_ENUM(WarrantStatisticsType, ALL, B, BE, BU, D, DC, DP);

// Period of the Stock Connect money flow; the position is the request's "period".
QORVI_ENUM(Period, now, day, week, month);

// Tabs of the Stock Connect ranking; remote configuration names them by member name.
QORVI_ENUM(HSStockMarketTabItem, netTurnoverIn, changeRate, fallRate, turnover, sharesIncrease);

// Tabs of the Hong Kong ranking page; remote configuration names them by member name.
QORVI_ENUM(HKRankListTabModel, changeRate, fallRate, min5ChangeRate, yearChangeRate, turnoverRate, amount);

// The tabs of the security detail page; remote configuration names them by member name.
QORVI_ENUM(AssetDetailTab, handicap, constituentStocks, finance, notice, news, report, profiles, analysis);

// Top tabs of the quote centre and the tabs of each market, in the order shown.
QORVI_ENUM(QuoteTabCategory, selfSelect, hk, hs, us, global, fund);
QORVI_ENUM(QuoteHKCategory, overview, allStock, hsi, hscei, hstech, hketf, mainRank, ahRank, warrantsCenter,
           warrantsStatistics, proportion, ipo);
QORVI_ENUM(QuoteHSCategory, overview, sh, sz, cyb, hs300, zx100, sz50, proportion);
QORVI_ENUM(QuoteUSCategory, overview, allUsMiddleQuotes, cnGeneralStocks, etf, industryConcept);

// Sortable columns of the watchlist tables; the stock table offers the first twelve.
QORVI_ENUM(SortKey, MiniChart, Price, ChangeRate, Change, Volume, Amount, TurnoverRate, PerLyr, Amplitude,
           TotalMarketValue, VolumeRate, BidAskRate, Nav, NavChange, Return1Week, Return1Mth, Return3Mth,
           Return6Mth, Return1Yr, Return3Yr, Return5Yr, ReturnSinceInception, maximumManagementFee);
inline constexpr int kStockTableSortKeyCount = 12;

QORVI_ENUM(SortDirection, ascend, descend, none);
QORVI_ENUM(SortField, price, change);

// "ALL", "B", ... read back to the member of that name; anything else is nothing.
[[nodiscard]] std::optional<WarrantStatisticsType> warrantStatisticsTypeFromText(const QString& text);

// A stored sort direction: "ascend", "descend", "none"; absent or unknown reads as none.
[[nodiscard]] SortDirection sortDirectionFromText(const std::optional<QString>& text);

// A stored sort field: "price" or "change"; absent or unknown reads as nothing.
[[nodiscard]] std::optional<SortField> sortFieldFromText(const std::optional<QString>& text);

// The text a sort direction or field is stored as (its member name).
[[nodiscard]] QString storedText(SortDirection direction);
[[nodiscard]] QString storedText(SortField field);

}  // namespace qorvi::core
