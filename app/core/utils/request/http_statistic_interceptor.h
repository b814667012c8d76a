// The broker clients' network tracker: every answer and failure of a broker
// request becomes a network record of the current statistics manager. It never
// disturbs the request: whatever fails inside it is swallowed and the
// response or error goes on unchanged. A success track names no body, headers
// or stack, so it never serialises them. Naming a failure's stack frames reads
// the binary's debug information (a quarter of a second the first time), so
// that is done on a worker and the failure track is recorded when it is done.
#pragma once

#include "app_core/request/interceptor.h"
#include "statistic/messages.h"

#include <QString>
#include <optional>

namespace qorvi::core {

// Where the tracker keeps the request's start (milliseconds since the epoch).
inline constexpr char kStatisticRequestTimeKey[] = "statistic_request_time";
// The request's own recorded stack text, when a caller's layer put one there.
inline constexpr char kStatisticStackKey[] = "stack";

[[nodiscard]] app_core::request::InterceptorPtr httpStatisticInterceptor();

// Failure tracks still waiting for their stack to be named.
[[nodiscard]] int failureTracksPending();

// The outcome of one exchange as the tracker judges it.
struct NetworkOutcome {
  bool success = false;
  std::optional<QString> code;
  std::optional<QString> message;
};

struct HttpStatisticRules final {
  HttpStatisticRules() = delete;
  // By status: "请求出错" for 404, ..., "未知异常" for any status not listed.
  [[nodiscard]] static NetworkOutcome httpError(int status);
  // By the kind of client failure (-101 ... -106, or the status of a bad response).
  [[nodiscard]] static NetworkOutcome transportError(const app_core::request::HttpError& error);
  // A delivered answer: its status and decoded body.
  [[nodiscard]] static NetworkOutcome byResponse(int status, const Json* body);
};

}  // namespace qorvi::core
