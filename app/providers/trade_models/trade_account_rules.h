// Exchange rates and the trading rules of the current account.
#pragma once

#include "json/json.h"
#include "safe_convert/generic_converters.h"

#include <QHash>
#include <QString>
#include <optional>

namespace qorvi::providers {

// One exchange rate; all three fields are required.
struct ExRate {
  // The currency's localised name.
  QString name;
  QString ccy;
  // Value of one unit of `ccy` in the base currency.
  double exRate = 0.0;

  [[nodiscard]] static ExRate fromJson(const Json& json);
  [[nodiscard]] Json toJson() const;

  friend bool operator==(const ExRate&, const ExRate&) = default;
};

// Exchange rates keyed by currency code, in the order they were stored.
using ExRateCollect = safe_convert::OrderedMap<QString, ExRate>;

// Every entry of a map read with ExRate::fromJson; a missing or non-map value gives empty.
[[nodiscard]] ExRateCollect exRateCollectFromJson(const Json& json);
[[nodiscard]] Json exRateCollectToJson(const ExRateCollect& rates);

// Upper-case code of one counter of a dual-counter stock -> code of its other counter.
using DualCounterRelationship = QHash<QString, QString>;

struct TradeSessionRule {
  // Missing or null reads as "Y".
  std::optional<QString> allowGreyMarketTrade = QStringLiteral("Y");
  std::optional<QString> allowHkExShortSell;
  std::optional<QString> allowShortSell;
  std::optional<QString> cashOnlyIndicator;
  std::optional<QString> commissionRate;
  // An exchange order-type code.
  std::optional<QString> defaultOrderType;
  std::optional<QString> loginType;
  std::optional<QString> minCommissionAmount;
  // The allowed exchange order-type codes, one letter each.
  std::optional<QString> orderTypeAllowed;
  std::optional<QString> status;
  std::optional<QString> suspendedMarket;
  std::optional<QString> useMarginIndicator;

  [[nodiscard]] static TradeSessionRule fromJson(const Json& json);
  [[nodiscard]] Json toJson() const;

  friend bool operator==(const TradeSessionRule&, const TradeSessionRule&) = default;
};

}  // namespace qorvi::providers
