#include "window_channel/call_result.h"

namespace qorvi::wc {

namespace {
constexpr CallError kAllErrors[] = {CallError::None,         CallError::PeerGone, CallError::Timeout,
                                    CallError::NoSuchWindow, CallError::HandlerError, CallError::TooLarge,
                                    CallError::BadPayload};
}  // namespace

QString callErrorName(CallError error) {
  switch (error) {
  case CallError::None:
    return QStringLiteral("none");
  case CallError::PeerGone:
    return QStringLiteral("peer_gone");
  case CallError::Timeout:
    return QStringLiteral("timeout");
  case CallError::NoSuchWindow:
    return QStringLiteral("no_such_window");
  case CallError::HandlerError:
    return QStringLiteral("handler_error");
  case CallError::TooLarge:
    return QStringLiteral("too_large");
  case CallError::BadPayload:
    return QStringLiteral("bad_payload");
  }
  return QStringLiteral("unknown");
}

std::optional<CallError> callErrorFromName(const QString& name) {
  for (CallError error : kAllErrors) {
    if (error != CallError::None && name == callErrorName(error)) {
      return error;
    }
  }
  return std::nullopt;
}

CallError callErrorFromCode(quint8 code) {
  for (CallError error : kAllErrors) {
    if (static_cast<quint8>(error) == code) {
      return error;
    }
  }
  return CallError::HandlerError;
}

PayloadResult PayloadResult::encode(const CallResult& result) {
  if (!result.ok()) {
    return failure(result.error, result.message);
  }
  return success(Payload::encode(result.value));
}

CallResult PayloadResult::decode() const {
  if (!ok()) {
    return CallResult::failure(error, message);
  }
  QString why;
  std::optional<Json> decoded = value.decode(&why);
  if (!decoded) {
    return CallResult::failure(CallError::BadPayload, QStringLiteral("the answer is refused: %1").arg(why));
  }
  return CallResult::success(std::move(*decoded));
}

}  // namespace qorvi::wc
