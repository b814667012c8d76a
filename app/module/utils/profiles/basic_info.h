// The basic data of a warrant, a callable bull/bear contract or an ETF
// ("/summary/basic/v1"). Not the statistics record of the same name.
#pragma once

#include "json/json.h"

#include <QDateTime>
#include <QString>
#include <cstdint>
#include <optional>

// Kind and field (its JSON key), in declaration order: 43 fields.
#define QORVI_BASIC_INFO_FIELDS(F) \
  F(Text, symbol) \
  F(Number, remainingDays) \
  F(Text, assetClass) \
  F(Text, dividendDistribution) \
  F(Text, lastDividend) \
  F(Number, totalIssuedQuantity) \
  F(Date, derivativesMaturityDate) \
  F(Text, upcomingResults) \
  F(Text, putCallInlineFlag) \
  F(Text, etfManager) \
  F(Date, derivativesLastListingDate) \
  F(Text, warrantType) \
  F(Text, assetsUnderManagement) \
  F(Text, cnName) \
  F(Text, underlyingName) \
  F(Text, underlyingIndex) \
  F(Number, strikePrice) \
  F(Text, bullBearFlag) \
  F(Number, upperStrikePrice) \
  F(Text, warrantIssuerName) \
  F(Number, netAssetValue) \
  F(Text, netAssetValueDate) \
  F(Text, secType) \
  F(Text, etfName) \
  F(Number, yearHigh) \
  F(Text, investmentArea) \
  F(Number, entitlementRatio) \
  F(Date, derivativesLastDealingDate) \
  F(Text, underlyingSymbol) \
  F(Number, ongoingChargesFigure) \
  F(Number, callPrice) \
  F(Date, etfListingDate) \
  F(Text, underlyingIndexProvider) \
  F(Number, yearLow) \
  F(Integer, lotSize) \
  F(Text, issuerName) \
  F(Number, lowerStrikePrice) \
  F(Text, investmentFocus) \
  F(Text, outstandingShares) \
  F(Text, outstandingSharesDate) \
  F(Text, settlementType) \
  F(Text, etfCustodian) \
  F(Number, managementFee)

namespace qorvi::module::profiles {

namespace basic_info_field {
using Text = std::optional<QString>;
using Number = std::optional<double>;
using Integer = std::optional<std::int64_t>;
using Date = std::optional<QDateTime>;
}  // namespace basic_info_field

struct BasicInfo {
#define QORVI_BASIC_INFO_MEMBER(kind, name) basic_info_field::kind name;
  QORVI_BASIC_INFO_FIELDS(QORVI_BASIC_INFO_MEMBER)
#undef QORVI_BASIC_INFO_MEMBER

  // Texts must be strings, numbers numbers (an integer literal is its amount),
  // lotSize an integer; the four dates ISO-8601 date or date-time texts.
  // Throws std::invalid_argument for a value of another kind or a date text
  // that does not read ("--"); a missing key or null is absent.
  [[nodiscard]] static BasicInfo fromJson(const Json& map);
  // The same keys in the same order; dates as "yyyy-MM-dd", "--" when absent.
  [[nodiscard]] Json toJson() const;

  friend bool operator==(const BasicInfo&, const BasicInfo&) = default;
};

}  // namespace qorvi::module::profiles
