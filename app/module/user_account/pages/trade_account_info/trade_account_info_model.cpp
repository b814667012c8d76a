#include "app/module/user_account/pages/trade_account_info/trade_account_info_model.h"

#include "app/core/utils/request/broker_request.h"
#include "app/core/utils/safe_convert.h"
#include "app/providers/account_manager.h"
#include "async/lifetime.h"

namespace qorvi::module::user_account {

TradeAccountInfoModel TradeAccountInfoModel::fromJson(const Json& json) {
  const auto text = [&json](std::string_view key) { return core::asString(json, key); };
  return {.clientNameChn = text("clientNameChn"),
          .clientNameEng = text("clientNameEng"),
          .bankName = text("bankName"),
          .bankAcctNo = text("bankAcctNo"),
          .ccy = text("ccy"),
          .address = text("address"),
          .homeTel = text("homeTel"),
          .officeTel = text("officeTel"),
          .mobile = text("mobile"),
          .fax = text("fax"),
          .email = text("email")};
}

Json TradeAccountInfoModel::toJson() const {
  Json out = Json::object();
  const std::pair<const char*, const QString*> fields[] = {
      {"address", &address}, {"bankAcctNo", &bankAcctNo}, {"bankName", &bankName},   {"ccy", &ccy},
      {"clientNameChn", &clientNameChn}, {"clientNameEng", &clientNameEng}, {"email", &email}, {"fax", &fax},
      {"homeTel", &homeTel}, {"mobile", &mobile},         {"officeTel", &officeTel}};
  for (const auto& [key, value] : fields) out[key] = value->toStdString();
  return out;
}

QCoro::Task<void> TradeAccountInfoViewModel::fetchData() {
  const providers::AccountPtr& account = providers::AccountManager::shared().account();
  core::BrokerPostOptions options;
  options.data = Json{{"accountNo", account ? Json(account->accountNo.toStdString()) : Json(nullptr)}};
  const QString session = account ? account->tradeSession.value_or(QString()) : QString();
  options.customHeader = Json{{"Trade-Session", session.toStdString()}};
  const async::Alive alive = async::guard(this);
  QCoro::Task<core::Result<Json, core::CError>> sent = core::TradeRequest::post(kPath, std::move(options));
  const core::Result<Json, core::CError> answer = co_await std::move(sent);
  if (!alive || answer.isFailure() || !answer.success().is_object()) co_return;
  store().info = TradeAccountInfoModel::fromJson(answer.success());
}

QString TradeAccountInfoViewModel::formatValue(const QString& text, std::optional<int> plainTextLength) {
  if (text.isEmpty()) return QStringLiteral("--");
  const int plain = plainTextLength.value_or(0);
  if (plain <= 0 || text.size() <= plain) return text;
  return QString(text.size() - plain, QLatin1Char('*')) + text.right(plain);
}

}  // namespace qorvi::module::user_account
