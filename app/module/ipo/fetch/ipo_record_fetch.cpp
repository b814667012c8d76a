#include "app/module/ipo/fetch/ipo_record_fetch.h"

#include "app/core/utils/safe_convert.h"
#include "app/module/ipo/models/ipo_json.h"

namespace qorvi::module::ipo {

core::BrokerPostOptions ipoRecordReadOptions(Json body, const std::optional<QString>& tradeSession,
                                             const QString& accountNo) {
  core::BrokerPostOptions o;
  o.data = std::move(body);
  if (tradeSession) o.customHeader = Json{{"Trade-Session", utf8(*tradeSession)}};
  if (!accountNo.isEmpty()) o.extra = Json{{"trade_account_no", utf8(accountNo)}};
  return o;
}

QCoro::Task<core::Result<std::vector<IpoRecordItem>, core::CError>> getIPOApplicationDetail(
    QString accountNo, std::optional<QString> tradeSession) {
  Json body = Json::object();
  body["accountNo"] = utf8(accountNo);
  QCoro::Task<core::Result<Json, core::CError>> sent = core::TradeRequest::post<Json>(
      QString::fromLatin1(kIpoApplicationDetailPath), ipoRecordReadOptions(std::move(body), tradeSession, accountNo),
      [](const Json& payload) { return core::asList(payload, "output"); });
  const core::Result<Json, core::CError> answer = co_await std::move(sent);
  if (answer.isFailure()) co_return core::Failure<core::CError>{answer.failure()};
  std::vector<IpoRecordItem> items;
  items.reserve(answer.success().size());
  for (const Json& element : answer.success()) {
    if (element.is_object()) items.push_back(IpoRecordItem::fromJson(element));
  }
  co_return core::Success<std::vector<IpoRecordItem>>{std::move(items)};
}

QCoro::Task<core::Result<std::optional<IpoRecordDetailBean>, core::CError>> getIPOOrderDetail(
    QString accountNo, QString orderNumber, QString stockCode, std::optional<QString> tradeSession) {
  Json body = Json::object();
  body["accountNo"] = utf8(accountNo);
  body["orderNumber"] = utf8(orderNumber);
  body["stockCode"] = utf8(stockCode);
  QCoro::Task<core::Result<Json, core::CError>> sent = core::TradeRequest::post<Json>(
      QString::fromLatin1(kIpoOrderDetailPath), ipoRecordReadOptions(std::move(body), tradeSession, accountNo),
      [](const Json& payload) { return core::asMap(payload, "output"); });
  const core::Result<Json, core::CError> answer = co_await std::move(sent);
  if (answer.isFailure()) co_return core::Failure<core::CError>{answer.failure()};
  co_return core::Success<std::optional<IpoRecordDetailBean>>{IpoRecordDetailBean::fromJson(answer.success())};
}

}  // namespace qorvi::module::ipo
