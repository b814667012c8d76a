// What a typed platform call answers: its value, or the channel's error (a
// handler's error, or no implementation of the method in this engine).
#pragma once

#include "plugin_host/method_codec.h"

#include <optional>

namespace qorvi::host {

struct ChannelError {
  QString code;
  QString message;
};

template <class T>
struct ChannelResult {
  std::optional<T> value;
  std::optional<ChannelError> error;

  [[nodiscard]] bool ok() const { return !error.has_value(); }
};

// The error of a reply that is not a success; nullopt for a success.
[[nodiscard]] std::optional<ChannelError> channelErrorOf(const MethodReply& reply, const QString& channel,
                                                         const QString& method);

}  // namespace qorvi::host
