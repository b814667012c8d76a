#include "app/module/ipo/fetch/ipo_record_fetch.h"

#include "app/core/utils/safe_convert.h"
#include "app/core/utils/symbol_utils.h"
#include "app/module/ipo/fetch/ipo_order_options.h"
#include "app/module/ipo/models/ipo_json.h"

namespace qorvi::module::ipo {

// The reads carry the same session and signing account as the orders; a
// POST is never cached or merged either way.
QCoro::Task<core::Result<std::vector<IpoRecordItem>, core::CError>> getIPOApplicationDetail(
    QString accountNo, std::optional<QString> tradeSession) {
  Json body = Json::object();
  body["accountNo"] = utf8(accountNo);
  QCoro::Task<core::Result<Json, core::CError>> sent = core::TradeRequest::post<Json>(
      QString::fromLatin1(kIpoApplicationDetailPath), ipoOrderOptions(std::move(body), tradeSession, accountNo),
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
      QString::fromLatin1(kIpoOrderDetailPath), ipoOrderOptions(std::move(body), tradeSession, accountNo),
      [](const Json& payload) { return core::asMap(payload, "output"); });
  const core::Result<Json, core::CError> answer = co_await std::move(sent);
  if (answer.isFailure()) co_return core::Failure<core::CError>{answer.failure()};
  co_return core::Success<std::optional<IpoRecordDetailBean>>{IpoRecordDetailBean::fromJson(answer.success())};
}

Json cancelIpoOrderBody(const QString& accountNo, const IpoRecordItem& item) {
  Json body = Json::object();
  body["accountNo"] = utf8(accountNo);
  body["actionFlag"] = "D";
  body["applicationFee"] = item.applicationFee;
  body["applicationType"] = item.applicationType == QStringLiteral("CASH") ? "2" : "1";
  body["applyQuantity"] = item.appliedQuantity;
  body["finType"] = "C";
  body["financeAmount"] = item.financeAmount;
  body["financeRatio"] = item.financePercent;
  body["orderNumber"] = utf8(item.orderNumber);
  body["stockCode"] = utf8(core::SymbolUtils::code(item.stockCode));
  return body;
}

QCoro::Task<core::Result<std::optional<IpoApplyResult>, core::CError>> cancelIpoOrder(
    QString accountNo, IpoRecordItem item, std::optional<QString> tradeSession) {
  QCoro::Task<core::Result<Json, core::CError>> sent = core::TradeRequest::post<Json>(
      QString::fromLatin1(kCancelIpoOrderPath), ipoOrderOptions(cancelIpoOrderBody(accountNo, item), tradeSession, accountNo),
      [](const Json& payload) { return core::asMap(payload, "output"); });
  const core::Result<Json, core::CError> answer = co_await std::move(sent);
  if (answer.isFailure()) co_return core::Failure<core::CError>{answer.failure()};
  co_return core::Success<std::optional<IpoApplyResult>>{IpoApplyResult::fromJson(answer.success())};
}

}  // namespace qorvi::module::ipo
