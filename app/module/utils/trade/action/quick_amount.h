// One quick quantity: what it is a share of (cash, purchasing power or the
// position) and the divisor (1 for the whole, 2, 3 or 4).
#pragma once

#include "utils/enum_support.h"

namespace qorvi::module::trade {

QORVI_ENUM(QuickAmountType, cashCanBuy, maxCanBuy, positionCanSell);

struct QuickAmount {
  QuickAmountType type = QuickAmountType::cashCanBuy;
  int n = 1;
  bool enabled = true;

  // Selection compares type and divisor only.
  [[nodiscard]] bool sameChoice(const QuickAmount& other) const { return type == other.type && n == other.n; }
  friend bool operator==(const QuickAmount&, const QuickAmount&) = default;
};

}  // namespace qorvi::module::trade
