// One child order of a split proposal (the "output" of "/account/splitAlgo/v1").
#pragma once

#include "json/json.h"

#include <QString>
#include <optional>

namespace qorvi::module::trade {

struct SplitOrderItem {
  std::optional<QString> stockCode;
  std::optional<QString> hKEXOrderType;
  // Shares.
  double orderQty = 0;

  // Lenient: a missing or non-numeric quantity reads as 0 (a quantity sent as
  // text is read as a number).
  [[nodiscard]] static SplitOrderItem fromJson(const Json& json);
  [[nodiscard]] Json toJson() const;

  friend bool operator==(const SplitOrderItem&, const SplitOrderItem&) = default;
};

}  // namespace qorvi::module::trade
