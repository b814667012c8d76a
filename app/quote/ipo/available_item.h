// One IPO open for subscription, for the account the request named (if any),
// and IPOList, the answer of the IPO list requests. AvailableItem is handed to
// the IPO detail page and the subscription form and crosses windows as its
// JSON form, so toJson keeps the service's key order and fromJson(toJson())
// gives the same item.
#pragma once

#include "app/quote/ipo/ipo_detail.h"
#include "app/quote/ipo/time_unit.h"
#include "json/json.h"

#include <QDateTime>
#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

namespace qorvi::quote::ipo {

struct AvailableItem {
  QString allotDate;
  QString appDate;
  // Closing times: "yyyyMMdd" followed by the time ("202612221200"); the
  // list's appDealine2 may be a date alone.
  QString appDealine;
  QString appDealineSF;
  QString appDealine2;
  double appFeeCash = 0;
  double appFeeFinance = 0;
  QString currency;
  // Financed share in percent (90 means 90 %).
  double defaultFinPercentage = 0;
  double finInterestRate = 0;
  double initialPrice = 0;
  double issuePrice = 0;
  double offerPrice = 0;
  QString paymentDate;
  QString pricingDate;
  QString refundDate;
  QString stockCode;
  QString stockName;
  QString tradeDate;
  QString isEffect;  // "1": the account can subscribe now
  QString ipoStatus;
  QString orderNumber;  // the account's application; empty when none
  std::int64_t time = 0;  // left until the closing time, in timeUnit
  std::optional<TimeUnit> timeUnit;
  bool isShowTime = false;
  IPODetail ipoDetail;

  // Tolerant: a value that is not an object reads as the empty item.
  [[nodiscard]] static AvailableItem fromJson(const Json& json);
  // The 26 keys in the service's order; timeUnit as its upper-case name or null.
  [[nodiscard]] Json toJson() const;

  // The list's closing time: "yyyy-MM-dd" for a date alone (fewer than nine
  // characters), else "yyyy-MM-dd HH:mm"; "--" when unreadable.
  [[nodiscard]] QString appDealine2DateTimeString() const;
  // 100 / (100 - defaultFinPercentage), exact, rounded down (90 → 10, 0 → 1,
  // 66.67 → 3); none when the percentage is 100 or more (or not a number).
  [[nodiscard]] std::optional<std::int64_t> leverageMultiple() const;
  // paymentDate and allotDate as ISO dates ("yyyyMMdd", "yyyy-MM-dd", with
  // or without a time); none when empty or unreadable.
  [[nodiscard]] std::optional<QDateTime> paymentDateTime() const;
  [[nodiscard]] std::optional<QDateTime> allotDateTime() const;
  // The closing times as date-times: the date digits, "T", the rest; none
  // when unreadable (a date alone included).
  [[nodiscard]] std::optional<QDateTime> appDealineDateTime() const;
  [[nodiscard]] std::optional<QDateTime> appDealineSFDateTime() const;
  [[nodiscard]] std::optional<QDateTime> appDealine2DateTime() const;

  friend bool operator==(const AvailableItem&, const AvailableItem&) = default;
};

struct IPOList {
  std::vector<AvailableItem> output;

  // "output" as a list of items; empty when missing or not a list (elements
  // that are not objects are skipped).
  [[nodiscard]] static IPOList fromJson(const Json& json);
  [[nodiscard]] Json toJson() const;

  friend bool operator==(const IPOList&, const IPOList&) = default;
};

// "yyyyMMdd" + "T" + the rest, read as an ISO date-time; none when unreadable.
[[nodiscard]] std::optional<QDateTime> closingDateTime(const QString& text);

}  // namespace qorvi::quote::ipo
