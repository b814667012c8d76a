// The IPO application: its body and the one request that sends it.
#pragma once

#include "app/core/utils/request/broker_request.h"
#include "app/module/ipo/models/ipo_apply_result.h"
#include "app/module/ipo/models/ipo_offering_info.h"
#include "json/json.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <optional>

namespace qorvi::module::ipo {

// The eight keys in the broker's order; an absent value is null (the request
// layer leaves it out). Reals keep their fraction part ("100.0").
[[nodiscard]] Json newIpoOrderBody(const QString& accountNo, const IpoOfferingInfo& info);

// Posted once to the trading API, signed with that account's own session.
// The payload's "output" (an empty map when missing) is the broker's answer.
[[nodiscard]] QCoro::Task<core::Result<std::optional<IpoApplyResult>, core::CError>> newIpoOrder(
    QString accountNo, IpoOfferingInfo info, std::optional<QString> tradeSession);

}  // namespace qorvi::module::ipo
