// The market-data vocabulary: markets, kinds of security, boards and
// exchanges, market and security states, US sessions, sort fields, ranking
// kinds, chart periods and the kinds of snapshot update.
//
// Every enumeration is plain (position and name) and prints as
// "TypeName.value". Server codes, parses and labels are free functions grouped
// under the enumeration's name (`MarketTypeConvert::fromValue`, ...). A parse
// never fails: it falls back to the enumeration's unknown/none/other value or
// gives nothing. Where a position crosses windows (Sb2Type, MarketType,
// MessageReqCmd, TrendType, USTradePhaseType, KlineType, AdjustedMode) the
// declaration order below is binding.
#pragma once

#include "app/core/enums/asset_target_type.h"
#include "app/core/enums/market_enums.h"
#include "utils/enum_support.h"

#include <QString>
#include <QStringView>
#include <optional>
#include <utility>
#include <vector>

namespace qorvi::l10n {
class L10n;
}

namespace qorvi::quote {

using core::AssetTargetType;
using core::MarketType;
using core::MessageReqCmd;
using core::QuoteLevel;
using core::WarrantStatisticsType;

QORVI_ENUM(HKMarketCode, main, gem, ets, nasd, unknown);
QORVI_ENUM(HSBoardCode, main, gem, star, unknown);
QORVI_ENUM(USMarketCode, Gtype, Stype, Ntype, Atype, Ptype, Ztype, Vtype, OTC, None);
QORVI_ENUM(SubSecType, stock, bStock, bondOther, fundOther, indexFund, etf, lever, reverseProduct, reit, fund,
           turboOther, callWarrant, putWarrant, warrant, cbbcOthersk, bullContract, bearContract, indexOther,
           unknown);
QORVI_ENUM(WarrantSubType, dc, dp, ci, bu, be, il, other);
// The static info's numeric code is the position minus one.
QORVI_ENUM(MarketStatusType, unknown, noOpen, preMarketBidding, waitingOpen, trading, lunchBreak,
           afterHourBidding, closed, Break, afterHourTrade, preMarketTrade);
QORVI_ENUM(SecurityStatusType, unknown, normal, listing, fuse, suspended);
QORVI_ENUM(IpoStatusType, normal, offering, pending, published, beListed, unknown);
QORVI_ENUM(USTradePhaseType, preMarket, middleMarket, afterMarket, eod, all, none);
QORVI_ENUM(StockSortType, asc, desc);
QORVI_ENUM(StockSortField, changeRate, fallRate, amplitude, amount, min5ChangeRate, yearChangeRate, turnoverRate,
           change, volume, totalAsset, bidAskRate, price, last, perTtm, totalMarketValue, volumeRate);
// `concept_` is the value "concept" (the plain word is reserved).
QORVI_ENUM(MarketPlateType, industry, concept_, etf);
QORVI_ENUM(USStockRankType, conceptCn, ny, all, amx, nsdq);
QORVI_ENUM(USCompanyType, Ctype, Ftype, Btype, Otype, none);
QORVI_ENUM(USETFType, area, product, bond, other, indeX, us, europe, global, emerging, japan, india, mainland,
           steel, industrialMetal, valuables, energy, farmProducts, rawMaterials, shortTermBond, mediumTermBond,
           longTermBond, corporateBond, inflation, convertibleBond, municipalBond, bondCls, empty, multi, stockCls,
           industryCls, dow, standardPoor, nasdaq, volatility, russell2000, ftse);
QORVI_ENUM(KlineType, day, week, month, quarter, year, min1, min3, min5, min15, min30, min60, min120, min240);
QORVI_ENUM(TrendType, day, fiveDays);
QORVI_ENUM(AdjustedMode, none, forward, backward);
QORVI_ENUM(Sb2Type, stock, market);
QORVI_ENUM(TradeCancelFlag, yes, no, none);
// Which fields a push may write into a snapshot.
QORVI_ENUM(SnapshotUpdateType, hkBase, hkExtend, hkIndex, warrant, hsBase, hsExtend, hsIndex, usBase, usExtend,
           usIndex, usStockRank, usPlateRank);
// Which fields an HTTP result writes (and clears) in a snapshot.
QORVI_ENUM(SnapshotHttpUpdateType, base, extend, Index, warrant, constituent);

namespace MarketTypeConvert {
// "hk", "us", "sh", "sz" in any case; anything else, or nothing, is unknown.
[[nodiscard]] MarketType fromValue(QStringView text);
[[nodiscard]] MarketType fromValue(const std::optional<QString>& text);
}  // namespace MarketTypeConvert

namespace MarketTypeDisplay {
[[nodiscard]] QString name(MarketType market);     // the exchange's label
[[nodiscard]] QString rawName(MarketType market);  // the market group's label
}  // namespace MarketTypeDisplay

namespace AssetTargetTypeConvert {
// The static info's stock type code: 2 and 7 are both ETFs; 6 and unknown codes are unknown.
[[nodiscard]] AssetTargetType fromStockType(std::optional<qint64> code);
[[nodiscard]] QString displayName(AssetTargetType type);
}  // namespace AssetTargetTypeConvert

namespace HKMarketCodeConvert {
[[nodiscard]] HKMarketCode fromValue(const std::optional<QString>& text);
}
namespace HKMarketCodeDisplay {
[[nodiscard]] QString displayName(HKMarketCode code);
}

namespace HSBoardCodeConvert {
[[nodiscard]] HSBoardCode fromValue(const std::optional<QString>& text);
[[nodiscard]] QString displayName(HSBoardCode code);
}  // namespace HSBoardCodeConvert

namespace USMarketCodeExtend {
[[nodiscard]] USMarketCode fromValue(const std::optional<QString>& text);
[[nodiscard]] QString displayName(USMarketCode code);
}  // namespace USMarketCodeExtend

namespace SubSecTypeConvert {
[[nodiscard]] SubSecType fromValue(const std::optional<QString>& text);
}

namespace WarrantSubTypeConvert {
[[nodiscard]] WarrantSubType fromValue(const std::optional<QString>& text);
[[nodiscard]] QString displayName(WarrantSubType type);
}  // namespace WarrantSubTypeConvert

// "B", "BE", "BU", "D", "DC", "DP", "ALL" exactly; anything else is nothing.
[[nodiscard]] std::optional<WarrantStatisticsType> parseWarrantStatisticsType(const std::optional<QString>& text);

namespace MarketStatusTypeConvert {
[[nodiscard]] MarketStatusType fromValue(std::optional<qint64> code);
[[nodiscard]] QString displayName(MarketStatusType type);
}  // namespace MarketStatusTypeConvert

namespace SecurityStatusTypeConvert {
[[nodiscard]] SecurityStatusType fromValue(std::optional<qint64> code);
[[nodiscard]] QString displayName(SecurityStatusType type, const l10n::L10n& texts);
}  // namespace SecurityStatusTypeConvert

namespace IpoStatusTypeConvert {
[[nodiscard]] IpoStatusType fromValue(std::optional<qint64> code);
}

namespace USTradePhaseTypeExtend {
// Session code of HTTP results and subscriptions: -1, 1, -2, 3, 2; else none.
[[nodiscard]] USTradePhaseType fromValue(std::optional<qint64> code);
// Session code of pushes: only -1, 1, -2; else none.
[[nodiscard]] USTradePhaseType fromPBValue(qint64 code);
// The session code requests send.
[[nodiscard]] int value(USTradePhaseType phase);
[[nodiscard]] QString description(USTradePhaseType phase);
}  // namespace USTradePhaseTypeExtend

namespace StockSortTypeExtend {
[[nodiscard]] std::optional<StockSortType> fromMsgValue(qint64 code);
[[nodiscard]] int msgValue(StockSortType type);  // 1 for desc, 0 for asc
}  // namespace StockSortTypeExtend

namespace StockSortFieldExtend {
// The request text ("changeRate", ...), which is the member name.
[[nodiscard]] QString value(StockSortField field);
// A list tab's id; "fallRate" and every unknown id give changeRate.
[[nodiscard]] StockSortField sortFieldByTabId(QStringView tabId);
[[nodiscard]] QString description(StockSortField field);
[[nodiscard]] QString descriptionInPhase(StockSortField field);
}  // namespace StockSortFieldExtend

namespace MarketPlateTypeExtend {
[[nodiscard]] std::optional<MarketPlateType> fromMsgValue(qint64 code);
[[nodiscard]] int msgValue(MarketPlateType type);
[[nodiscard]] QString description(MarketPlateType type);
}  // namespace MarketPlateTypeExtend

namespace USStockRankTypeExtend {
[[nodiscard]] std::optional<USStockRankType> fromMsgValue(qint64 code);
[[nodiscard]] int msgValue(USStockRankType type);
}  // namespace USStockRankTypeExtend

namespace USCompanyTypeExtend {
[[nodiscard]] QString kind(USCompanyType type);  // "C", "F", "B", "O", ""
}

namespace USETFTypeExtend {
[[nodiscard]] int code(USETFType type);
[[nodiscard]] std::optional<USETFType> fromCode(qint64 code);
[[nodiscard]] QString description(USETFType type);
}  // namespace USETFTypeExtend

namespace USETFTypeListExtension {
using Options = std::vector<std::pair<USETFType, QString>>;
// Each value with its label, in the order given.
[[nodiscard]] Options asOptions(const std::vector<USETFType>& types);
// The switcher's two groups.
[[nodiscard]] std::vector<USETFType> categoryGroup();
[[nodiscard]] std::vector<USETFType> directionGroup();
}  // namespace USETFTypeListExtension

namespace KlineTypeConvert {
[[nodiscard]] std::optional<KlineType> fromValue(std::optional<qint64> code);
[[nodiscard]] int value(KlineType type);
}  // namespace KlineTypeConvert

namespace TrendTypeConvert {
[[nodiscard]] std::optional<TrendType> fromValue(std::optional<qint64> code);
[[nodiscard]] int value(TrendType type);
}  // namespace TrendTypeConvert

namespace AdjustedModeConvert {
// K-line requests send the position as `candleMode`; other codes give nothing.
[[nodiscard]] std::optional<AdjustedMode> fromValue(std::optional<qint64> code);
}

namespace TradeCancelFlagConvert {
[[nodiscard]] TradeCancelFlag fromValue(const std::optional<QString>& text);
}

}  // namespace qorvi::quote
