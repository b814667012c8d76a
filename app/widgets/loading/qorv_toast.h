// A toast of any content near the bottom of the window for three seconds
// (the settings window's "logged out" note), placed by the theme's toast
// style. A new one replaces the one showing; nothing queues.
#pragma once

#include "app/widgets/overlay/overlay_entry.h"

#include <chrono>

class QWidget;

namespace qorvi::ui {

class QORVToast final {
public:
  QORVToast() = delete;

  static constexpr std::chrono::milliseconds kDuration{3000};

  // Shows `content` (taken over) in the toast layer of `context`'s window.
  // Null when the window has no overlay host (the content is dropped).
  static overlay::OverlayEntryPtr show(QWidget* context, QWidget* content);
  // The toast showing now, if any.
  [[nodiscard]] static overlay::OverlayEntryPtr current();
};

}  // namespace qorvi::ui
