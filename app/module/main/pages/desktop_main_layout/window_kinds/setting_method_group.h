// The main window's group "setting": what the settings window asks of it.
// "user_info" and "get_hotkey" answer from this engine's state; the three
// hot-key changes are the group "common"'s; any other name answers null.
#pragma once

#include "app/core/window/w_method_group.h"

#include <optional>

namespace qorvi::providers {
struct User;
}

namespace qorvi::module::main {

class SettingMethodGroup final : public window::WMethodGroup {
public:
  // Registers the group in the main window's table.
  static void registerInMainWindow();

  [[nodiscard]] QCoro::Task<Json> onCall(qint64 fromWindowId, QString name, Json data) override;

  // {"avatar" without any "null", "userName", "mobileNo", "uid"}; "--" for a
  // missing text, "" for a missing avatar.
  [[nodiscard]] static Json userInfo(const std::optional<providers::User>& user);
};

}  // namespace qorvi::module::main
