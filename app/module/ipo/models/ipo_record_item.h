// One IPO application of a trade account as the records list holds it, read
// tolerantly from the broker's answer: missing texts are empty, missing
// numbers 0, and `enableCancel` stays absent when the broker leaves it out.
#pragma once

#include "json/json.h"

#include <QString>
#include <cstdint>
#include <optional>

namespace qorvi::module::ipo {

struct IpoRecordItem {
  // Compact digits; the first eight are the date (yyyyMMdd).
  QString appDateTime;
  QString appFinancialType;
  double applicationFee = 0;
  // "CASH" for a cash application; anything else is cancelled as margin.
  QString applicationType;
  std::int64_t appliedQuantity = 0;
  QString currency;
  double financeAmount = 0;
  double financePercent = 0;
  QString orderNumber;
  double payableAmount = 0;
  std::int64_t quantityAllotted = 0;
  QString remark;
  QString status;
  // The broker's code; the records list appends ".hk" once loaded.
  QString stockCode;
  // "1" while the broker still takes a cancellation.
  std::optional<QString> enableCancel;
  // The name to show, not part of the JSON: empty after reading, then the
  // basic quote's name, none when no quote has one.
  std::optional<QString> stockName = QString();

  [[nodiscard]] static IpoRecordItem fromJson(const Json& json);
  // The fourteen keys in the broker's order, then `enableCancel` when present.
  [[nodiscard]] Json toJson() const;
  // Every field, the display name included.
  [[nodiscard]] IpoRecordItem copy() const { return *this; }
  [[nodiscard]] bool cancelable() const { return enableCancel == QStringLiteral("1"); }

  friend bool operator==(const IpoRecordItem&, const IpoRecordItem&) = default;
};

}  // namespace qorvi::module::ipo
