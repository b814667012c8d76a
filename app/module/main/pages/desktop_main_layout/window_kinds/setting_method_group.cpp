#include "app/module/main/pages/desktop_main_layout/window_kinds/setting_method_group.h"

#include "app/core/window/common_method_handler.h"
#include "app/core/controller/global_navigator_key.h"
#include "navigator/navigator.h"
#include "app/core/window/main_window_info.h"
#include "app/module/main/pages/desktop_main_layout/window_kinds/setting_methods.h"
#include "app/module/main/upgrade/app_upgrade.h"
#include "app/providers/models/user.h"
#include "app/providers/user_manager.h"
#include "app/module/utils/base/window_util.h"
#include "app_core/log/qorv_log.h"
#include "hot_keys/hot_keys_manager.h"

namespace qorvi::module::main {

namespace {

std::string orDashes(const std::optional<QString>& text) {
  return (text && !text->isEmpty()) ? text->toStdString() : std::string("--");
}

}  // namespace

void SettingMethodGroup::registerInMainWindow() {
  window::MainWindowInfo::registerMethodGroup(SettingMethods::kGroup, [] {
    static const auto group = std::make_shared<SettingMethodGroup>();
    return group;
  });
}

Json SettingMethodGroup::userInfo(const std::optional<providers::User>& user) {
  Json info = Json::object();
  QString avatar = user && user->avatar ? *user->avatar : QString();
  info["avatar"] = avatar.remove(QStringLiteral("null")).toStdString();
  info["userName"] = orDashes(user ? user->username : std::nullopt);
  info["mobileNo"] = orDashes(user ? user->mobileNo : std::nullopt);
  info["uid"] = orDashes(user ? user->uid : std::nullopt);
  return info;
}

QCoro::Task<Json> SettingMethodGroup::onCall(qint64 fromWindowId, QString name, Json data) {
  using window::CommonMethodHandler;
  if (name == SettingMethods::kUserInfo) co_return userInfo(providers::UserManager::shared().user());
  if (name == SettingMethods::kGetHotKey) {
    const QString id = data.is_string() ? QString::fromStdString(data.get<std::string>()) : QString();
    const std::optional<hot_keys::HotKey> hotKey = hot_keys::HotKeysManager::instance().getHotKey(id);
    co_return hotKey ? hotKey->toJson() : Json(nullptr);
  }
  if (name == CommonMethodHandler::kRegisterHotKey || name == CommonMethodHandler::kRegisterDefault ||
      name == CommonMethodHandler::kResetHotKeys) {
    CommonMethodHandler common;
    QCoro::Task<Json> answering = common.onCall(fromWindowId, std::move(name), std::move(data));
    co_return co_await std::move(answering);
  }
  if (name == SettingMethods::kLogout) {
    // The user manager closes the sub-windows before the session goes.
    QCoro::Task<bool> loggingOut = providers::UserManager::shared().logout();
    const bool done = co_await std::move(loggingOut);
    try {
      QCoro::Task<module::WindowResult> layout = module::WindowUtil::shared().setWindowUnLogin();
      co_await std::move(layout);
    } catch (const std::exception& e) {
      app_core::QORVLog::warning(QStringLiteral("logged-out layout not set: ") + QString::fromUtf8(e.what()));
    }
    co_return Json(done);
  }
  if (name == SettingMethods::kChangeNickname) {
    // Any text is the server's to judge, the empty one included.
    const QString nickname = data.is_string() ? QString::fromStdString(data.get<std::string>()) : QString();
    QCoro::Task<bool> changing = providers::UserManager::shared().modifyNickname(nickname);
    co_return Json(co_await std::move(changing));
  }
  if (name == SettingMethods::kCheckUpgrade) {
    // A manual check over the main window; answered once the decision is
    // taken (a forced dialog may still be up).
    QWidget* context = controller::globalNavigatorKey().currentState();
    if (context == nullptr) co_return Json(nullptr);
    QCoro::Task<void> checking = upgrade::AppUpgrade::instance().checkAndHandleUpgrade(context, true);
    co_await std::move(checking);
    co_return Json(nullptr);
  }
  co_return Json(nullptr);
}

}  // namespace qorvi::module::main
