#include "app/module/main/pages/desktop_main_layout/window_kinds/setting_methods.h"

#include "app/core/window/common_method_handler.h"
#include "app/core/window/w_method.h"
#include "app/core/window/window_manager.h"
#include "app_core/log/qorv_log.h"
#include "async/spawn.h"

namespace qorvi::module::main {

namespace {

QString callErrorText(const std::exception& e) { return QString::fromUtf8(e.what()); }

QCoro::Task<Json> callMainWindow(window::WMethod method) {
  QCoro::Task<Json> calling = window::WindowManager::instance().invokeMethod(std::move(method));
  co_return co_await std::move(calling);
}

// A sub-window that cannot take the change keeps its own; nothing to undo.
QCoro::Task<void> sendIgnoringFailure(window::WMethod method, qint64 id) {
  try {
    QCoro::Task<Json> calling = window::WindowManager::instance().invokeMethod(method, id);
    co_await std::move(calling);
  } catch (const std::exception& e) {
    app_core::QORVLog::warning(QStringLiteral("%1 not applied in window %2: %3")
                                   .arg(method.name)
                                   .arg(id)
                                   .arg(callErrorText(e)));
  }
}

window::WMethod settingMethod(const QString& name, Json data = nullptr) {
  return window::WMethod{name, SettingMethods::kGroup, std::move(data)};
}

}  // namespace

QCoro::Task<Json> SettingMethods::getUserInfo() {
  QCoro::Task<Json> calling = callMainWindow(settingMethod(kUserInfo));
  co_return co_await std::move(calling);
}

QCoro::Task<bool> SettingMethods::logout() {
  QCoro::Task<Json> calling = callMainWindow(settingMethod(kLogout));
  const Json answer = co_await std::move(calling);
  co_return answer.is_boolean() && answer.get<bool>();
}

QCoro::Task<bool> SettingMethods::changeNickname(QString nickname) {
  QCoro::Task<Json> calling = callMainWindow(settingMethod(kChangeNickname, Json(nickname.toStdString())));
  const Json answer = co_await std::move(calling);
  co_return answer.is_boolean() && answer.get<bool>();
}

QCoro::Task<Json> SettingMethods::checkUpgrade() {
  QCoro::Task<Json> calling = callMainWindow(settingMethod(kCheckUpgrade));
  co_return co_await std::move(calling);
}

QCoro::Task<std::optional<hot_keys::HotKey>> SettingMethods::getHotKey(QString id) {
  try {
    QCoro::Task<Json> calling = callMainWindow(settingMethod(kGetHotKey, Json(id.toStdString())));
    const Json answer = co_await std::move(calling);
    if (!answer.is_object()) co_return std::nullopt;
    co_return hot_keys::HotKey::fromJson(answer);
  } catch (const std::exception& e) {
    app_core::QORVLog::warning(QStringLiteral("hot key %1 not read from the main window: %2").arg(id, callErrorText(e)));
  }
  co_return std::nullopt;
}

Json SettingMethods::registerData(const QString& id, const std::optional<hot_keys::KeyCode>& keyCode,
                                  const std::optional<hot_keys::KeyModifiers>& modifiers) {
  Json data = Json::object();
  data["id"] = id.toStdString();
  if (keyCode) data["keyCode"] = hot_keys::KeyCodeParser::name(*keyCode).toStdString();
  if (modifiers) data["modifiers"] = hot_keys::modifiersToJson(*modifiers);
  return data;
}

QCoro::Task<hot_keys::RegisterResult> SettingMethods::register_(QString id, std::optional<hot_keys::KeyCode> keyCode,
                                                                 std::optional<hot_keys::KeyModifiers> modifiers) {
  using window::CommonMethodHandler;
  QCoro::Task<hot_keys::RegisterResult> registering = registerEverywhere(
      window::WMethod{CommonMethodHandler::kRegisterHotKey, CommonMethodHandler::kGroup,
                      registerData(id, keyCode, modifiers)});
  co_return co_await std::move(registering);
}

QCoro::Task<hot_keys::RegisterResult> SettingMethods::registerDefault(QString id) {
  using window::CommonMethodHandler;
  QCoro::Task<hot_keys::RegisterResult> registering = registerEverywhere(
      window::WMethod{CommonMethodHandler::kRegisterDefault, CommonMethodHandler::kGroup, Json(id.toStdString())});
  co_return co_await std::move(registering);
}

QCoro::Task<hot_keys::RegisterResult> SettingMethods::registerEverywhere(window::WMethod method) {
  hot_keys::RegisterResult result;
  try {
    QCoro::Task<Json> calling = callMainWindow(method);
    result = hot_keys::RegisterResult::fromJson(co_await std::move(calling));
  } catch (const std::exception& e) {
    app_core::QORVLog::warning(QStringLiteral("%1 refused by the main window: %2").arg(method.name, callErrorText(e)));
    co_return hot_keys::RegisterResult::failure(hot_keys::FailedType::unknown);
  }
  if (result.isSuccess()) {
    QCoro::Task<void> sending = sendToSubWindows(std::move(method));
    co_await std::move(sending);
  }
  co_return result;
}

QCoro::Task<void> SettingMethods::sendToSubWindows(window::WMethod method) {
  QList<qint64> ids;
  try {
    QCoro::Task<QList<qint64>> listing = window::WindowManager::instance().channel().subWindowIds();
    ids = co_await std::move(listing);
  } catch (const std::exception& e) {
    app_core::QORVLog::warning(QStringLiteral("%1 not sent to the sub-windows: %2").arg(method.name, callErrorText(e)));
    co_return;
  }
  for (const qint64 id : ids) async::spawn(sendIgnoringFailure(method, id));
}

QCoro::Task<Json> SettingMethods::resetAllHotKey() {
  using window::CommonMethodHandler;
  const window::WMethod method{CommonMethodHandler::kResetHotKeys, CommonMethodHandler::kGroup, nullptr};
  QCoro::Task<void> sending = sendToSubWindows(method);
  co_await std::move(sending);
  try {
    QCoro::Task<Json> calling = callMainWindow(method);
    co_return co_await std::move(calling);
  } catch (const std::exception& e) {
    app_core::QORVLog::warning(QStringLiteral("hot keys not reset in the main window: ") + callErrorText(e));
  }
  co_return false;
}

}  // namespace qorvi::module::main
