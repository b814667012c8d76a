// The streaming exchange behind Request::subscribeSSE.
#pragma once

#include "app_core/request/http_types.h"
#include "app_core/request/request.h"

#include <QCoro/QCoroTask>

namespace qorvi::app_core::request::detail {

// Idle limit of an event stream and how often it is checked.
inline constexpr int kSseIdleLimitMs = 30000;
inline constexpr int kSseWatchdogMs = 10000;
inline constexpr qint64 kSseReadBufferBytes = 64 * 1024;
inline constexpr char kSseIdleMessage[] = "超过时间未接收到信息";

// Sends the GET and feeds the body to `onChunk` one chunk at a time, reading
// no further while a chunk is handled. The receive time-out bounds only the
// wait for the headers; after that only the idle watchdog and cancellation
// end a live stream.
QCoro::Task<HttpResult> runSseStream(RequestOptions options, Request::ChunkHandler onChunk);

}  // namespace qorvi::app_core::request::detail
