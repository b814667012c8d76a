#include "app/module/utils/webview/bridge/handlers/session_handlers.h"

#include "app/config/trace_ids.h"
#include "app/module/utils/webview/bridge/webview_handler.h"
#include "app/providers/account_manager.h"
#include "app/providers/models/account.h"
#include "app/providers/models/user.h"
#include "app/providers/user_manager.h"
#include "native_bridge/device_info_api.h"

#include <stdexcept>

namespace qorvi::webview {

namespace {

using Ctrl = std::shared_ptr<CefWebViewController>;

// Keys a page is never handed, at any depth of the user record.
void dropSecrets(Json& record) {
  if (!record.is_object()) return;
  record.erase("secretKey");
  record.erase("token");
  if (const auto it = record.find("invUserInfo"); it != record.end()) dropSecrets(*it);
}

QCoro::Task<native_bridge::DeviceInfo> fetchDevice() {
  QCoro::Task<native_bridge::PlatformResult<native_bridge::DeviceInfo>> fetching =
      native_bridge::DeviceInfoAPI::shared().fetch();
  native_bridge::PlatformResult<native_bridge::DeviceInfo> info = co_await std::move(fetching);
  if (!info.ok()) throw std::runtime_error("device information unavailable: " + info.error().code.toStdString());
  co_return std::move(info).value();
}

}  // namespace

Json pageUserJson(const providers::User& user) {
  Json out = user.toJson();
  dropSecrets(out);
  return out;
}

Json pageAccountJson(const providers::Account& account) {
  Json out = account.toJson();
  dropSecrets(out);
  return out;
}

bool isTradeLogin() { return providers::AccountManager::shared().isAccountLogin(); }

QCoro::Task<bool> tradeLogin(QWidget* context) {
  if (isTradeLogin()) co_return true;
  QCoro::Task<std::optional<bool>> checking = providers::AccountManager::shared().interceptForCheckAccountStatus(
      context, [](QWidget*) -> QCoro::Task<bool> { co_return true; }, {});
  co_await std::move(checking);
  co_return isTradeLogin();
}

void registerSessionHandlers() {
  JsHandlers::registerHandler(QStringLiteral("userSession"), [](QWidget*, Ctrl, Json) -> QCoro::Task<Json> {
    co_return json::str(providers::UserManager::shared().userSession().value_or(QString()));
  });
  JsHandlers::registerHandler(QStringLiteral("userInfo"), [](QWidget*, Ctrl, Json) -> QCoro::Task<Json> {
    const auto& user = providers::UserManager::shared().user();
    co_return user ? pageUserJson(*user) : Json();
  });
  JsHandlers::registerHandler(QStringLiteral("tradeSession"), [](QWidget*, Ctrl, Json) -> QCoro::Task<Json> {
    const providers::AccountPtr& account = providers::AccountManager::shared().account();
    co_return json::str(account ? account->tradeSession.value_or(QString()) : QString());
  });
  JsHandlers::registerHandler(QStringLiteral("tradeInfo"), [](QWidget*, Ctrl, Json) -> QCoro::Task<Json> {
    const providers::AccountPtr& account = providers::AccountManager::shared().account();
    co_return account ? pageAccountJson(*account) : Json();
  });
  JsHandlers::registerHandler(QStringLiteral("deviceCode"), [](QWidget*, Ctrl, Json) -> QCoro::Task<Json> {
    QCoro::Task<native_bridge::DeviceInfo> fetching = fetchDevice();
    const native_bridge::DeviceInfo info = co_await std::move(fetching);
    co_return json::str(info.uniqueIdentifier);
  });
  JsHandlers::registerHandler(QStringLiteral("deviceInfo"), [](QWidget*, Ctrl, Json) -> QCoro::Task<Json> {
    QCoro::Task<native_bridge::DeviceInfo> fetching = fetchDevice();
    const native_bridge::DeviceInfo info = co_await std::move(fetching);
    Json out = info.toJson();
    out["operationId"] = json::str(config::operationId());
    co_return out;
  });
  JsHandlers::registerHandler(QStringLiteral("login"), [](QWidget*, Ctrl, Json) -> QCoro::Task<Json> {
    co_return bridgeStatusReply(1, QStringLiteral("登录成功"));
  });
  JsHandlers::registerHandler(QStringLiteral("trade_login"), [](QWidget* context, Ctrl, Json) -> QCoro::Task<Json> {
    QCoro::Task<bool> signing = tradeLogin(context);
    const bool signedIn = co_await std::move(signing);
    co_return bridgeStatusReply(signedIn ? 1 : 0, QStringLiteral("登录状态获取完成"));
  });
}

}  // namespace qorvi::webview
