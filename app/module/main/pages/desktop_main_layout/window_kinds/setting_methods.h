// What the settings window's screens ask of the main window: the group
// "setting" for the user and the bindings it holds, the group "common" for a
// hot-key change. A change the main window accepts is repeated to every
// sub-window, so each engine's in-application keys follow the main window's.
#pragma once

#include "hot_keys/hot_key.h"
#include "hot_keys/register_result.h"
#include "json/json.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <optional>

namespace qorvi::window {
struct WMethod;
}

namespace qorvi::module::main {

class SettingMethods final {
public:
  inline static const QString kGroup = QStringLiteral("setting");
  inline static const QString kUserInfo = QStringLiteral("user_info");
  inline static const QString kLogout = QStringLiteral("logout");
  inline static const QString kChangeNickname = QStringLiteral("change_nickname");
  inline static const QString kCheckUpgrade = QStringLiteral("check_upgrade");
  inline static const QString kGetHotKey = QStringLiteral("get_hotkey");

  SettingMethods() = delete;

  // {"avatar", "userName", "mobileNo", "uid"}.
  static QCoro::Task<Json> getUserInfo();
  static QCoro::Task<bool> logout();
  static QCoro::Task<bool> changeNickname(QString nickname);
  static QCoro::Task<Json> checkUpgrade();

  // The main window's binding of `id`; nothing when it has none or cannot
  // answer.
  static QCoro::Task<std::optional<hot_keys::HotKey>> getHotKey(QString id);
  // Registers in the main window, then (success only) in every sub-window,
  // not awaited. An error answer (the native grab refused, a time-out, the
  // main window gone) reads as a failure without a repeated key.
  static QCoro::Task<hot_keys::RegisterResult> register_(QString id, std::optional<hot_keys::KeyCode> keyCode,
                                                          std::optional<hot_keys::KeyModifiers> modifiers);
  // The same with the id's default binding.
  static QCoro::Task<hot_keys::RegisterResult> registerDefault(QString id);
  // Every sub-window (not awaited) and the main window restore the default
  // set; the main window's answer (false when it could not answer).
  static QCoro::Task<Json> resetAllHotKey();

  // The data of "register_hotkey": {"id", "keyCode"?, "modifiers"?}.
  [[nodiscard]] static Json registerData(const QString& id, const std::optional<hot_keys::KeyCode>& keyCode,
                                         const std::optional<hot_keys::KeyModifiers>& modifiers);

private:
  static QCoro::Task<hot_keys::RegisterResult> registerEverywhere(window::WMethod method);
  static QCoro::Task<void> sendToSubWindows(window::WMethod method);
};

}  // namespace qorvi::module::main
