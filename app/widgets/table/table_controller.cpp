#include "app/widgets/table/table_controller.h"

#include <algorithm>

namespace qorvi::table {

void TableRowManager::bind(int index, QorvRowController* row) { _rows.insert(index, row); }

void TableRowManager::unBind(int index, QorvRowController* row) {
  const auto it = _rows.find(index);
  if (it != _rows.end() && *it == row) _rows.erase(it);
}

QorvRowController* TableRowManager::getTableRowSelect(int index) const { return _rows.value(index, nullptr); }

void TableRowManager::updateRowByIndex(int index) {
  if (auto* row = getTableRowSelect(index)) row->update();
}

void TableController::updateSelectIndex(int index) {
  if (index == _selectIndex) return;
  if (auto* old = getTableRowSelect(_selectIndex)) old->updateSelectRow(index);
  _selectIndex = index;
  if (auto* row = getTableRowSelect(index)) row->updateSelectRow(index);
  notifySelection();
}

void TableController::clearSelect() {
  if (_selectIndex == -1) return;
  if (auto* old = getTableRowSelect(_selectIndex)) old->updateSelectRow(-1);
  _selectIndex = -1;
  notifySelection();
}

int TableController::addSelectionListener(std::function<void(int)> listener) {
  _listeners.emplace_back(++_nextListener, std::move(listener));
  return _nextListener;
}

void TableController::removeSelectionListener(int id) {
  std::erase_if(_listeners, [id](const auto& l) { return l.first == id; });
}

void TableController::notifySelection() {
  // A listener may remove itself.
  const auto listeners = _listeners;
  for (const auto& [id, fn] : listeners) fn(_selectIndex);
}

}  // namespace qorvi::table
