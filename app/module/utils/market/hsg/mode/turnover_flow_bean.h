// The day's buying and selling of a Stock Connect direction, a page of days.
#pragma once

#include "app/module/utils/market/hsg/mode/json_fields.h"
#include "app/module/utils/market/hsg/mode/page_envelope.h"

#include <QString>
#include <cstdint>

namespace qorvi::module::market::hsg {

// One day: bought, sold, net and the total turnover.
struct TurnoverFlowItem {
  double buyBalance = 0;
  QString direction;
  QString market;
  double netBuyingTurnover = 0;
  double sellBalance = 0;
  QString time;
  double turnover = 0;

  [[nodiscard]] static TurnoverFlowItem fromJson(const Json& json);
  [[nodiscard]] Json toJson() const;
  friend bool operator==(const TurnoverFlowItem&, const TurnoverFlowItem&) = default;
};

using TurnoverFlowBean = PageEnvelope<TurnoverFlowItem>;

}  // namespace qorvi::module::market::hsg
