// The intraday net inflow of a Stock Connect direction, minute by minute.
#pragma once

#include "app/module/utils/market/hsg/mode/json_fields.h"

#include <QString>
#include <cstdint>

namespace qorvi::module::market::hsg {

// One point of the series; `time` a local date-time ("yyyy-MM-dd HH:mm:ss").
struct NetTurnoverBean {
  double netTurnoverIn = 0;
  QString time;

  [[nodiscard]] static NetTurnoverBean fromJson(const Json& json);
  [[nodiscard]] Json toJson() const;
  friend bool operator==(const NetTurnoverBean&, const NetTurnoverBean&) = default;
};

}  // namespace qorvi::module::market::hsg
