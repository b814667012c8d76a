#include "app/core/utils/logPanel/debug_log_list_model.h"

namespace qorvi::core {

DebugLogListModel::DebugLogListModel(QObject* parent) : QAbstractListModel(parent) {}

void DebugLogListModel::setEntries(QList<LogEntry> entries) {
  beginResetModel();
  _entries = std::move(entries);
  endResetModel();
}

int DebugLogListModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(_entries.size());
}

QVariant DebugLogListModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= _entries.size()) return {};
  const LogEntry& entry = _entries.at(index.row());
  switch (role) {
    case Qt::DisplayRole: return entry.message;
    case TimeRole: return entry.formattedTime();
    case TagRole: return entry.tag;
    default: return {};
  }
}

}  // namespace qorvi::core
