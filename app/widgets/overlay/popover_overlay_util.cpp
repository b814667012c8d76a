#include "app/widgets/overlay/popover_overlay_util.h"

#include "app/widgets/overlay/overlay_host.h"
#include "app_core/log/qorv_log.h"

namespace qorvi::overlay {

namespace {

struct Slot {
  OverlayEntryPtr entry;
  std::function<void()> onDismiss;
  streams::Subscription sideBar;
};

Slot& slot() {
  static Slot s;
  return s;
}

PopoverOverlayUtil::SideBarChanges& sideBarChanges() {
  static PopoverOverlayUtil::SideBarChanges listen;
  return listen;
}

}  // namespace

bool PopoverOverlayUtil::showPopoverOverlay(QWidget* context, const OverlayEntryPtr& entry,
                                            std::function<void()> onDismiss) {
  dismissPopoverOverlay();
  OverlayHost* host = OverlayHost::rootOf(context);
  if (!host || !entry) {
    app_core::QORVLog::warning(QStringLiteral("PopoverOverlayUtil: no overlay to show the popover in"));
    return false;
  }
  Slot& s = slot();
  s.entry = entry;
  s.onDismiss = std::move(onDismiss);
  host->insert(entry, OverlayLayer::popover);
  if (!s.sideBar.active() && sideBarChanges()) {
    s.sideBar = sideBarChanges()([] { dismissPopoverOverlay(); });
  }
  return true;
}

void PopoverOverlayUtil::dismissPopoverOverlay() {
  Slot& s = slot();
  if (!s.entry) return;
  // Taken out first: the callback may open the next popover.
  const OverlayEntryPtr entry = std::move(s.entry);
  const std::function<void()> onDismiss = std::move(s.onDismiss);
  s.entry = nullptr;
  s.onDismiss = nullptr;
  s.sideBar.cancel();
  if (onDismiss) onDismiss();
  entry->remove();
}

OverlayEntryPtr PopoverOverlayUtil::currentEntry() { return slot().entry; }

bool PopoverOverlayUtil::listensToSideBar() { return slot().sideBar.active(); }

void PopoverOverlayUtil::setSideBarChanges(SideBarChanges listen) { sideBarChanges() = std::move(listen); }

}  // namespace qorvi::overlay
