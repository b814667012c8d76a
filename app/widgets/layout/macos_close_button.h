// The red close button of dialogs and sub-windows: a 14 × 14 circle whose x
// shows only under the pointer. The fill eases to the colour of its state
// (100 ms while the pointer is over it, 200 ms otherwise) on the window's frame
// clock. A click runs the callback, or without one leaves the current page.
#pragma once

#include "app/widgets/mouse/mouse_region.h"
#include "frame/ticker.h"

#include <functional>
#include <memory>

namespace qorvi::ui {

class MacosCloseButton final : public MouseRegion {
  Q_OBJECT

public:
  static constexpr int kSize = 14;
  static constexpr qreal kGlyphInset = 2;
  static constexpr std::chrono::milliseconds kHoverDuration{100};
  static constexpr std::chrono::milliseconds kLeaveDuration{200};

  static constexpr QRgb kNormalFill = 0xFFFF6058;
  static constexpr QRgb kHoveredFill = 0xFFD32F2F;
  static constexpr QRgb kPressedFill = 0xFFB71C1C;
  static constexpr QRgb kHoveredGlyph = 0xFF000000;
  static constexpr QRgb kPressedGlyph = 0xFFF0F0F0;

  explicit MacosCloseButton(std::function<void()> onPressed = {}, QWidget* parent = nullptr);

  // The colours the state asks for (the fill may still be on its way there).
  [[nodiscard]] QColor targetFill() const;
  [[nodiscard]] QColor glyphColor() const;
  // The fill drawn now.
  [[nodiscard]] QColor currentFill() const { return _fill; }
  [[nodiscard]] bool isAnimating() const { return _ticker && _ticker->isActive(); }

  [[nodiscard]] QSize sizeHint() const override { return QSize(kSize, kSize); }
  [[nodiscard]] QSize minimumSizeHint() const override { return sizeHint(); }

protected:
  void hoverChanged() override { animateFill(); }
  void pressChanged() override { animateFill(); }
  void tap() override;
  void paintEvent(QPaintEvent* event) override;

private:
  void animateFill();

  std::function<void()> _onPressed;
  QColor _fill{QColor::fromRgba(kNormalFill)};
  QColor _from;
  QColor _to;
  std::chrono::milliseconds _duration{0};
  std::unique_ptr<frame::Ticker> _ticker;
};

}  // namespace qorvi::ui
