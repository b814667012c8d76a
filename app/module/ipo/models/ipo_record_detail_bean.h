// The broker's detail of one IPO application ("output" of the order-detail
// answer), read tolerantly: a wrong or missing value gives the field's
// default, never a failure.
#pragma once

#include "app/module/ipo/models/ipo_record_item.h"
#include "json/json.h"

#include <QString>
#include <cstdint>
#include <optional>

namespace qorvi::module::ipo {

struct IpoRecordDetailBean {
  QString appDateTime;
  // "P" for a financed application; anything else is cash.
  QString appFinancialType;
  double applicationFee = 0;
  QString applicationType;
  std::int64_t appliedQuantity = 0;
  QString currency;
  QString errorMessageCN;
  QString errorMessageEN;
  QString errorMessageTW;
  double financeAmount = 0;
  double financeInterestFee = 0;
  // In percent.
  double financePercent = 0;
  double financingDuration = 0;
  QString orderNumber;
  double payableAmount = 0;
  std::int64_t quantityAllotted = 0;
  double refundAmount = 0;
  QString remark;
  QString status;
  QString stockCode;
  std::optional<QString> enableCancel;

  [[nodiscard]] static IpoRecordDetailBean fromJson(const Json& json);
  // Every key in the broker's order, `enableCancel` last and only when present.
  [[nodiscard]] Json toJson() const;
  [[nodiscard]] bool isSFOffering() const { return appFinancialType == QStringLiteral("P"); }
  // The record the status cell and the cancel flow take; no display name.
  [[nodiscard]] IpoRecordItem toRecordItem() const;

  friend bool operator==(const IpoRecordDetailBean&, const IpoRecordDetailBean&) = default;
};

}  // namespace qorvi::module::ipo
