#include "app/widgets/loading/loading_init.h"

#include "app/widgets/loading/loading_layer.h"
#include "app/widgets/overlay/overlay_host.h"

namespace qorvi::ui {

overlay::OverlayEntryPtr LoadingInit::install(overlay::OverlayHost& host, LoadingController& controller) {
  auto entry = overlay::OverlayEntry::create(
      [&controller](overlay::OverlayEntry&, QWidget* parent) { return new LoadingLayer(controller, parent); },
      true);
  host.insert(entry, overlay::OverlayLayer::toast);
  return entry;
}

}  // namespace qorvi::ui
