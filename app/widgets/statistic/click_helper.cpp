#include "app/widgets/statistic/click_helper.h"

namespace qorvi::ui {

std::function<void()> reportingTap(std::function<void()> own, statistic::ClickEventMessage message) {
  return [own = std::move(own), message = std::move(message)] {
    if (own) {
      own();
    }
    (void)message.report();
  };
}

MouseTapCursorContainer::Options ClickHelper::reportTap(statistic::ClickEventMessage message,
                                                        MouseTapCursorContainer::Options options) {
  options.onTap = reportingTap(std::move(options.onTap), std::move(message));
  return options;
}

QuickTapContainer::Options ClickHelper::reportTap(statistic::ClickEventMessage message,
                                                  QuickTapContainer::Options options) {
  options.onTap = reportingTap(std::move(options.onTap), std::move(message));
  return options;
}

MouseForegroundContainer::Options ClickHelper::reportTap(statistic::ClickEventMessage message,
                                                         MouseForegroundContainer::Options options) {
  options.onTap = reportingTap(std::move(options.onTap), std::move(message));
  return options;
}

PrimaryButton::Options PrimaryButtonClickHelper::reportTap(statistic::ClickEventMessage message,
                                                           PrimaryButton::Options options) {
  options.onPressed = reportingTap(std::move(options.onPressed), std::move(message));
  return options;
}

}  // namespace qorvi::ui
