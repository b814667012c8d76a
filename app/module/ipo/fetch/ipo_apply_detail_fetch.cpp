#include "app/module/ipo/fetch/ipo_apply_detail_fetch.h"

#include "app/core/utils/request/broker_request.h"
#include "app/core/utils/safe_convert.h"

namespace qorvi::module::ipo {

// The typed answer needs a conversion even though the formatter reads the payload.
void from_json(const Json& json, IpoApplyDetail& detail) { detail = IpoApplyDetail::fromJson(json); }

QCoro::Task<core::Result<std::optional<IpoApplyDetail>, core::CError>> fetchIPOApplyDetail(QString accountNo,
                                                                                          QString stockCode,
                                                                                          QString tradeSession) {
  core::BrokerPostOptions o;
  o.data = Json{{"accountNo", json::str(accountNo)}, {"stockCode", json::str(stockCode)}};
  o.customHeader = Json{{"Trade-Session", json::str(tradeSession)}};
  // Signed with this account's own session and key, whichever account is current by then.
  o.extra = Json{{"trade_account_no", json::str(accountNo)}};
  QCoro::Task<core::Result<IpoApplyDetail, core::CError>> sent = core::TradeRequest::post<IpoApplyDetail>(
      QString::fromLatin1(kIpoApplyDetailPath), std::move(o),
      [](const Json& result) { return IpoApplyDetail::fromJson(core::asMap(result, "output")); });
  core::Result<IpoApplyDetail, core::CError> answer = co_await std::move(sent);
  if (answer.isFailure()) co_return core::Failure<core::CError>{answer.failure()};
  co_return core::Success<std::optional<IpoApplyDetail>>{std::move(answer.success())};
}

}  // namespace qorvi::module::ipo
