// The menu layer: a transparent surface over the whole window showing a
// caller's content at a point, opened through the window's popover slot (so
// it replaces any open menu or popover). The content fades in and grows from
// half size about its top centre; a tap or drag anywhere outside it, or a
// change of the window's width, runs the animation back and closes the layer.
#pragma once

#include "app/widgets/overlay/animated_overlay_surface.h"
#include "app/widgets/overlay/overlay_entry.h"

#include <QPointF>
#include <chrono>
#include <functional>
#include <optional>

namespace qorvi::overlay {

// Builds the content as a child of `parent`; `close` removes the layer at once.
using MenuContentBuilder = std::function<QWidget*(QWidget* parent, const CloseCallback& close)>;

inline constexpr std::chrono::milliseconds kMenuOverlayDuration{125};

class MenuOverlayContainer final : public AnimatedOverlaySurface {
  Q_OBJECT

public:
  // `close` removes the layer; the content keeps its own size with its
  // top-left corner at `offset`.
  MenuOverlayContainer(OverlayEntry& entry, std::chrono::milliseconds animationDuration, CloseCallback close,
                       const MenuContentBuilder& builder, QPointF offset, QWidget* parent);

protected:
  void layoutContent() override;
  void applyProgress(double t) override;

private:
  QPointF _offset;
};

struct MenuOverlayOptions {
  // 125 ms when absent; zero shows and closes at once.
  std::optional<std::chrono::milliseconds> animationDuration;
  // Whenever the layer is taken down through the popover slot.
  std::function<void()> onOverLayDismiss;
  // Once, right after the layer is inserted.
  std::function<void()> onOverLayShow;
};

class MenuOverLayUtil final {
public:
  MenuOverLayUtil() = delete;

  // Opens the layer in the window of `context`, `offset` in the window
  // overlay's coordinates. Returns the inserted entry (null when the window
  // has no overlay).
  static OverlayEntryPtr show(QWidget* context, MenuContentBuilder builder, QPointF offset = {},
                              MenuOverlayOptions options = {});
  // Removes a still-shown layer at once and then runs `onOverLayDismiss`;
  // nothing for a null or already removed entry. The popover slot keeps the
  // entry: its own dismiss callback runs when the slot moves on.
  static void dismiss(const OverlayEntryPtr& entry, const std::function<void()>& onOverLayDismiss = {});
};

}  // namespace qorvi::overlay
