#include "app_core/view_model/base_state.h"

#include "frame/frame_phase.h"

#include <QEvent>
#include <QMetaObject>

namespace qorvi::view_model {

BaseState::BaseState(QWidget* parent) : QWidget(parent) {}

BaseState::~BaseState() = default;

void BaseState::setState(Change change) { setStateOf(_lifetime.watch(), this, std::move(change)); }

BaseState::SetStateFn BaseState::setStateFn() {
  return [alive = _lifetime.watch(), self = this](Change change) { setStateOf(alive, self, std::move(change)); };
}

void BaseState::setStateOf(const async::Alive& alive, BaseState* screen, Change change) {
  if (frame::inFramePhase()) {
    frame::addPostFrameCallback([alive, screen, change = std::move(change)] {
      if (alive) screen->apply(change);
    });
    return;
  }
  if (alive) screen->apply(change);
}

void BaseState::apply(const Change& change) {
  if (change) change();
  markNeedsRebuild();
}

void BaseState::markNeedsRebuild() {
  if (_rebuildScheduled) return;
  _rebuildScheduled = true;
  // Queued to this widget: dropped with it if it goes first.
  QMetaObject::invokeMethod(this, &BaseState::runRebuild, Qt::QueuedConnection);
}

void BaseState::runRebuild() {
  _rebuildScheduled = false;
  frame::PhaseScope phase(frame::Phase::build);
  rebuild();
}

bool BaseState::event(QEvent* event) {
  switch (event->type()) {
    case QEvent::Paint: {
      frame::PhaseScope phase(frame::Phase::paint);
      return QWidget::event(event);
    }
    case QEvent::LayoutRequest:
    case QEvent::Resize: {
      frame::PhaseScope phase(frame::Phase::layout);
      return QWidget::event(event);
    }
    default:
      return QWidget::event(event);
  }
}

}  // namespace qorvi::view_model
