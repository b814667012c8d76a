// A stock offered as a filter of the order lists.
#pragma once

#include "json/json.h"

#include <QString>
#include <optional>

namespace qorvi::providers {

struct StockSelectModel {
  std::optional<QString> stockCode;
  std::optional<QString> stockName;

  // Both keys as text or none; numbers are taken as their text.
  [[nodiscard]] static StockSelectModel fromJson(const Json& json);
  [[nodiscard]] Json toJson() const;

  friend bool operator==(const StockSelectModel&, const StockSelectModel&) = default;
};

}  // namespace qorvi::providers
