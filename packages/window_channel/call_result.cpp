#include "window_channel/call_result.h"

namespace qorvi::wc {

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
  }
  return QStringLiteral("unknown");
}

}  // namespace qorvi::wc
