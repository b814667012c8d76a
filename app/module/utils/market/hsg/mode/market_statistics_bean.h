// The rise and fall counts of one market's securities today.
#pragma once

#include "app/module/utils/market/hsg/mode/json_fields.h"

#include <QString>
#include <cstdint>

namespace qorvi::module::market::hsg {

// Counts of securities: `fall`/`rise` all fallers and risers, `flat` the
// unchanged; buckets by change rate in percent: fall1 0 to -3, fall2 -3 to -5,
// fall3 -5 to -7, fall4 -7 or lower, rise1..rise4 likewise upwards; the limit
// counts for the mainland markets. `time` as the server formats it.
struct MarketStatisticsBean {
  int fall = 0;
  int fall1 = 0;
  int fall2 = 0;
  int fall3 = 0;
  int fall4 = 0;
  int flat = 0;
  int rise = 0;
  int rise1 = 0;
  int rise2 = 0;
  int rise3 = 0;
  int rise4 = 0;
  int limitDown = 0;
  int limitUp = 0;
  QString market;
  QString time;

  [[nodiscard]] static MarketStatisticsBean fromJson(const Json& json);
  [[nodiscard]] Json toJson() const;
  friend bool operator==(const MarketStatisticsBean&, const MarketStatisticsBean&) = default;
};

}  // namespace qorvi::module::market::hsg
