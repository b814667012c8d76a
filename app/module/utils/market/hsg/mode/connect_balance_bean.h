// The daily quota balance of a Stock Connect direction, a page of periods.
#pragma once

#include "app/module/utils/market/hsg/mode/json_fields.h"
#include "app/module/utils/market/hsg/mode/page_envelope.h"

#include <QString>
#include <cstdint>

namespace qorvi::module::market::hsg {

// One period: the quota, the net inflow of the period and what is left of the
// quota; `time` is the period's date.
struct ConnectBalanceItem {
  double dailyQuota = 0;
  QString market;
  double netTurnoverIn = 0;
  double surplusQuota = 0;
  QString time;

  [[nodiscard]] static ConnectBalanceItem fromJson(const Json& json);
  [[nodiscard]] Json toJson() const;
  friend bool operator==(const ConnectBalanceItem&, const ConnectBalanceItem&) = default;
};

using ConnectBalanceBean = PageEnvelope<ConnectBalanceItem>;

}  // namespace qorvi::module::market::hsg
