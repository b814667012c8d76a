// The day's most traded Stock Connect securities of one direction.
#pragma once

#include "app/module/utils/market/hsg/mode/json_fields.h"

#include <QString>
#include <cstdint>

namespace qorvi::module::market::hsg {

// One security; the amounts are whole currency units and a turnover passes
// 2^31, so they are 64-bit.
struct TradedRankBean {
  std::int64_t buyTurnover = 0;
  QString date;
  QString direction;
  QString market;
  QString name;
  std::int64_t netTurnoverIn = 0;
  std::int64_t sellTurnover = 0;
  QString symbol;
  std::int64_t turnover = 0;

  [[nodiscard]] static TradedRankBean fromJson(const Json& json);
  [[nodiscard]] Json toJson() const;

  // Orders by one amount: field 1 the turnover, 2 the sold amount, any other
  // the bought amount; -1, 0 or 1.
  [[nodiscard]] int compare(const TradedRankBean& other, int field) const;
  friend bool operator==(const TradedRankBean&, const TradedRankBean&) = default;
};

}  // namespace qorvi::module::market::hsg
