// Hands its child's MouseState (one object, changed in place) to the caller's
// update function on every change, and reports a completed press after the
// frame that shows its result. A click clears both flags: the hover look stays
// off until the pointer comes in again.
#pragma once

#include "app/widgets/mouse/mouse_region.h"
#include "app/widgets/mouse/mouse_state.h"

#include <functional>
#include <optional>

namespace qorvi::ui {

class MouseStateBuilder : public MouseRegion {
  Q_OBJECT

public:
  using Update = std::function<void(QWidget* child, const MouseState& state)>;

  MouseStateBuilder(QWidget* child, Update update, std::function<void()> onPressed = {},
                    std::optional<Qt::CursorShape> cursor = Qt::PointingHandCursor, QWidget* parent = nullptr);

  [[nodiscard]] const MouseState& mouseState() const { return _state; }

protected:
  void hoverChanged() override { sync(); }
  void pressChanged() override { sync(); }
  void tap() override;

private:
  void sync();

  MouseState _state;
  Update _update;
  std::function<void()> _onPressed;
};

}  // namespace qorvi::ui
