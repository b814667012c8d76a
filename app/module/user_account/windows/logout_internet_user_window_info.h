// The log-off window's description (kind "logout_internet_user"): title
// `window_unregister_title`, the user state and the captcha switch offered to
// its page, the shared-state group and the group "logoff_internet_user", and
// `LogoutUserContainer` for the mobile number of its start arguments.
#pragma once

#include "app/core/window/window_info.h"

#include <optional>

namespace qorvi::module::user_account {

class LogoutInternetUserWindowInfo final : public window::WindowInfo {
  Q_OBJECT

public:
  explicit LogoutInternetUserWindowInfo(std::optional<QString> mobileNo = std::nullopt);

  [[nodiscard]] const std::optional<QString>& mobileNo() const { return _mobileNo; }
  [[nodiscard]] QString type() const override;
  [[nodiscard]] QString title(const QWidget* context) const override;
  [[nodiscard]] window::MethodGroupTable methodGroups() override;
  void provide(state::ProviderScope& scope) override;
  [[nodiscard]] QWidget* windowEntry(QWidget* parent) override;

private:
  std::optional<QString> _mobileNo;
};

// Takes the text "mobileNo" (absent or not a text: none).
[[nodiscard]] std::shared_ptr<window::WindowInfo> logoutInternetUserWindowInfoCreator(const Json& arguments);

// Registers the kind with this engine's window manager (every engine).
void registerLogoutInternetUserWindow();

}  // namespace qorvi::module::user_account
