// The company-data statement requests: POST {"symbol", "startDate",
// "endDate"} to the broker API; the answer's "data" list decoded record by
// record in the server's order. One element that does not decode fails the
// whole answer with the client's parse failure ("数据解析异常").
#pragma once

#include "app/core/utils/request/broker_request.h"
#include "app/module/utils/finance/statements/statement_record.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <vector>

namespace qorvi::module::finance {

inline const QString kIncomeStatementPath = QStringLiteral("/finance/income/v1");
inline const QString kBalanceStatementPath = QStringLiteral("/finance/balance/v1");
inline const QString kCashStatementPath = QStringLiteral("/finance/cash/v1");

// The records of a payload's "data" list (none when it is absent or null).
// Throws StatementDecodeError for a "data" that is not a list or an element
// that does not decode.
template <class R>
std::vector<R> decodeStatementList(const Json& payload) {
  std::vector<R> out;
  const auto data = payload.is_object() ? payload.find("data") : payload.end();
  if (!payload.is_object() || data == payload.end() || data->is_null()) return out;
  if (!data->is_array()) throw StatementDecodeError("statement answer: \"data\" is not a list");
  out.reserve(data->size());
  for (const Json& element : *data) out.push_back(R::fromJson(element));
  return out;
}

// Dates as the caller writes them ("2018-3-5" from the finance tab,
// "1970-01-01" from the company-data window). The error toast stays on.
template <class R>
QCoro::Task<core::Result<std::vector<R>, core::CError>> requestStatements(QString path, QString symbol,
                                                                           QString startDate, QString endDate) {
  core::BrokerPostOptions options;
  options.data = Json{{"symbol", symbol.toStdString()},
                      {"startDate", startDate.toStdString()},
                      {"endDate", endDate.toStdString()}};
  core::BrokerRequest::Formatter<std::vector<R>> formatter = &decodeStatementList<R>;
  QCoro::Task<core::Result<std::vector<R>, core::CError>> sent =
      core::BrokerRequest::post<std::vector<R>>(std::move(path), std::move(options), std::move(formatter));
  co_return co_await std::move(sent);
}

}  // namespace qorvi::module::finance
