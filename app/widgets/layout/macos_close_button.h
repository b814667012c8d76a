// The red close button of dialogs and sub-windows: a small circle whose x
// shows only under the pointer (sizes and colours from the theme's
// closeButton style). The fill eases to the colour of its state (100 ms while
// the pointer is over it, 200 ms otherwise) on the window's frame clock. A
// click runs the callback, or without one leaves the current page.
#pragma once

#include "app/widgets/mouse/mouse_region.h"
#include "frame/ticker.h"

#include <functional>
#include <memory>

namespace qorvi::ui {

class MacosCloseButton final : public MouseRegion {
  Q_OBJECT

public:
  static constexpr std::chrono::milliseconds kHoverDuration{100};
  static constexpr std::chrono::milliseconds kLeaveDuration{200};

  explicit MacosCloseButton(std::function<void()> onPressed = {}, QWidget* parent = nullptr);

  // The colours the state asks for (the fill may still be on its way there).
  [[nodiscard]] QColor targetFill() const;
  [[nodiscard]] QColor glyphColor() const;
  // The fill drawn now.
  [[nodiscard]] QColor currentFill() const { return _fill; }
  [[nodiscard]] bool isAnimating() const { return _ticker && _ticker->isActive(); }

  [[nodiscard]] QSize sizeHint() const override { return minimumSize(); }
  [[nodiscard]] QSize minimumSizeHint() const override { return sizeHint(); }

protected:
  void hoverChanged() override { animateFill(); }
  void pressChanged() override { animateFill(); }
  void tap() override;
  void paintEvent(QPaintEvent* event) override;

private:
  void animateFill();

  std::function<void()> _onPressed;
  QColor _fill;
  QColor _from;
  QColor _to;
  std::chrono::milliseconds _duration{0};
  std::unique_ptr<frame::Ticker> _ticker;
};

}  // namespace qorvi::ui
