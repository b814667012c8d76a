// The warrant trade ranking and warrant statistics. Both read strictly: a text
// must be a JSON string, a real a JSON floating value (the literal 12 is
// refused, 12.0 taken); missing and null members are absent.
#pragma once

#include "app/quote/data/quote_enums.h"
#include "app/quote/models/strict_json.h"
#include "json/json.h"

#include <QString>
#include <optional>

namespace qorvi::quote {

struct WarrantRankBean final {
  std::optional<double> longPositionRate;
  std::optional<QString> name;
  std::optional<double> ownerAmount;
  std::optional<double> shortPositionRate;
  std::optional<QString> symbol;
  std::optional<QString> time;
  std::optional<double> warrantAmount;

  [[nodiscard]] static StrictResult<WarrantRankBean> fromJson(const Json& map);
  [[nodiscard]] Json toJson() const;
  friend bool operator==(const WarrantRankBean&, const WarrantRankBean&) = default;
};

struct WarrantStatisticsModel final {
  std::optional<double> amountPercent;
  std::optional<double> marketAmount;
  std::optional<double> netTurnoverIn;
  std::optional<QString> time;
  std::optional<QString> type;  // a WarrantStatisticsType code
  std::optional<double> warrantAmount;

  [[nodiscard]] std::optional<WarrantStatisticsType> statisticsType() const {
    return parseWarrantStatisticsType(type);
  }

  [[nodiscard]] static StrictResult<WarrantStatisticsModel> fromJson(const Json& map);
  [[nodiscard]] Json toJson() const;
  friend bool operator==(const WarrantStatisticsModel&, const WarrantStatisticsModel&) = default;
};

}  // namespace qorvi::quote
