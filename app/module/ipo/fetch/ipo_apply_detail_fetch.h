// The account's subscription limits for one IPO, through the trading client
// (its error toast stays on).
#pragma once

#include "app/core/utils/request/c_error.h"
#include "app/module/ipo/models/ipo_apply_detail.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <optional>

namespace qorvi::module::ipo {

inline constexpr const char* kIpoApplyDetailPath = "/account/getIPOApplyDetail/v2";

// {"accountNo", "stockCode" (the code without market)} with the account's
// trading header; the answer's "output" (an empty detail when missing).
[[nodiscard]] QCoro::Task<core::Result<std::optional<IpoApplyDetail>, core::CError>> fetchIPOApplyDetail(
    QString accountNo, QString stockCode, QString tradeSession);

}  // namespace qorvi::module::ipo
