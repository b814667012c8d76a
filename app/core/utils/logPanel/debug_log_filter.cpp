#include "app/core/utils/logPanel/debug_log_filter.h"

namespace qorvi::core {

bool DebugLogFilter::passes(const LogEntry& entry) const {
  if (!search.isEmpty() && !entry.message.toLower().contains(search)) return false;
  return tags.isEmpty() || tags.contains(entry.tag);
}

QList<LogEntry> DebugLogFilter::apply(const QList<LogEntry>& entries) const {
  if (search.isEmpty() && tags.isEmpty()) return entries;
  QList<LogEntry> out;
  for (const LogEntry& e : entries) {
    if (passes(e)) out.append(e);
  }
  return out;
}

QStringList distinctTags(const QList<LogEntry>& entries) {
  QStringList tags;
  for (const LogEntry& e : entries) {
    if (!tags.contains(e.tag)) tags.append(e.tag);
  }
  return tags;
}

}  // namespace qorvi::core
