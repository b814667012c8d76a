// The filters of the rollover records and the state of a multi-choice chip.
// A filter's request code is its member name; its text form
// ("MarketFilterStatus.HKEX") is what the filter panels use as chip values.
#pragma once

#include "utils/enum_support.h"

#include <QString>
#include <string_view>

namespace qorvi::core {

QORVI_ENUM(MarketFilterStatus, ALL, HKEX, USA, MAMK, OTHER);
// The transfer direction: in ("D") or out ("W").
QORVI_ENUM(DirectionFilterStatus, ALL, D, W);
QORVI_ENUM(MultiChoiceState, inactive, active);

template <class E>
[[nodiscard]] QString filterRequestCode(E value) {
  const std::string_view name = utils::enumName(value);
  return QLatin1String(name.data(), static_cast<qsizetype>(name.size()));
}

}  // namespace qorvi::core
