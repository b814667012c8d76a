#include "app/module/utils/user_account/account_requests.h"

#include "app/core/utils/request/broker_request.h"
#include "app/module/utils/user_account/trade_password.h"
#include "app/providers/api/api_service.h"

namespace qorvi::module {

namespace {

core::BrokerPostOptions accountPost(const QString& accountNo, Json body) {
  core::BrokerPostOptions o;
  o.data = std::move(body);
  o.extra = Json{{providers::kTradeAccountNoKey, accountNo.toStdString()}};
  return o;
}

}  // namespace

QCoro::Task<bool> updateAccountAlias(QString accountNo, QString alias) {
  // Needs no trading session: a logged-out account may be renamed too.
  core::BrokerPostOptions o;
  o.data = Json{{"accountNo", accountNo.toStdString()}, {"accountAlias", alias.toStdString()}};
  o.loadingMsg = QStringLiteral("设置中...");
  QCoro::Task<core::Result<Json, core::CError>> sent = core::TradeRequest::post<Json>(kSetupAccInfoPath, std::move(o));
  const core::Result<Json, core::CError> answer = co_await std::move(sent);
  co_return answer.isSuccess();
}

QCoro::Task<core::Result<Json, core::CError>> changeTradePassword(QString accountNo, QString oldPassword,
                                                                  QString newPassword, QString loadingText,
                                                                  clock::Clock& clock) {
  const std::optional<QString> encryptedNew = encryptTradePassword(newPassword, clock);
  const std::optional<QString> encryptedOld = encryptTradePassword(oldPassword, clock);
  if (!encryptedNew || !encryptedOld) {
    co_return core::Failure<core::CError>{core::CError{.delivery = app_core::request::Delivery::notSent}};
  }
  Json body = Json::object();
  body["newPassword"] = json::str(*encryptedNew);
  body["oldPassword"] = json::str(*encryptedOld);
  core::BrokerPostOptions o = accountPost(accountNo, std::move(body));
  o.loadingMsg = std::move(loadingText);
  o.autoErrorToast = false;
  QCoro::Task<core::Result<Json, core::CError>> sent = core::TradeRequest::post<Json>(kChangePasswordPath, std::move(o));
  co_return co_await std::move(sent);
}

QCoro::Task<core::Result<Json, core::CError>> fetchClientDetail(QString accountNo) {
  core::BrokerPostOptions o = accountPost(accountNo, Json{{"accountNo", accountNo.toStdString()}});
  QCoro::Task<core::Result<Json, core::CError>> sent = core::TradeRequest::post<Json>(kCustDetailPath, std::move(o));
  co_return co_await std::move(sent);
}

}  // namespace qorvi::module
