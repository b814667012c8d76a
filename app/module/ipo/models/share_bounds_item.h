// One quantity the broker allows for an IPO subscription, with the flags the
// form's load sets: whether it may be chosen for cash and for margin.
#pragma once

#include "json/json.h"

#include <QString>
#include <cstdint>
#include <optional>

namespace qorvi::module::ipo {

struct ShareBoundsItem {
  std::optional<std::int64_t> shareHands;
  // "1" when the quantity may be chosen at all.
  std::optional<QString> isEffect;
  std::optional<double> initAmount;
  std::optional<std::int64_t> shareQty;
  std::optional<QString> desc;
  // "C": last quantity for cash; "M": last quantity for margin.
  std::optional<QString> highmark;
  std::optional<double> calCashAmount;
  std::optional<double> calFinAmount;
  // Price times quantity; decides the pool group.
  std::optional<double> priceMultiQty;

  // Not in the JSON; false after reading.
  bool cashSelectable = false;
  bool finSelectable = false;

  [[nodiscard]] bool isEffective() const { return isEffect && *isEffect == QStringLiteral("1"); }

  // Tolerant: a missing key reads as absent; a non-map reads as all absent.
  [[nodiscard]] static ShareBoundsItem fromJson(const Json& json);
  // The nine keys in the broker's order; absent values as null.
  [[nodiscard]] Json toJson() const;

  friend bool operator==(const ShareBoundsItem&, const ShareBoundsItem&) = default;
};

}  // namespace qorvi::module::ipo
