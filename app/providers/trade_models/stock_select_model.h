// A stock offered as a filter of the order lists.
#pragma once

#include "json/json.h"

#include <QHashFunctions>
#include <QString>
#include <optional>

namespace qorvi::providers {

struct StockSelectModel {
  std::optional<QString> stockCode;
  std::optional<QString> stockName;

  // Each key's value when it is a text, else none (a number is no code).
  [[nodiscard]] static StockSelectModel fromJson(const Json& json);
  [[nodiscard]] Json toJson() const;

  friend bool operator==(const StockSelectModel&, const StockSelectModel&) = default;
};

// Agrees with ==, so sets of choices drop duplicates.
[[nodiscard]] size_t qHash(const StockSelectModel& model, size_t seed = 0) noexcept;

}  // namespace qorvi::providers
