// Puts the loading layer of the engine's QORVLoading into a window's overlay
// host, in its toast layer above the page, its dialogs and its popovers, so
// any code of the window can show a loading box or a toast without a widget.
#pragma once

#include "app/widgets/loading/loading_controller.h"
#include "app/widgets/overlay/overlay_entry.h"

namespace qorvi::overlay {
class OverlayHost;
}

namespace qorvi::ui {

class LoadingInit final {
public:
  LoadingInit() = delete;

  // The entry that shows the controller's content; remove it to take the
  // layer away. The window's root calls this once, after making its host.
  static overlay::OverlayEntryPtr install(overlay::OverlayHost& host,
                                          LoadingController& controller = LoadingController::instance());
};

}  // namespace qorvi::ui
