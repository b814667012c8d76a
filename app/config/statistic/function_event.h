// Actions of the function centre, the IPO centre and the statements.
// Every member names its page, element and key; see event_table.h for the kinds.
#pragma once

#include "app/config/statistic/event_table.h"

#include <QStringList>
#include <optional>

namespace qorvi::config::statistic {

class FunctionEvent final {
public:
  FunctionEvent() = delete;

  static const ClickEventMessage& bCanManager();
  static const ClickEventMessage& stockSelection();
  static ClickEventMessage clickFunction(const QString& title);
  static ClickEventMessage switchIpoTab(const QString& title);
  static const ClickEventMessage& clickIpoRecord();
  static ClickEventMessage statementFilter(const QString& valueName);

  // Every member, in table order.
  static std::span<const EventRow> rows();
};

}  // namespace qorvi::config::statistic
