// A fixed-size panel (364 × 236) centred above a keyed widget, or below it
// when there is no room above, shown in the nearest overlay without the
// popover slot. It fades in and grows from its top centre; a tap or drag
// outside runs it back and closes it. It takes no focus.
#pragma once

#include "app/widgets/overlay/menu_overlay.h"
#include "app/widgets/overlay/overlay_entry.h"
#include "app/widgets/overlay/overlay_surface.h"
#include "app_theme/control_style.h"

#include <QPointF>
#include <QPointer>
#include <QRectF>
#include <chrono>
#include <functional>
#include <memory>

namespace qorvi::animation {
class AnimationController;
}

namespace qorvi::overlay {

struct LayoutInfo {
  qreal width = 364;
  qreal height = 236;
  QPointF offset;
};

inline constexpr std::chrono::milliseconds kOverlayMenuDuration{125};

// The panel's top-left corner for an anchor rectangle in window coordinates:
// centred on it, the style's screen edge from the left edge and, where it
// fits, from the right one; above it with the style's menu gap when that
// clears the top inset by the screen edge, else the gap below it.
[[nodiscard]] QPointF overlayMenuOffset(const QRectF& anchor, qreal windowWidth, qreal topSafeInset = 0,
                                        const LayoutInfo& size = {},
                                        const theme::PopoverStyle& style = theme::PopoverStyle{});

class OverlayMenuContent final : public OverlaySurface {
  Q_OBJECT

public:
  // `closing` removes the layer; the builder gets the closing sequence.
  OverlayMenuContent(const MenuContentBuilder& builder, CloseCallback closing, LayoutInfo layout, QWidget* parent);
  ~OverlayMenuContent() override;

  void runClosingSequence();
  [[nodiscard]] QWidget* content() const { return _content; }
  [[nodiscard]] animation::AnimationController& controller() const { return *_controller; }

private:
  void applyProgress(double t);

  CloseCallback _closing;
  LayoutInfo _layout;
  QPointer<QWidget> _content;
  std::unique_ptr<animation::AnimationController> _controller;
  bool _closingRun = false;
};

class OverlayMenu final {
public:
  OverlayMenu() = delete;

  // Opens the panel against `anchor`; `dismiss` runs once it has closed.
  // Returns the inserted entry (null when `context` has no overlay).
  static OverlayEntryPtr show(QWidget* context, MenuContentBuilder builder, const QWidget* anchor,
                              std::function<void()> dismiss);
  // The widget's rectangle in its window's overlay.
  [[nodiscard]] static QRectF getWidgetGlobalRect(const QWidget* widget);
};

}  // namespace qorvi::overlay
