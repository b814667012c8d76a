// The Stock Connect change-rate ranking, a page of rows.
#pragma once

#include "app/module/utils/market/hsg/mode/json_fields.h"
#include "app/module/utils/market/hsg/mode/page_envelope.h"

#include <QString>
#include <cstdint>

namespace qorvi::module::market::hsg {

// One security's quote figures; rates in percent.
struct ChangeRateRankBean {
  double amount = 0;
  double amplitude = 0;
  double change = 0;
  double changeRate = 0;
  double last = 0;
  QString market;
  QString name;
  double preClose = 0;
  QString symbol;
  QString time;
  double volume = 0;

  [[nodiscard]] static ChangeRateRankBean fromJson(const Json& json);
  [[nodiscard]] Json toJson() const;
  friend bool operator==(const ChangeRateRankBean&, const ChangeRateRankBean&) = default;
};

using ChangeRateRankList = PageEnvelope<ChangeRateRankBean>;

}  // namespace qorvi::module::market::hsg
