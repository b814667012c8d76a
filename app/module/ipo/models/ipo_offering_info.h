// The chosen subscription the form hands to the confirmation page. Built once
// per choice of way and quantity and never changed afterwards. The broker's
// own values are kept as they came, for the request body; the interest and
// the total are exact decimals, rounded only when shown.
#pragma once

#include "decimal/decimal.h"

#include <QMetaType>
#include <QString>
#include <cstdint>
#include <optional>

namespace qorvi::module::ipo {

struct IpoOfferingInfo {
  // The account whose limits and balance the form showed: a submission for
  // another current account sends nothing.
  QString accountNo;
  std::optional<QString> stockName;
  std::optional<QString> stockCode;
  // The quantity's subscription amount.
  std::optional<double> amount;
  // "1" for SF, "2" for CASH.
  QString applicationType;
  std::optional<std::int64_t> applyQuantity;
  std::optional<std::int64_t> shareHands;
  // 0 for cash.
  std::optional<double> financeAmount;
  std::optional<double> financeRatio;
  std::optional<double> applicationFee;
  // The part paid in cash.
  std::optional<double> principal;
  // None when the financing days cannot be known (a margin subscription
  // without a readable payment or allotment date); 0 for cash.
  std::optional<Decimal> interest;
  // amount + fee + interest; none exactly when the interest is.
  std::optional<Decimal> totalCost;

  [[nodiscard]] bool isMargin() const { return applicationType == QStringLiteral("1"); }

  friend bool operator==(const IpoOfferingInfo&, const IpoOfferingInfo&) = default;
};

}  // namespace qorvi::module::ipo

Q_DECLARE_METATYPE(qorvi::module::ipo::IpoOfferingInfo)
