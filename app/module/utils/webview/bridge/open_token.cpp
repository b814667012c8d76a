#include "app/module/utils/webview/bridge/open_token.h"

#include "app/core/utils/request/broker_request.h"
#include "app/module/utils/webview/bridge/webview_handler.h"
#include "app/providers/account_manager.h"
#include "safe_convert/element_converters.h"

#include <exception>

namespace qorvi::webview {

namespace {

Json openTokenAliveReply(bool data, const std::optional<QString>& message = std::nullopt) {
  Json reply{{"status", 1}, {"data", data}};
  if (message) reply["message"] = message->toStdString();
  return reply;
}

// The first parameter as text; none when missing or null.
std::optional<QString> openTokenFirstText(const Json& params) {
  if (!params.is_array() || params.empty() || params.at(0).is_null()) return std::nullopt;
  return safe_convert::stringNullableConvert(params.at(0));
}

}  // namespace

QCoro::Task<Json> openToken(QWidget*, std::shared_ptr<CefWebViewController>, Json params) {
  try {
    if (!providers::AccountManager::shared().isAccountLogin()) co_return Json("");
    const std::optional<QString> serviceName = openTokenFirstText(params);
    if (!serviceName) co_return Json("");
    core::BrokerPostOptions options;
    options.data = Json{{"serviceName", serviceName->toStdString()}};
    QCoro::Task<core::Result<Json, core::CError>> sent =
        core::TradeRequest::post<Json>(QString::fromUtf8(kOpenTokenPath), std::move(options));
    const core::Result<Json, core::CError> result = co_await std::move(sent);
    if (result.isFailure() || !result.success().is_object()) co_return Json("");
    const Json& token = result.success().contains("token") ? result.success()["token"] : Json();
    co_return Json(safe_convert::stringNullableConvert(token).value_or(QString()).toStdString());
  } catch (const std::exception&) {
    co_return Json("");
  }
}

QCoro::Task<Json> checkOpenToken(QWidget*, std::shared_ptr<CefWebViewController>, Json params) {
  try {
    providers::AccountManager& accounts = providers::AccountManager::shared();
    const std::optional<QString> accountNo = openTokenFirstText(params);
    const providers::AccountPtr account = accounts.account();
    if (!accounts.isAccountLogin() || !account || !accountNo || *accountNo != account->accountNo) co_return openTokenAliveReply(false);
    core::BrokerPostOptions options;
    options.data = Json{{"queryAccountNo", accountNo->toStdString()}};
    QCoro::Task<core::Result<Json, core::CError>> sent =
        core::TradeRequest::post<Json>(QString::fromUtf8(kOpenTokenAlivePath), std::move(options));
    const core::Result<Json, core::CError> result = co_await std::move(sent);
    if (result.isFailure()) co_return openTokenAliveReply(false, result.failure().msg.value_or(QString()));
    const Json& value = result.success();
    if (!value.is_object() || !value.contains("sameAccountAndLoginStatus")) co_return openTokenAliveReply(false);
    co_return openTokenAliveReply(safe_convert::boolNullableConvert(value["sameAccountAndLoginStatus"]).value_or(false));
  } catch (const std::exception&) {
    co_return openTokenAliveReply(false);
  }
}

}  // namespace qorvi::webview
