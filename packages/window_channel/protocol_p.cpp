#include "window_channel/protocol_p.h"

namespace qorvi::wc::proto {

std::string frameType(const Json& frame) {
  if (!frame.is_object()) {
    return {};
  }
  const auto it = frame.find("t");
  if (it == frame.end() || !it->is_string()) {
    return {};
  }
  return it->get<std::string>();
}

std::optional<qint64> intField(const Json& frame, const char* key) {
  const auto it = frame.find(key);
  if (it == frame.end() || !it->is_number_integer()) {
    return std::nullopt;
  }
  return it->get<qint64>();
}

Json replyFrame(qint64 seq, const CallResult& result) {
  Json frame = {{"t", kReply}, {"seq", seq}};
  if (result.ok()) {
    frame["value"] = result.value;
  } else {
    frame["error"] = callErrorName(result.error).toStdString();
    frame["message"] = result.message.toStdString();
  }
  return frame;
}

CallResult resultFromReply(const Json& frame) {
  const auto error = frame.find("error");
  if (error == frame.end() || error->is_null()) {
    const auto value = frame.find("value");
    return CallResult::success(value == frame.end() ? Json() : *value);
  }
  const QString name = json::qstr(*error);
  const auto messageIt = frame.find("message");
  const QString message = messageIt == frame.end() ? QString() : json::qstr(*messageIt);
  for (CallError kind : {CallError::PeerGone, CallError::Timeout, CallError::NoSuchWindow, CallError::TooLarge}) {
    if (name == callErrorName(kind)) {
      return CallResult::failure(kind, message);
    }
  }
  // Anything else a peer reports is its handler failing.
  return CallResult::failure(CallError::HandlerError, message);
}

}  // namespace qorvi::wc::proto
