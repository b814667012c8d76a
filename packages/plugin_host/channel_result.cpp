#include "plugin_host/channel_result.h"

namespace qorvi::host {

std::optional<ChannelError> channelErrorOf(const MethodReply& reply, const QString& channel, const QString& method) {
  switch (reply.kind) {
    case MethodReply::Kind::Success:
      return std::nullopt;
    case MethodReply::Kind::Error:
      return ChannelError{reply.code, reply.message};
    case MethodReply::Kind::NotImplemented:
      break;
  }
  return ChannelError{QStringLiteral("not_implemented"),
                      QStringLiteral("No implementation found for method %1 on channel %2").arg(method, channel)};
}

}  // namespace qorvi::host
