// Opening the settings window (kind "settings"): 560 x 470, fixed, centred,
// never full screen. Names only the kind and its frame, so the screens that
// open it need not include its pages.
#pragma once

#include "app/module/main/pages/desktop_main_layout/settings/setting_category.h"
#include "json/json.h"

#include <QCoro/QCoroTask>
#include <QSize>
#include <QString>

namespace qorvi::window {
struct WindowOptions;
}

namespace qorvi::module::main {

class SettingsWindow final {
public:
  inline static const QString kType = QStringLiteral("settings");
  inline static const std::string kInitialIndex = "initialIndex";
  static constexpr QSize kSize{560, 470};

  SettingsWindow() = delete;

  // Opens the window on the category at `index` (user information outside
  // 0-6); an open window is only brought to the front and keeps its category.
  static QCoro::Task<void> show(int index);
  [[nodiscard]] static window::WindowOptions windowOptions();
  // The start category from the window's start arguments, read tolerantly.
  [[nodiscard]] static SettingCategory initialCategory(const Json& arguments);
};

}  // namespace qorvi::module::main
