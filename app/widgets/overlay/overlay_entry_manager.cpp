#include "app/widgets/overlay/overlay_entry_manager.h"

#include <algorithm>

namespace qorvi::overlay {

OverlayEntryManager& OverlayEntryManager::instance() {
  static OverlayEntryManager manager;
  return manager;
}

void OverlayEntryManager::addEntry(const OverlayEntryPtr& entry) {
  if (!entry) return;
  // Popovers that the slot removed never come back here; dismissAll would
  // skip them anyway, so they go now instead of piling up.
  std::erase_if(_entries, [](const OverlayEntryPtr& e) { return !e->mounted(); });
  if (std::find(_entries.begin(), _entries.end(), entry) == _entries.end()) _entries.push_back(entry);
}

void OverlayEntryManager::removeEntry(const OverlayEntryPtr& entry) { std::erase(_entries, entry); }

void OverlayEntryManager::dismissAll() {
  auto entries = std::move(_entries);
  _entries.clear();
  for (const auto& entry : entries) entry->remove();
}

}  // namespace qorvi::overlay
