#include "app/widgets/watchers/single_child_host.h"

#include <QVBoxLayout>

namespace qorvi::ui {

SingleChildHost::SingleChildHost(QWidget* child, QWidget* parent) : QWidget(parent), _layout(new QVBoxLayout(this)) {
  _layout->setContentsMargins(0, 0, 0, 0);
  _layout->setSpacing(0);
  setChild(child);
}

void SingleChildHost::setChild(QWidget* child) {
  if (child == _child) return;
  if (_child) {
    _layout->removeWidget(_child);
    _child->deleteLater();
    _child->hide();
  }
  _child = child;
  if (child) _layout->addWidget(child);
}

}  // namespace qorvi::ui
