#include "app/widgets/loading/toast_slot_p.h"

#include "app/widgets/overlay/overlay_host.h"
#include "clock/clock.h"

namespace qorvi::ui {

void ToastSlot::show(overlay::OverlayHost& host, const overlay::OverlayEntryPtr& entry) {
  close(_entry);
  host.insert(entry, overlay::OverlayLayer::toast);
  _entry = entry;
  std::weak_ptr<overlay::OverlayEntry> weak = entry;
  _timer = clock::defaultClock().singleShot(_duration, [this, weak] { close(weak.lock()); });
}

void ToastSlot::close(overlay::OverlayEntryPtr entry) {
  if (!entry) return;
  entry->remove();
  if (_entry == entry) {
    _timer.stop();
    _entry.reset();
  }
}

overlay::OverlayEntryPtr ToastSlot::current() {
  if (_entry && !_entry->mounted()) _entry.reset();
  return _entry;
}

}  // namespace qorvi::ui
