// The debug log panel: the engine's DebugLogger as a searchable, tag-filtered
// list, newest entry at the bottom and in view. It reads the log when its own
// controls rebuild it, not live. The navigator that shows it closes it on
// closeRequested().
#pragma once

#include "app/core/utils/logPanel/debug_log_filter.h"

#include <QWidget>
#include <vector>

class QLabel;
class QLineEdit;
class QListView;
class QPushButton;
class QStackedWidget;
class QHBoxLayout;

namespace qorvi::core {

class DebugLogger;
class DebugLogListModel;

class DebugLogPanelPage final : public QWidget {
  Q_OBJECT

public:
  explicit DebugLogPanelPage(DebugLogger& logger, QWidget* parent = nullptr);
  // Shows this engine's log.
  explicit DebugLogPanelPage(QWidget* parent = nullptr);

  [[nodiscard]] const QString& searchText() const { return _filter.search; }
  [[nodiscard]] const QStringList& selectedTags() const { return _filter.tags; }
  // The entries currently listed, oldest first.
  [[nodiscard]] const QList<LogEntry>& shownEntries() const;

Q_SIGNALS:
  void closeRequested();

private:
  void rebuild();
  void rebuildChips(const QStringList& tags);
  void toggleTag(const QString& tag, bool selected);

  DebugLogger& _logger;
  DebugLogFilter _filter;

  QLineEdit* _search = nullptr;
  QHBoxLayout* _chipRow = nullptr;
  struct Chip {
    QString tag;
    QPushButton* button;
  };
  std::vector<Chip> _chips;
  QLabel* _count = nullptr;
  QStackedWidget* _body = nullptr;
  QListView* _list = nullptr;
  QLabel* _empty = nullptr;
  DebugLogListModel* _model = nullptr;
};

}  // namespace qorvi::core
