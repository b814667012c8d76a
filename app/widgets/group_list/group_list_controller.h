// The scroll position of one GroupTableView. The caller makes it and hands it
// to the list, which takes it over: the list drives it, and it goes with the
// list. It drives that one list only.
#pragma once

#include <QObject>
#include <QPointer>
#include <QScrollBar>

namespace qorvi::ui {

class GroupListController final : public QObject {
  Q_OBJECT

public:
  explicit GroupListController(QObject* parent = nullptr);
  ~GroupListController() override;

  // Logical pixels from the top of the list; 0 before the list is shown.
  [[nodiscard]] int offset() const;
  void jumpTo(int offset);
  [[nodiscard]] int maxOffset() const;
  // Whether a list drives it.
  [[nodiscard]] bool isAttached() const { return _bar != nullptr; }

Q_SIGNALS:
  void scrolled(int offset);

private:
  friend class GroupTableView;
  // The first list only; false when another one has it already.
  bool attach(QScrollBar* bar);

  QPointer<QScrollBar> _bar;
  bool _taken = false;
};

}  // namespace qorvi::ui
