#include "app/widgets/group_list/group_list_controller.h"

#include <QScrollBar>

namespace qorvi::ui {

GroupListController::GroupListController(QObject* parent) : QObject(parent) {}

GroupListController::~GroupListController() = default;

int GroupListController::offset() const { return _bar ? _bar->value() : 0; }

int GroupListController::maxOffset() const { return _bar ? _bar->maximum() : 0; }

void GroupListController::jumpTo(int offset) {
  if (_bar) _bar->setValue(offset);
}

bool GroupListController::attach(QScrollBar* bar) {
  if (_taken) return false;
  _taken = true;
  _bar = bar;
  connect(bar, &QScrollBar::valueChanged, this, &GroupListController::scrolled);
  return true;
}

}  // namespace qorvi::ui
