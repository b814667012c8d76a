// The frame around every bridge command: a call id, the text of the
// parameters, and how a reply is reported.
#pragma once

#include "json/json.h"

#include <QString>

namespace qorvi::webview {

// A time-based (version 1) UUID in its usual text form. The node is random
// (multicast bit set), never the machine's hardware address: the id leaves
// the machine in every usage record.
[[nodiscard]] QString newBridgeCallId();

// How a reply is reported: a map's "status" and "message" as text ("1" and
// "--" when missing or null); anything else "1" and "--".
struct BridgeOutcome {
  QString status;
  QString message;
};
[[nodiscard]] BridgeOutcome bridgeOutcomeOf(const Json& reply);

inline constexpr char kCallDone[] = "Bridge 调用完成: ";
inline constexpr char kCallFailed[] = "Bridge 调用异常：";

}  // namespace qorvi::webview
