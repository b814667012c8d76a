// Attaches a click event to a control: the control's own handler runs first,
// then the click record goes to the statistics manager, not awaited, so a
// report never delays or stops the action. A tap area without a handler of
// its own gets one that only reports.
#pragma once

#include "app/widgets/button/primary_button.h"
#include "app/widgets/mouse/mouse_foreground_container.h"
#include "app/widgets/mouse/mouse_tap_cursor_container.h"
#include "app/widgets/mouse/quick_tap_container.h"
#include "statistic/click_event_message.h"

#include <functional>

namespace qorvi::ui {

// The handler `own` (when there is one), then the click record of `message`.
[[nodiscard]] std::function<void()> reportingTap(std::function<void()> own, statistic::ClickEventMessage message);

struct ClickHelper final {
  ClickHelper() = delete;

  [[nodiscard]] static MouseTapCursorContainer::Options reportTap(statistic::ClickEventMessage message,
                                                                  MouseTapCursorContainer::Options options);
  [[nodiscard]] static QuickTapContainer::Options reportTap(statistic::ClickEventMessage message,
                                                            QuickTapContainer::Options options);
  [[nodiscard]] static MouseForegroundContainer::Options reportTap(statistic::ClickEventMessage message,
                                                                   MouseForegroundContainer::Options options);
};

struct PrimaryButtonClickHelper final {
  PrimaryButtonClickHelper() = delete;

  // Keeps disabled, text, text style, colour and padding; chains onPressed.
  [[nodiscard]] static PrimaryButton::Options reportTap(statistic::ClickEventMessage message,
                                                        PrimaryButton::Options options);
};

}  // namespace qorvi::ui
