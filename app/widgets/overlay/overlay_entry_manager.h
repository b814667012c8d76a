// The open anchored popovers of the engine, so that a theme change announced by
// another window can take them all down before the new palette applies.
#pragma once

#include "app/widgets/overlay/overlay_entry.h"

#include <vector>

namespace qorvi::overlay {

class OverlayEntryManager final {
public:
  [[nodiscard]] static OverlayEntryManager& instance();

  OverlayEntryManager() = default;
  OverlayEntryManager(const OverlayEntryManager&) = delete;
  OverlayEntryManager& operator=(const OverlayEntryManager&) = delete;

  // Keeps the entry (once), after those already kept.
  void addEntry(const OverlayEntryPtr& entry);
  void removeEntry(const OverlayEntryPtr& entry);
  // Removes every kept entry that is still shown, at once, without animation
  // or callbacks; then forgets them all.
  void dismissAll();

  [[nodiscard]] const std::vector<OverlayEntryPtr>& entries() const { return _entries; }

private:
  std::vector<OverlayEntryPtr> _entries;  // insertion order
};

}  // namespace qorvi::overlay
