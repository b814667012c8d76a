// Drops the exception records of a push-connection keep-alive ping that failed
// while the network was down: their stack names both the keep-alive's ping
// step and the connection's send step. Every other record passes.
#pragma once

#include "statistic/statistics_manager.h"

namespace qorvi::statistic {

// The function names the push client's frames carry; the push client names
// its keep-alive ping and its send step exactly so.
inline constexpr char kPushKeepAlivePingStep[] = "PushKeepAlive::sendPing";
inline constexpr char kPushConnectionSendStep[] = "PushConnection::sendMessage";

class PingInterceptor final : public StatisticInterceptor {
public:
  [[nodiscard]] bool isReport(const Json& record) override;
};

}  // namespace qorvi::statistic
