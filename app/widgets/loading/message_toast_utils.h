// The banner of a push message near the top of the window: an icon, the
// title and one line of the message, three seconds, one at a time, kept
// across page changes. A click runs the message's action and closes it; a
// swipe sideways or upwards closes it. Sizes and colours come from the
// theme's banner style.
#pragma once

#include "app/widgets/overlay/overlay_entry.h"

#include <QString>
#include <chrono>
#include <functional>

class QWidget;

namespace qorvi::ui {

class MessageToastUtils final {
public:
  MessageToastUtils() = delete;

  static constexpr std::chrono::milliseconds kDuration{3000};
  // How far a drag must go to count as a swipe.
  static constexpr int kSwipeDistance = 40;

  // Shows the banner in the toast layer of `context`'s window. Text from the
  // network is shown as plain text.
  static overlay::OverlayEntryPtr showMessageNotification(QWidget* context, std::function<void()> onTap,
                                                          const QString& content, const QString& title);
  [[nodiscard]] static overlay::OverlayEntryPtr current();
};

}  // namespace qorvi::ui
