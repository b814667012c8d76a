#include "app/widgets/mouse/mouse_state_builder.h"

#include "frame/frame_phase.h"

#include <QPointer>

namespace qorvi::ui {

MouseStateBuilder::MouseStateBuilder(QWidget* child, Update update, std::function<void()> onPressed,
                                     std::optional<Qt::CursorShape> cursor, QWidget* parent)
    : MouseRegion(child, parent), _update(std::move(update)), _onPressed(std::move(onPressed)) {
  setHandlesTaps(true);
  if (cursor) setCursor(*cursor);
  if (_update) _update(this->child(), _state);
}

void MouseStateBuilder::sync() {
  const MouseState next{isHovered(), isPressed()};
  if (next == _state) return;
  _state.isMouseOver = next.isMouseOver;
  _state.isMouseDown = next.isMouseDown;
  if (_update) _update(child(), _state);
}

void MouseStateBuilder::tap() {
  setHovered(false);
  if (!_onPressed) return;
  QPointer<MouseStateBuilder> self(this);
  frame::addPostFrameCallback([self] {
    if (self && self->_onPressed) self->_onPressed();
  });
}

}  // namespace qorvi::ui
