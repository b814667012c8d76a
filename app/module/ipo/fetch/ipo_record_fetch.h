// The trading requests of the IPO records: the account's applications, one
// application's detail and its cancellation. Each carries the account's trade
// session and is signed with that account's own key (or refused unsent);
// the request layer's error toast stays on. Nothing retries.
#pragma once

#include "app/core/utils/request/broker_request.h"
#include "app/module/ipo/models/ipo_apply_result.h"
#include "app/module/ipo/models/ipo_record_detail_bean.h"
#include "app/module/ipo/models/ipo_record_item.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <optional>
#include <vector>

namespace qorvi::module::ipo {

inline constexpr char kIpoApplicationDetailPath[] = "/account/getIPOApplicationDetail/v1";
inline constexpr char kIpoOrderDetailPath[] = "/account/getIPOOrderDetail/v1";

// Every application of the account, in the broker's order (no paging).
[[nodiscard]] QCoro::Task<core::Result<std::vector<IpoRecordItem>, core::CError>> getIPOApplicationDetail(
    QString accountNo, std::optional<QString> tradeSession);

// One application; `stockCode` is the code part. An answer without an
// object under "output" reads as an empty record.
[[nodiscard]] QCoro::Task<core::Result<std::optional<IpoRecordDetailBean>, core::CError>> getIPOOrderDetail(
    QString accountNo, QString orderNumber, QString stockCode, std::optional<QString> tradeSession);

// The cancellation body, its ten keys in the broker's order: the record's
// way ("CASH" → "2", anything else "1"), quantity, amounts and ratio, the code
// part of its symbol.
[[nodiscard]] Json cancelIpoOrderBody(const QString& accountNo, const IpoRecordItem& item);

// Sent once, never cached or merged; an unknown outcome is the failure's
// isOutcomeUnknown(), never a reason to send again.
[[nodiscard]] QCoro::Task<core::Result<std::optional<IpoApplyResult>, core::CError>> cancelIpoOrder(
    QString accountNo, IpoRecordItem item, std::optional<QString> tradeSession);

}  // namespace qorvi::module::ipo
