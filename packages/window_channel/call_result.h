// The one answer every call across the window channel gets.
#pragma once

#include "json/json.h"

#include <QString>

namespace qorvi::wc {

enum class CallError {
  None,
  PeerGone,      // the target (or, seen from a child, the main process) went away first
  Timeout,       // no answer within the caller's limit
  NoSuchWindow,  // no live window has that id
  HandlerError,  // the target's handler failed, is missing, or dropped the call
  TooLarge,      // the call or its answer does not fit in one frame
};

[[nodiscard]] QString callErrorName(CallError error);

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

}  // namespace qorvi::wc
