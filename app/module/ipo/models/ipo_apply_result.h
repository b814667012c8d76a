// The broker's answer to an IPO application or its cancellation.
#pragma once

#include "json/json.h"

#include <QString>

namespace qorvi::module::ipo {

struct IpoApplyResult {
  QString errorMessageCN;
  QString errorMessageEN;
  QString errorMessageTW;
  // "Y" accepted; anything else refused ("N" when the broker said nothing).
  QString result = QStringLiteral("N");

  [[nodiscard]] bool isSuccess() const { return result == u"Y"; }

  // Tolerant: a missing key keeps its default, a number or a flag reads as text.
  [[nodiscard]] static IpoApplyResult fromJson(const Json& json);
  // The four keys in the broker's order.
  [[nodiscard]] Json toJson() const;
};

}  // namespace qorvi::module::ipo
