#include "app/module/utils/function/account_record_query.h"

#include "app/core/utils/app_utils.h"
#include "app/core/utils/request/broker_request.h"
#include "app/core/window/main_window_method_group.h"
#include "app/core/window/main_window_methods.h"
#include "app/core/window/window_manager.h"
#include "app/providers/account_manager.h"
#include "app_core/log/qorv_log.h"
#include "response_cache/cache_strategy.h"

#include <QFileInfo>

namespace qorvi::module::function {

QCoro::Task<Json> queryCurrentAccountRecords(QString path, QString accountNumber, Json body) {
  const providers::AccountPtr& account = providers::AccountManager::shared().account();
  if (!account || !account->isLogin() || accountNumber.isEmpty() || account->accountNo != accountNumber) {
    app_core::QORVLog::debug(QStringLiteral("%1: not the account signed in for trading").arg(path));
    co_return Json("");
  }
  core::BrokerPostOptions options;
  options.data = std::move(body);
  // The current account's own session, or no request at all.
  options.extra = Json{{"trade_session_require", true}};
  options.cacheStrategy = response_cache::CacheStrategy::none(false);
  QCoro::Task<core::Result<Json, core::CError>> sent = core::TradeRequest::post<Json>(std::move(path), std::move(options));
  const core::Result<Json, core::CError> result = co_await std::move(sent);
  if (!result.isSuccess()) co_return Json("");
  co_return Json{{"isSuccess", true}, {"realResult", result.success()}};
}

QCoro::Task<bool> downloadForCurrentAccount(QString url, QString accountNumber, std::optional<Json> body, QString path,
                                            QString suffix) {
  const providers::AccountPtr& account = providers::AccountManager::shared().account();
  if (!account || !account->isLogin() || (!accountNumber.isEmpty() && account->accountNo != accountNumber)) {
    app_core::QORVLog::debug(QStringLiteral("%1: not the account signed in for trading").arg(url));
    co_return false;
  }
  const QFileInfo target(path);
  if (path.isEmpty() || !target.isAbsolute() || target.suffix().compare(suffix, Qt::CaseInsensitive) != 0 ||
      target.isDir()) {
    app_core::QORVLog::debug(QStringLiteral("%1: refused the save path").arg(url));
    co_return false;
  }
  try {
    if (body) {
      (*body)["tradeSession"] = account->tradeSession.value_or(QString()).toStdString();
      QCoro::Task<bool> posting = AppUtils::downloadFileOnPost(url, path, std::nullopt, json::toBytes(*body));
      co_return co_await std::move(posting);
    }
    QCoro::Task<bool> getting = AppUtils::startDownloadFile(url, path, true);
    co_return co_await std::move(getting);
  } catch (const std::exception& e) {
    app_core::QORVLog::error(QStringLiteral("%1: %2").arg(url, QString::fromUtf8(e.what())));
    co_return false;
  }
}

QCoro::Task<Json> callMainWindowGroup(std::shared_ptr<window::WMethodGroup> local, QString group, QString name,
                                      Json data) {
  try {
    window::WindowManager& manager = window::WindowManager::instance();
    if (!manager.isSubWindow()) {
      QCoro::Task<Json> answered = local->onCall(window::kMainWindowId, std::move(name), std::move(data));
      co_return co_await std::move(answered);
    }
    QCoro::Task<Json> asked =
        manager.invokeMethod(window::WMethod{std::move(name), std::move(group), std::move(data)}, window::kMainWindowId);
    co_return co_await std::move(asked);
  } catch (const std::exception& e) {
    app_core::QORVLog::error(QStringLiteral("%1 call failed: %2").arg(group, QString::fromUtf8(e.what())));
    co_return Json(nullptr);
  }
}

QCoro::Task<Json> callMainWindow(QString name, Json data) {
  QCoro::Task<Json> asked = callMainWindowGroup(std::make_shared<window::MainWindowMethodGroup>(),
                                                window::MainWindowMethods::kGroup, std::move(name), std::move(data));
  co_return co_await std::move(asked);
}

}  // namespace qorvi::module::function
