#include "app_core/view_model/builder_host.h"

#include "frame/frame_phase.h"

#include <QVBoxLayout>

namespace qorvi::view_model {

BuilderHost::BuilderHost(QWidget* parent) : QWidget(parent), _layout(new QVBoxLayout(this)) {
  _layout->setContentsMargins(0, 0, 0, 0);
  _layout->setSpacing(0);
}

BuilderHost::~BuilderHost() = default;

void BuilderHost::buildChild(const std::function<QWidget*()>& build) {
  QWidget* next = nullptr;
  {
    frame::PhaseScope phase(frame::Phase::build);
    ++_builds;
    next = build();
  }
  show(next);
}

void BuilderHost::show(QWidget* next) {
  if (next == _child) return;
  if (QWidget* old = _child) {
    _layout->removeWidget(old);
    old->hide();
    old->deleteLater();
  }
  _child = next;
  if (next) {
    _layout->addWidget(next);  // reparents it here
    // Shown in this turn rather than the layout's next one; a widget its
    // builder hid on purpose stays hidden.
    if (isVisible() && !next->testAttribute(Qt::WA_WState_ExplicitShowHide)) next->show();
  }
}

void BuilderHost::destroyChild() {
  if (QWidget* old = _child) {
    _child = nullptr;
    delete old;
  }
}

}  // namespace qorvi::view_model
