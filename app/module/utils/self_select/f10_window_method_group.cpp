#include "app/module/utils/self_select/f10_window_method_group.h"

#include "app/core/utils/request/broker_request.h"
#include "app/core/window/main_window_info.h"
#include "app/quote/http/fetcher/capital_fetch_handler.h"
#include "clock/clock.h"

namespace qorvi::module::self_select {

void F10WindowMethodGroup::registerInMainWindow() {
  window::MainWindowInfo::registerMethodGroup(kGroup, [] { return std::make_shared<F10WindowMethodGroup>(); });
}

QString F10WindowMethodGroup::statementPath(const QString& method) {
  if (method == kIncoming) return QStringLiteral("/finance/income/v1");
  if (method == kBalance) return QStringLiteral("/finance/balance/v1");
  if (method == kCrash) return QStringLiteral("/finance/cash/v1");
  return {};
}

QString F10WindowMethodGroup::endDate(const QDate& day) {
  return QStringLiteral("%1-%2-%3").arg(day.year()).arg(day.month()).arg(day.day());
}

Json F10WindowMethodGroup::statementBody(const QString& symbol) {
  const QDate today = clock::defaultClock().nowUtc().toLocalTime().date();
  return Json{{"symbol", symbol.toStdString()},
              {"startDate", "1970-01-01"},
              {"endDate", endDate(today).toStdString()}};
}

QCoro::Task<Json> F10WindowMethodGroup::onCall(qint64, QString name, Json data) {
  const QString symbol = data.is_string() ? QString::fromStdString(data.get<std::string>()) : QString();
  if (name == kCapitalFlowSixty) {
    QCoro::Task<Json> flow = capitalFlowSixty(symbol);
    co_return co_await std::move(flow);
  }
  const QString path = statementPath(name);
  if (path.isEmpty()) co_return Json(nullptr);
  QCoro::Task<Json> answered = statement(path, symbol);
  co_return co_await std::move(answered);
}

QCoro::Task<Json> F10WindowMethodGroup::capitalFlowSixty(QString symbol) {
  QCoro::Task<quote::QuoteResult<std::vector<quote::CapitalFlowModel>>> loading =
      quote::CapitalFetchHandler::getCapitalFlowSixty(std::move(symbol));
  const auto result = co_await std::move(loading);
  if (!result.isSuccess()) co_return Json(nullptr);
  Json rows = Json::array();
  for (const quote::CapitalFlowModel& row : result.success()) rows.push_back(row.toJson());
  co_return rows;
}

QCoro::Task<Json> F10WindowMethodGroup::statement(QString path, QString symbol) {
  core::BrokerPostOptions options;
  options.data = statementBody(symbol);
  QCoro::Task<core::Result<Json, core::CError>> sent = core::BrokerRequest::post<Json>(std::move(path), std::move(options));
  const core::Result<Json, core::CError> answer = co_await std::move(sent);
  if (!answer.isSuccess()) co_return Json{{"status", false}};
  const Json& payload = answer.success();
  const auto list = payload.is_object() ? payload.find("data") : payload.end();
  const bool hasList = payload.is_object() && list != payload.end() && list->is_array();
  co_return Json{{"status", true}, {"data", hasList ? *list : Json::array()}};
}

}  // namespace qorvi::module::self_select
