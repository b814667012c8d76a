// The short price record of one IPO: nested in AvailableItem and answered by
// the broker's IPO detail list. The prices are absent when the service sends
// none (missing or null), 0 when it sends something that is no number.
#pragma once

#include "json/json.h"

#include <QString>
#include <optional>

namespace qorvi::quote::ipo {

struct IPODetail {
  QString symbol;
  std::optional<double> issuePriceF;
  std::optional<double> issuePriceC;
  std::optional<double> admissionFee;

  // Tolerant: a value that is not an object reads as the empty record.
  [[nodiscard]] static IPODetail fromJson(const Json& json);
  // {"symbol", "issuePriceF", "issuePriceC", "admissionFee"}; absent as null.
  [[nodiscard]] Json toJson() const;

  friend bool operator==(const IPODetail&, const IPODetail&) = default;
};

}  // namespace qorvi::quote::ipo
