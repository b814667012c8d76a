// The figures a quote dashboard can show, in the dashboards' order, with
// their labels and the short badges that tell apart two figures of one label.
#pragma once

#include "utils/enum_support.h"

#include <QString>
#include <optional>

namespace qorvi::module::quotes {

// The order is fixed: dashboards and saved layouts refer to figures by position.
QORVI_ENUM(QuoteSnapshotField, high, open, low, preClose, amount, totalMarketValue, perTtm, volume, totalShares,
           totalSharesEtf, perLyr, turnoverRate, circulationMarketValue, pbr, week52High, circulationShares,
           circulationSharesETF, bidAskRate, week52Low, amplitude, volumeRate, historyHigh, dpsTtm, dividendRateTtm,
           historyLow, dpsLyr, dividendRateLyr, avgPrice, lotSize, rise, fall, flat, outstandingRate, premium,
           outstanding, entPrice, iv, delta, entRate, maturityDate, strike, gearingRate, lastTradingDate, breakeven,
           moneyness, moneynessInline, upperStrikes, lowerStrikes, effectiveGearing, spotCallLevel, blank, totalAsset,
           totalAssetEtf, underlying, currency, limitUp, limitDown, ask, bid, callLevel);

namespace QuoteSnapshotFieldConvert {

// The label in the current locale; "" for `blank`.
[[nodiscard]] QString name(QuoteSnapshotField field);
// "(TTM)", "(LFY)" or the localised "static" mark; none for the rest.
[[nodiscard]] std::optional<QString> badge(QuoteSnapshotField field);

}  // namespace QuoteSnapshotFieldConvert

}  // namespace qorvi::module::quotes
