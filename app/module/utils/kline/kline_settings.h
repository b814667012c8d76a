// The chart settings panel: the reference marks, the cross line, the price
// adjustment and the line style of the stored chart settings. Every choice is
// written at once, so every chart that follows the stored settings redraws
// while the panel is open. Over a page turned a quarter (the full-screen
// chart) it is a drawer at the top right with a close footer; otherwise a
// bottom sheet.
#pragma once

#include "app/core/profile/kline_setting_model.h"

#include <QCoro/QCoroTask>
#include <QWidget>

namespace qorvi::profile {
class KLineSettingPreference;
}

namespace qorvi::ui {
class SlidingPanel;
}

namespace qorvi::module::kline {

class KLineSettings final {
public:
  KLineSettings() = delete;

  // The frame for a page turned `turns` quarter turns, holding the content
  // under a settings builder.
  [[nodiscard]] static ui::SlidingPanel* create(int turns, QWidget* parent = nullptr);
  // Opens the panel as a route of the window's navigator; done once it closed.
  static QCoro::Task<void> show(QWidget* context, int turns);

  // The four groups for `settings`; taps write through `preference` (none:
  // the taps change nothing).
  [[nodiscard]] static QWidget* buildSettingContent(QWidget* parent, const profile::KLineSettingModel& settings,
                                                    profile::KLineSettingPreference* preference);
};

}  // namespace qorvi::module::kline
