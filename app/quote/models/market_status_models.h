// The price-spread (tick size) bands and the trading-session state of a market.
#pragma once

#include "json/json.h"

#include <QString>
#include <optional>

namespace qorvi::quote {

// One band of a price-spread table; read leniently.
struct StockSpread final {
  std::optional<QString> category;
  std::optional<double> high;
  std::optional<double> low;
  std::optional<QString> range;
  std::optional<double> spread;  // the price step inside the band

  [[nodiscard]] static StockSpread fromJson(const Json& map);
  [[nodiscard]] Json toJson() const;
  friend bool operator==(const StockSpread&, const StockSpread&) = default;
};

// Built by the push converters only.
struct TradingStatusModel final {
  QString market;
  qint64 subId = 0;
  qint64 status = 0;
  qint64 controlFlag = 0;
  QString startTime;
  QString endTime;

  [[nodiscard]] Json toJson() const;
  friend bool operator==(const TradingStatusModel&, const TradingStatusModel&) = default;
};

}  // namespace qorvi::quote
