// What each kind of frame means between the hub and its children (the header
// layout is in frame.h):
//   hub -> child:  Hello {target: the child's id; payload: its description}, always first
//                  Windows {payload: the live sub-window ids}, after every change
//                  Call {seq, sender, payload}   Reply {seq, code, payload}
//                  Event {sender, payload}       Control {payload: a window operation}
//                  Gone {target: the window gone; payload: why, as UTF-8}
//   child -> hub:  Call {seq, target, timeoutMs, payload}   Reply {seq, code, payload}
//                  Event {target, payload}   Broadcast {payload}
//                  Ready   Visible {code: 1 or 0}
// The hub reads headers only. It writes the sender itself: whatever a child
// puts there is ignored. Payloads of calls, events and successful replies are
// Payload bytes and pass through the hub untouched; a failed reply carries
// its message as UTF-8.
#pragma once

#include "window_channel/call_result.h"
#include "window_channel/frame.h"

namespace qorvi::wc::proto {

[[nodiscard]] FrameHeader header(FrameKind kind, qint64 seq = 0, qint64 sender = 0, qint64 target = 0);
// The reply frame of `result`, answering call `seq`.
[[nodiscard]] FrameHeader replyHeader(qint64 seq, const PayloadResult& result);
[[nodiscard]] QByteArray replyBody(const PayloadResult& result);
[[nodiscard]] PayloadResult resultFromReply(const Frame& frame);

}  // namespace qorvi::wc::proto
