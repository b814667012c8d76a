#include "app/module/utils/trade/utils/trade_service.h"

#include "app/core/utils/request/broker_request.h"
#include "app_core/log/qorv_log.h"
#include "json/json.h"

#include <QTimeZone>

namespace qorvi::module::trade {

using core::CError;
using core::Result;

QCoro::Task<std::optional<QDateTime>> TradeService::getCurrentTime() {
  try {
    QCoro::Task<Result<Json, CError>> sent = core::TradeRequest::post<Json>(kCurrentTimePath, core::BrokerPostOptions{});
    const Result<Json, CError> result = co_await std::move(sent);
    if (!result.isSuccess() || !result.success().is_object()) co_return std::nullopt;
    const Json& payload = result.success();
    const auto it = payload.find("currentTime");
    if (it == payload.end() || !it->is_number()) co_return std::nullopt;
    const qint64 ms = it->get<qint64>();
    if (ms <= 0) co_return std::nullopt;
    co_return QDateTime::fromMSecsSinceEpoch(ms, QTimeZone::utc());
  } catch (const std::exception& e) {
    app_core::QORVLog::error(QStringLiteral("current time: ") + QString::fromUtf8(e.what()));
    co_return std::nullopt;
  }
}

QCoro::Task<std::optional<std::vector<core::QuoteIboss>>> TradeService::requestLotSize(QStringList symbols) {
  if (symbols.isEmpty()) co_return std::nullopt;
  try {
    Json codes = Json::array();
    for (const QString& s : symbols) codes.push_back(s.toStdString());
    core::BrokerPostOptions o;
    o.data = Json{{"stockCodes", codes}};
    QCoro::Task<Result<Json, CError>> sent = core::TradeRequest::post<Json>(kProductPath, std::move(o));
    const Result<Json, CError> result = co_await std::move(sent);
    if (!result.isSuccess() || !result.success().is_object()) co_return std::nullopt;
    const auto it = result.success().find("output");
    if (it == result.success().end() || !it->is_array()) co_return std::nullopt;
    std::vector<core::QuoteIboss> out;
    out.reserve(it->size());
    for (const Json& record : *it) out.push_back(core::QuoteIboss::fromJson(record));
    co_return out;
  } catch (const std::exception& e) {
    app_core::QORVLog::error(QStringLiteral("lot sizes: ") + QString::fromUtf8(e.what()));
    co_return std::nullopt;
  }
}

}  // namespace qorvi::module::trade
