// The Stock Connect holdings ranking, a page of rows.
#pragma once

#include "app/module/utils/market/hsg/mode/json_fields.h"
#include "app/module/utils/market/hsg/mode/page_envelope.h"

#include <QString>
#include <cstdint>

namespace qorvi::module::market::hsg {

// One security's holdings through the connect and their change.
struct ShareholdingsRankBean {
  QString date;
  QString market;
  QString name;
  double shareholdings = 0;
  double shareholdingsAmount = 0;
  double shareholdingsRatio = 0;
  double sharesIncrease = 0;
  double sharesIncreaseAmount = 0;
  double sharesIncreaseRatio = 0;
  QString symbol;

  [[nodiscard]] static ShareholdingsRankBean fromJson(const Json& json);
  [[nodiscard]] Json toJson() const;
  friend bool operator==(const ShareholdingsRankBean&, const ShareholdingsRankBean&) = default;
};

using ShareholdingsRankList = PageEnvelope<ShareholdingsRankBean>;

}  // namespace qorvi::module::market::hsg
