// The view-model side of the house data table. TableRowManager keeps the rows
// that are in view (bound as they come into view, unbound as they leave; the
// header is never bound) so that one row can be repainted alone
// (updateRowByIndex). TableController adds the selected row and the calls the
// table makes (loadMore, nextRow, previousRow). A screen's table view model is
// a view-model notifier with TableController mixed in.
#pragma once

#include <QHash>
#include <functional>
#include <memory>
#include <vector>

class QWidget;

namespace qorvi::table {

// A bound row, as the table hands it to the manager.
class QorvRowController {
public:
  virtual ~QorvRowController() = default;
  // Repaints the row with its data as it is now.
  virtual void update() = 0;
  // The selection moved to `index`.
  virtual void updateSelectRow(int index) = 0;
};

class TableRowManager {
public:
  virtual ~TableRowManager() = default;

  void bind(int index, QorvRowController* row);
  // Only when `row` is the one bound under `index` (a newer binding stays).
  void unBind(int index, QorvRowController* row);
  [[nodiscard]] QorvRowController* getTableRowSelect(int index) const;
  void updateRowByIndex(int index);
  [[nodiscard]] int boundCount() const { return static_cast<int>(_rows.size()); }

private:
  QHash<int, QorvRowController*> _rows;
};

class TableController : public TableRowManager {
public:
  [[nodiscard]] int selectIndex() const { return _selectIndex; }
  void updateSelectIndex(int index);
  void clearSelect();

  // The body was scrolled down near its end.
  virtual void loadMore() {}
  // After Down / Up: the table expects the row at `index` to be selected.
  virtual void nextRow(QWidget* context, int index) {
    (void)context;
    updateSelectIndex(index);
  }
  virtual void previousRow(QWidget* context, int index) {
    (void)context;
    updateSelectIndex(index);
  }

  // Tables showing this controller hear of every selection change, bound
  // rows or not. Returns an id for removeSelectionListener.
  int addSelectionListener(std::function<void(int)> listener);
  void removeSelectionListener(int id);
  // Expires with the controller, so a table that outlives its view model
  // stops calling it.
  [[nodiscard]] std::weak_ptr<void> lifetime() const { return _lifetime; }

private:
  void notifySelection();

  std::shared_ptr<void> _lifetime = std::make_shared<int>(0);
  int _selectIndex = -1;
  int _nextListener = 0;
  std::vector<std::pair<int, std::function<void(int)>>> _listeners;
};

}  // namespace qorvi::table
