// Anchored popovers: a panel directly below a target widget (above it when
// there is no room below), opened through the window's popover slot and kept
// in OverlayEntryManager so a theme change elsewhere can take it down. It
// fades in and grows from the edge facing the target; a tap or drag outside,
// or a change of the window's width, runs it back and closes it.
#pragma once

#include "app/widgets/mouse/mouse_region.h"
#include "app/widgets/overlay/animated_overlay_surface.h"
#include "app/widgets/overlay/menu_overlay.h"
#include "app/widgets/overlay/overlay_entry.h"
#include "app/widgets/overlay/popover_placement.h"

#include <QMarginsF>
#include <QRectF>
#include <chrono>
#include <functional>
#include <optional>

namespace qorvi::overlay {

inline constexpr std::chrono::milliseconds kPopoverDuration{125};

// A content widget may keep room around its panel for the panel's shadow:
// the margins, set as this QMargins property on it, are left out when the
// panel is placed against its target.
inline constexpr char kOverlayInsetsProperty[] = "qorviOverlayInsets";

class PopoverOverlay final : public AnimatedOverlaySurface {
  Q_OBJECT

public:
  // `target` in the overlay's coordinates, already widened by its margin.
  // The builder's content must give itself a definite size. `dismiss` runs
  // after the closing animation.
  PopoverOverlay(OverlayEntry& entry, QRectF target, const MenuContentBuilder& builder, CloseCallback dismiss,
                 std::chrono::milliseconds animationDuration, QWidget* parent);

  [[nodiscard]] PopoverPositoin side() const { return _side; }
  [[nodiscard]] QRectF target() const { return _target; }

protected:
  void layoutContent() override;
  void applyProgress(double t) override;
  void rebuiltAtSameWidth() override { layoutContent(); }

private:
  QRectF _target;
  PopoverPositoin _side = PopoverPositoin::bottom;
};

struct PopoverOverlayOptions {
  // 125 ms when absent.
  std::optional<std::chrono::milliseconds> animationDuration;
  // Runs when the popover closes itself (its content's dismiss, a tap or drag
  // outside, a width change); not when the slot or a theme change removes it.
  std::function<void()> onDismiss;
  // Widens the target before the panel is placed against it.
  QMarginsF targetMargin;
};

// Opens a popover under (or above) `context`. Returns the inserted entry, null
// when the window has no overlay.
OverlayEntryPtr showPopoverOverlay(QWidget* context, MenuContentBuilder builder, PopoverOverlayOptions options = {});

enum class OverlayTriger { tap };

struct OverlayPopoverOptions {
  QMarginsF targetMargin;
  OverlayTriger trigger = OverlayTriger::tap;
  PopoverPositoin side = PopoverPositoin::bottom;
  // After each opening.
  std::function<void()> onShow;
  // Handed to the popover as its onDismiss; also called when a drag starts
  // on the trigger.
  std::function<void()> onDismiss;
  std::optional<std::chrono::milliseconds> animationDuration;
};

// A trigger that opens a popover under itself on a primary click. The start
// of a drag on it calls the dismiss callback (an open popover stays).
class OverlayPopover final : public ui::MouseRegion {
  Q_OBJECT

public:
  // Takes `child` (the trigger's look) into itself.
  OverlayPopover(QWidget* child, MenuContentBuilder builder, OverlayPopoverOptions options, QWidget* parent = nullptr);

  // Opens the popover as a primary click does.
  void open();

protected:
  void tapDown(QPointF local) override;
  void tap() override { open(); }
  // A drag past the toolkit's drag distance ends the press (no tap) and
  // calls the dismiss callback.
  void mouseMoveEvent(QMouseEvent* event) override;

private:
  MenuContentBuilder _builder;
  OverlayPopoverOptions _options;
  QPointF _pressGlobal;
};

}  // namespace qorvi::overlay
