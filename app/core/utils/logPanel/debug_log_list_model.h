// The rows of the debug log panel: a snapshot of the entries that pass its
// filter, replaced as a whole on each rebuild of the panel.
#pragma once

#include "app/core/utils/logPanel/debug_logger.h"

#include <QAbstractListModel>

namespace qorvi::core {

class DebugLogListModel final : public QAbstractListModel {
  Q_OBJECT

public:
  enum Role { TimeRole = Qt::UserRole + 1, TagRole };

  explicit DebugLogListModel(QObject* parent = nullptr);

  void setEntries(QList<LogEntry> entries);
  [[nodiscard]] const QList<LogEntry>& entries() const { return _entries; }

  [[nodiscard]] int rowCount(const QModelIndex& parent = {}) const override;
  // Display: the message; TimeRole: formattedTime; TagRole: the tag.
  [[nodiscard]] QVariant data(const QModelIndex& index, int role) const override;

private:
  QList<LogEntry> _entries;
};

}  // namespace qorvi::core
