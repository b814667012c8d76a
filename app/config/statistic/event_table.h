// The rows every click-event table is made of. A member is a fixed event
// (shared, made on first use), a per-call operation (a new message with fixed
// texts each time) or a parametrised event (its arguments fill "description",
// or "extra"). Page, element and key reach the statistics server as written,
// duplicates included.
#pragma once

#include "statistic/click_event_message.h"

#include <QString>
#include <optional>
#include <span>
#include <vector>

namespace qorvi::config::statistic {

using qorvi::statistic::ClickEventMessage;

enum class EventKind { fixed, operation, parametrised };

struct EventRow {
  const char* member;
  EventKind kind;
  QString page;
  QString element;
  QString key;
  std::optional<QString> fixedDescription;  // for operations whose description never varies

  [[nodiscard]] ClickEventMessage event(std::optional<QString> description = std::nullopt,
                                        std::optional<Json> extra = std::nullopt) const;
};

// The row of `member`; a table asks only for its own members.
[[nodiscard]] const EventRow& findRow(std::span<const EventRow> rows, const char* member);

// A page taken from a route target's full path, then `suffix` with no separator.
[[nodiscard]] QString routePage(const char* module, const char* target, const char* suffix);

}  // namespace qorvi::config::statistic
