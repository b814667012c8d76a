// One row of the US ETF list answer, read leniently (a missing or ill-typed
// value is absent) and written back with all thirteen keys.
#pragma once

#include "json/json.h"

#include <QString>
#include <optional>

namespace qorvi::quote {

struct ETFListModel {
  QString symbol;  // "" when missing
  std::optional<QString> name;
  std::optional<double> price;
  std::optional<double> change;
  std::optional<double> changeRate;
  std::optional<qint64> volume;
  std::optional<double> amount;
  std::optional<double> turnoverRate;
  std::optional<double> amplitude;
  std::optional<double> totalAsset;
  std::optional<QString> tradingCurrency;
  std::optional<double> bidAskRate;
  std::optional<double> volumeRate;

  [[nodiscard]] static ETFListModel fromJson(const Json& map);
  [[nodiscard]] Json toJson() const;
  friend bool operator==(const ETFListModel&, const ETFListModel&) = default;
};

}  // namespace qorvi::quote
