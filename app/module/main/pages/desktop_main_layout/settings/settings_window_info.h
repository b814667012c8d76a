// The settings window's description (kind "settings"): title `setting_title`,
// the settings container on the start category, the user, account and every
// registered state object offered to its pages, the shared-state group and
// the common events (locale, theme, rise/fall colours).
#pragma once

#include "app/core/window/window_info.h"
#include "app/module/main/pages/desktop_main_layout/settings/setting_category.h"

#include <functional>
#include <memory>

namespace qorvi::module::main {

class SettingsWindowInfo final : public window::WindowInfo {
  Q_OBJECT

public:
  // Offers one more state object to the window (the proxy settings, the
  // watchlist, the contact details, ...), in registration order after the
  // user and account managers.
  using Provider = std::function<void(state::ProviderScope& scope)>;
  static void addProvider(Provider provider);

  explicit SettingsWindowInfo(SettingCategory initialCategory);

  [[nodiscard]] QString type() const override;
  [[nodiscard]] QString title(const QWidget* context) const override;
  [[nodiscard]] window::MethodGroupTable methodGroups() override;
  [[nodiscard]] std::shared_ptr<window::WEventHandler> eventHandler() override;
  void provide(state::ProviderScope& scope) override;
  [[nodiscard]] QWidget* windowEntry(QWidget* parent) override;

  [[nodiscard]] SettingCategory initialCategory() const { return _initialCategory; }

private:
  SettingCategory _initialCategory;
  window::MethodGroupTable _groups;
  std::shared_ptr<window::WEventHandler> _eventHandler;
};

// From the start arguments: "initialIndex", read tolerantly.
[[nodiscard]] std::shared_ptr<window::WindowInfo> settingsWindowInfoCreator(const Json& arguments);

}  // namespace qorvi::module::main
