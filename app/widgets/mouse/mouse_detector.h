// Raw pointer events for a child: wheel and trackpad scrolling locked to the
// axis the gesture started on, enter, exit and hover with local positions,
// and double clicks. The lock holds until an event with no movement (the end
// of a trackpad gesture) or a button release.
#pragma once

#include "app/core/enums/component_enums.h"
#include "app/widgets/mouse/mouse_region.h"

#include <functional>
#include <optional>

namespace qorvi::ui {

class MouseDetector final : public MouseRegion {
  Q_OBJECT

public:
  // Pixels of scroll per wheel notch.
  static constexpr qreal kWheelStep = 20.0;

  struct Callbacks {
    // Delta in pixels, positive towards the end of the content (down, right).
    std::function<void(QPointF delta, core::MouseScrollDirection direction)> onScroll;
    std::function<void()> onDoubleTap;
    std::function<void(QPointF local)> onHover;
    std::function<void(QPointF local)> onExit;
    std::function<void(QPointF local)> onEnter;
  };

  MouseDetector(QWidget* child, Callbacks callbacks, QWidget* parent = nullptr);

  [[nodiscard]] std::optional<core::MouseScrollDirection> lockedDirection() const { return _locked; }

  // One scroll step of a gesture; what wheelEvent feeds.
  void handleScroll(QPointF delta);

protected:
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;

private:
  Callbacks _callbacks;
  std::optional<core::MouseScrollDirection> _locked;
};

}  // namespace qorvi::ui
