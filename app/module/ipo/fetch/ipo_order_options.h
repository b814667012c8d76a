// The options of the IPO requests that move money: an application and its
// cancellation.
#pragma once

#include "app/core/utils/request/broker_request.h"
#include "json/json.h"

#include <QString>
#include <optional>

namespace qorvi::module::ipo {

inline constexpr const char* kNewIpoOrderPath = "/account/newIPOOrder/v1";
inline constexpr const char* kCancelIpoOrderPath = "/account/cancelIPOOrder/v1";

// Sent once: never answered from memory, stored or merged with a twin. The
// trading header carries the account's session, and the main window's header
// step signs the request with that account's own session and key or refuses
// it unsent. The request layer's error toast stays on.
[[nodiscard]] core::BrokerPostOptions ipoOrderOptions(Json body, const std::optional<QString>& tradeSession,
                                                      const QString& accountNo);

}  // namespace qorvi::module::ipo
