// Which debug log entries the panel shows: a lower-case search over the
// message and a set of selected tags; an empty part lets everything through.
#pragma once

#include "app/core/utils/logPanel/debug_logger.h"

#include <QList>
#include <QStringList>

namespace qorvi::core {

struct DebugLogFilter {
  // Kept in lower case.
  QString search;
  QStringList tags;

  [[nodiscard]] bool passes(const LogEntry& entry) const;
  [[nodiscard]] QList<LogEntry> apply(const QList<LogEntry>& entries) const;
};

// Each tag once, in order of first appearance.
[[nodiscard]] QStringList distinctTags(const QList<LogEntry>& entries);

}  // namespace qorvi::core
