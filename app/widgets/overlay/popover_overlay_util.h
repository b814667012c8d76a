// The window's one popover slot. Menus, context menus and anchored popovers
// open through it, so opening one first takes down the one before (running its
// dismiss callback), and the next change of the main window's side-bar page
// takes down whatever is open.
#pragma once

#include "app/widgets/overlay/overlay_entry.h"
#include "streams/subscription.h"

#include <functional>

class QWidget;

namespace qorvi::overlay {

class PopoverOverlayUtil final {
public:
  PopoverOverlayUtil() = delete;

  // Dismisses the current popover, then makes `entry` (with `onDismiss`) the
  // current one and inserts it into the popover layer of the window's root
  // overlay. False, with nothing shown, when `context` has no overlay.
  static bool showPopoverOverlay(QWidget* context, const OverlayEntryPtr& entry,
                                 std::function<void()> onDismiss = {});
  // With a current popover: runs its dismiss callback, removes its entry when
  // still shown, and forgets it. Otherwise nothing.
  static void dismissPopoverOverlay();

  // The popover the slot holds (it may have been removed by other means).
  [[nodiscard]] static OverlayEntryPtr currentEntry();
  // Whether the slot is listening for the next side-bar change.
  [[nodiscard]] static bool listensToSideBar();

  // Subscribes a callback to the main window's side-bar changes. The side bar
  // belongs to the main layout, above this library: the application's root
  // installs the source at start-up; without one nothing but the next popover
  // and dismissPopoverOverlay close the current one.
  using SideBarChanges = std::function<streams::Subscription(std::function<void()> onChange)>;
  static void setSideBarChanges(SideBarChanges listen);
};

}  // namespace qorvi::overlay
