// The error of a broker request: what kind of failure happened, with the
// server's code and message.
#pragma once

#include "app/core/enums/app_enums.h"
#include "app_core/request/http_types.h"
#include "app_core/request/result/result.h"
#include "json/json.h"

#include <QString>
#include <optional>

namespace qorvi::core {

using app_core::Failure;
using app_core::Result;
using app_core::Success;
using app_core::request::Delivery;

struct CError final {
  ErrorType type = ErrorType::unknown;
  // biz: the server's code ("20010", ...); an HTTP status the client accepted
  // but that is neither 200 nor 201 ("204"); "49999" for time-outs.
  std::optional<QString> code;
  // The server's message for biz; otherwise the text the client shows.
  std::optional<QString> msg;
  // The server's own classification, copied from the envelope.
  std::optional<QString> errType;
  // Whether the broker may have acted on the request. Not part of toJson:
  // web pages read that form with its four keys only.
  Delivery delivery = Delivery::unknown;

  // The request may have reached the broker and no answer says what it did:
  // an order must be looked up, never simply sent again.
  [[nodiscard]] bool isOutcomeUnknown() const { return delivery == Delivery::unknown; }

  // {"type": "ErrorType.biz", "code": <code or null>, "msg": <msg or null>,
  //  "errType": <errType, or the text "null" when absent>}: the form web pages
  // receive through the script bridge.
  [[nodiscard]] Json toJson() const;
  // "CError(type: ErrorType.biz, code: 20010, msg: ..., errType: null)".
  [[nodiscard]] QString toString() const;

  friend bool operator==(const CError&, const CError&) = default;
};

}  // namespace qorvi::core
