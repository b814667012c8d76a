#include "app/widgets/watchers/measure_size.h"

#include "frame/frame_phase.h"

#include <QEvent>
#include <QPointer>

namespace qorvi::ui {

MeasureSize::MeasureSize(QWidget* child, std::function<void(QSize)> onSize, QWidget* parent)
    : SingleChildHost(child, parent), _onSize(std::move(onSize)) {
  requestMeasure();
}

void MeasureSize::requestMeasure() {
  if (_pending) return;  // one report per frame
  _pending = true;
  QPointer<MeasureSize> self = this;
  frame::addPostFrameCallback([self] {
    if (!self) return;
    self->_pending = false;
    const QWidget* measured = self->child() ? self->child() : self.data();
    if (self->_onSize) self->_onSize(measured->size());
  });
}

bool MeasureSize::event(QEvent* event) {
  switch (event->type()) {
    case QEvent::Show:
    case QEvent::Resize:
    case QEvent::LayoutRequest:
      requestMeasure();
      break;
    default:
      break;
  }
  return SingleChildHost::event(event);
}

}  // namespace qorvi::ui
