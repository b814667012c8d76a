// The Stock Connect net inflow ranking, a page of rows.
#pragma once

#include "app/module/utils/market/hsg/mode/json_fields.h"
#include "app/module/utils/market/hsg/mode/page_envelope.h"

#include <QString>
#include <cstdint>

namespace qorvi::module::market::hsg {

// One security's net shares and amount bought through the connect.
struct NetTurnoverInRankBean {
  QString date;
  QString market;
  QString name;
  double netBuyingShares = 0;
  double netTurnoverIn = 0;
  QString symbol;

  [[nodiscard]] static NetTurnoverInRankBean fromJson(const Json& json);
  [[nodiscard]] Json toJson() const;
  friend bool operator==(const NetTurnoverInRankBean&, const NetTurnoverInRankBean&) = default;
};

using NetTurnoverInRankList = PageEnvelope<NetTurnoverInRankBean>;

}  // namespace qorvi::module::market::hsg
