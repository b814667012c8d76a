#include "app/module/ipo/fetch/ipo_apply_fetch.h"

#include "app/core/utils/safe_convert.h"
#include "app/module/ipo/fetch/ipo_order_options.h"

namespace qorvi::module::ipo {

namespace {

template <class T>
Json applyOrNull(const std::optional<T>& value) {
  return value ? Json(*value) : Json(nullptr);
}

Json applyText(const std::optional<QString>& value) { return value ? Json(value->toStdString()) : Json(nullptr); }

}  // namespace

Json newIpoOrderBody(const QString& accountNo, const IpoOfferingInfo& info) {
  const bool margin = info.applicationType == u"1";
  Json b = Json::object();
  b["accountNo"] = accountNo.toStdString();
  b["applicationFee"] = applyOrNull(info.applicationFee);
  b["applicationType"] = info.applicationType.toStdString();
  b["applyQuantity"] = applyOrNull(info.applyQuantity);
  b["finType"] = margin ? "P" : "C";
  b["financeAmount"] = applyOrNull(info.financeAmount);
  b["financeRatio"] = applyOrNull(info.financeRatio);
  b["stockCode"] = applyText(info.stockCode);
  return b;
}

QCoro::Task<core::Result<std::optional<IpoApplyResult>, core::CError>> newIpoOrder(
    QString accountNo, IpoOfferingInfo info, std::optional<QString> tradeSession) {
  Json body = newIpoOrderBody(accountNo, info);
  QCoro::Task<core::Result<Json, core::CError>> sent = core::TradeRequest::post<Json>(
      QString::fromLatin1(kNewIpoOrderPath), ipoOrderOptions(std::move(body), tradeSession, accountNo),
      [](const Json& payload) { return core::asMap(payload, "output"); });
  const core::Result<Json, core::CError> answer = co_await std::move(sent);
  if (answer.isFailure()) co_return core::Failure<core::CError>{answer.failure()};
  co_return core::Success<std::optional<IpoApplyResult>>{IpoApplyResult::fromJson(answer.success())};
}

}  // namespace qorvi::module::ipo
