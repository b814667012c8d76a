// One stock about to be listed, a row of the to-be-listed list.
#pragma once

#include "json/json.h"

#include <QString>
#include <cstdint>
#include <optional>

namespace qorvi::quote::ipo {

struct BeListedItem {
  QString stockName;
  QString symbol;
  double subMultiple = 0;  // times covered
  double issuePrice = 0;
  QString oneLotAmount;
  QString expectMarketVal;
  QString listedDate;
  QString listedCountdown;
  QString pubResultDate;
  std::int64_t pubResultStatus = 0;
  QString industryName;
  QString industryCode;
  QString cornerstoneInvestor;
  QString sponsor;
  QString underwriter;
  // Hundredths of a percent (1234 → 12.34 %); none until published.
  std::optional<double> oneLotSuccRate;

  [[nodiscard]] static BeListedItem fromJson(const Json& json);
  [[nodiscard]] Json toJson() const;

  friend bool operator==(const BeListedItem&, const BeListedItem&) = default;
};

}  // namespace qorvi::quote::ipo
