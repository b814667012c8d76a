// One overlay entry at a time in a window's toast layer, taken down after a
// fixed time. Each kind of toast keeps its own slot, so a banner and a bottom
// toast can show together while two of one kind never do.
#pragma once

#include "app/widgets/overlay/overlay_entry.h"
#include "clock/timer.h"

#include <chrono>

namespace qorvi::overlay {
class OverlayHost;
}

namespace qorvi::ui {

class ToastSlot final {
public:
  explicit ToastSlot(std::chrono::milliseconds duration) : _duration(duration) {}

  // Takes down the entry showing, then inserts `entry` in the toast layer of
  // `host` and removes it once the slot's time is up (on the default clock).
  void show(overlay::OverlayHost& host, const overlay::OverlayEntryPtr& entry);
  // Removes `entry`; when it is the one showing, the slot empties.
  void close(overlay::OverlayEntryPtr entry);
  // The entry showing now, if any.
  [[nodiscard]] overlay::OverlayEntryPtr current();

private:
  std::chrono::milliseconds _duration;
  overlay::OverlayEntryPtr _entry;
  clock::Timer _timer;
};

}  // namespace qorvi::ui
