// The split flow's records: the proposal of "/account/splitAlgo/v1" and the
// outcome of "/account/newSplitOrder/v1", each leg's outcome among them.
// Read leniently: a missing count is -1, a list stops at its first entry
// that is not an object.
#pragma once

#include "app/module/utils/trade/dialogs/split_order_item.h"
#include "json/json.h"

#include <QString>
#include <vector>

namespace qorvi::module::trade {

struct SplitOrderAlgoResp {
  // The largest number of lots per order; 0 when absent.
  qint64 tipMaxVolume = 0;
  std::vector<SplitOrderItem> output;

  [[nodiscard]] static SplitOrderAlgoResp fromJson(const Json& json);
  [[nodiscard]] Json toJson() const;
};

struct Output {
  QString errorCode;
  QString errorMsg;
  double orderQty = 0;
  QString stockCode;

  [[nodiscard]] static Output fromJson(const Json& json);
  [[nodiscard]] Json toJson() const;
};

struct BatchSplitOrderSubmitResp {
  qint64 failCount = -1;
  qint64 successCount = -1;
  std::vector<Output> output;

  [[nodiscard]] static BatchSplitOrderSubmitResp fromJson(const Json& json);
  [[nodiscard]] Json toJson() const;
};

}  // namespace qorvi::module::trade
