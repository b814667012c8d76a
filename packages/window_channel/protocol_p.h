// Frame shapes between the hub and its children. Every frame is a JSON object
// whose "t" names its kind:
//   hub -> child:  hello {id, description}  (always the first frame)
//                  windows {ids}            (live sub-windows, after every change)
//                  call {seq, from, data}   reply {seq, value | error, message}
//                  event {from, data}       control {op}
//                  gone {id, reason}
//   child -> hub:  call {seq, to, timeout, data}   reply {seq, ...}
//                  event {to, data}   broadcast {data}
//                  ready   visible {value}
// The hub writes "from" itself; whatever a child puts there is ignored.
#pragma once

#include "window_channel/call_result.h"

#include <optional>

namespace qorvi::wc::proto {

inline constexpr const char* kHello = "hello";
inline constexpr const char* kWindows = "windows";
inline constexpr const char* kCall = "call";
inline constexpr const char* kReply = "reply";
inline constexpr const char* kEvent = "event";
inline constexpr const char* kBroadcast = "broadcast";
inline constexpr const char* kControl = "control";
inline constexpr const char* kGone = "gone";
inline constexpr const char* kReady = "ready";
inline constexpr const char* kVisible = "visible";

// The kind of a frame; empty when the frame is not an object with a text "t".
[[nodiscard]] std::string frameType(const Json& frame);
// An integer member, or nullopt when missing or not an integer.
[[nodiscard]] std::optional<qint64> intField(const Json& frame, const char* key);
[[nodiscard]] Json replyFrame(qint64 seq, const CallResult& result);
[[nodiscard]] CallResult resultFromReply(const Json& frame);

}  // namespace qorvi::wc::proto
