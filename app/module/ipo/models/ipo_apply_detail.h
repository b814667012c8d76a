// The current account's subscription limits for one IPO, as the broker sends
// them. Every field may be missing.
#pragma once

#include "app/module/ipo/models/share_bounds_item.h"
#include "json/json.h"

#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

namespace qorvi::module::ipo {

struct IpoApplyDetail {
  std::optional<QString> accountNo;
  std::optional<double> appFeeCash;
  std::optional<double> appFeeSF;
  // The HKD cash the principal is checked against.
  std::optional<double> availableBalance;
  // IPO purchasing power.
  std::optional<double> availableIpoBalance;
  std::optional<std::int64_t> cashMaxVolume;
  std::optional<QString> currency;
  // Margin financing is offered only when present.
  std::optional<double> defaultFinPercent;
  // Annual rate in percent.
  std::optional<double> defaultInterestRate;
  std::optional<std::int64_t> finMaxVolume;
  std::optional<double> ledgerBalance;
  std::optional<std::int64_t> marginTimes;
  std::optional<double> purchasingPower;
  // In the broker's order.
  std::optional<std::vector<ShareBoundsItem>> shareBounds;
  std::optional<double> singleAmount;
  // Shares per lot.
  std::optional<std::int64_t> singleVolume;
  std::optional<QString> stockCode;
  std::optional<QString> stockHandBook;
  std::optional<QString> stockName;
  std::optional<QString> typeIndicator;

  [[nodiscard]] bool offersMargin() const { return defaultFinPercent.has_value(); }

  // Tolerant: a missing key reads as absent; `shareBounds` that is not a list
  // reads as an empty list.
  [[nodiscard]] static IpoApplyDetail fromJson(const Json& json);
  // The twenty keys in the broker's order; absent values as null.
  [[nodiscard]] Json toJson() const;

  friend bool operator==(const IpoApplyDetail&, const IpoApplyDetail&) = default;
};

}  // namespace qorvi::module::ipo
