// The one answer every call across the window channel gets: as the caller
// reads it (CallResult, the value decoded) and as it crosses the channel
// (PayloadResult, the value still encoded).
#pragma once

#include "json/json.h"
#include "window_channel/payload.h"

#include <QString>
#include <optional>

namespace qorvi::wc {

// The numbers are what a reply frame carries: keep them.
enum class CallError : quint8 {
  None = 0,
  PeerGone = 1,      // the target (or, seen from a child, the main process) went away first
  Timeout = 2,       // no answer within the caller's limit
  NoSuchWindow = 3,  // no live window has that id
  HandlerError = 4,  // the target's handler failed, is missing, or dropped the call
  TooLarge = 5,      // the call or its answer does not fit in one frame
  BadPayload = 6,    // the call or its answer is not one JSON value, or nests too deep
};

[[nodiscard]] QString callErrorName(CallError error);
// The error a name stands for; nullopt for names of no error above.
[[nodiscard]] std::optional<CallError> callErrorFromName(const QString& name);
// The error a reply frame's code stands for; codes this side does not know
// are the peer's handler failing.
[[nodiscard]] CallError callErrorFromCode(quint8 code);

struct CallResult {
  CallError error = CallError::None;
  Json value;       // the answer, when ok()
  QString message;  // what went wrong, when not ok()

  [[nodiscard]] bool ok() const { return error == CallError::None; }
  [[nodiscard]] static CallResult success(Json value) { return {CallError::None, std::move(value), {}}; }
  [[nodiscard]] static CallResult failure(CallError error, QString message) {
    return {error, nullptr, std::move(message)};
  }
};

struct PayloadResult {
  CallError error = CallError::None;
  Payload value;    // the answer, when ok()
  QString message;  // what went wrong, when not ok()

  [[nodiscard]] bool ok() const { return error == CallError::None; }
  [[nodiscard]] static PayloadResult success(Payload value) { return {CallError::None, std::move(value), {}}; }
  [[nodiscard]] static PayloadResult failure(CallError error, QString message) {
    return {error, Payload(), std::move(message)};
  }
  // The one encode of an answer.
  [[nodiscard]] static PayloadResult encode(const CallResult& result);
  // The one decode of an answer: one that does not decode fails as BadPayload.
  [[nodiscard]] CallResult decode() const;
};

}  // namespace qorvi::wc
