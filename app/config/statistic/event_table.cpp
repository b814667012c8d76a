#include "app/config/statistic/event_table.h"

#include "app/config/route_paths.h"

#include <cstring>
#include <stdexcept>

namespace qorvi::config::statistic {

ClickEventMessage EventRow::event(std::optional<QString> description, std::optional<Json> extra) const {
  return ClickEventMessage(page, element, key, description ? std::move(description) : fixedDescription,
                           std::move(extra));
}

const EventRow& findRow(std::span<const EventRow> rows, const char* member) {
  for (const EventRow& row : rows) {
    if (std::strcmp(row.member, member) == 0) {
      return row;
    }
  }
  // Only reachable through a typo in a table's own source.
  throw std::logic_error(std::string("no click event named ") + member);
}

QString routePage(const char* module, const char* target, const char* suffix) {
  return route_paths::fullPath(module, target) + QString::fromUtf8(suffix);
}

}  // namespace qorvi::config::statistic
