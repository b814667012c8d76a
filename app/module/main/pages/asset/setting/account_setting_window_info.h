// The settings window's description (kind "trade_account_setting"): title
// `window_account_setting_title`, the account state (closing the window when
// the current account is gone or logged out), the user state and the captcha
// switch offered to its screens, and the shared-state group.
#pragma once

#include "app/core/window/window_info.h"

namespace qorvi::module::main {

class AccountSettingWindowInfo final : public window::WindowInfo {
  Q_OBJECT

public:
  AccountSettingWindowInfo();

  [[nodiscard]] QString type() const override;
  [[nodiscard]] QString title(const QWidget* context) const override;
  [[nodiscard]] window::MethodGroupTable methodGroups() override;
  void provide(state::ProviderScope& scope) override;
  [[nodiscard]] QWidget* windowEntry(QWidget* parent) override;

  // Registers the kind with this engine's window manager; its creator
  // ignores the start arguments.
  static void registerWindow();

private:
  window::MethodGroupTable _groups;
};

}  // namespace qorvi::module::main
