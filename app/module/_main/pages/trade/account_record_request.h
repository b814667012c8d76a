// The statement and rollover lists of the trade tab: one page of records of
// the current trading account, asked through the trading client for that
// named account (the header step signs it with the account's own session, or
// sends nothing). The request layer's error toast stays on.
#pragma once

#include "app/core/utils/request/c_error.h"
#include "app/module/utils/function/records/record_page.h"
#include "json/json.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <exception>
#include <optional>
#include <utility>
#include <vector>

namespace qorvi::module::main2::trade {

using function::logShapeError;
using function::readRecordPage;
using function::RecordPage;

// The records of a successful answer, each read by `read` (which throws on a
// record of another shape); none when the answer failed or has another shape.
template <class T, class Read>
[[nodiscard]] std::optional<std::pair<RecordPage, std::vector<T>>> readRecords(const QString& path,
                                                                               const core::Result<Json, core::CError>& answer,
                                                                               Read read) {
  if (!answer.isSuccess()) return std::nullopt;
  try {
    RecordPage page = readRecordPage(answer.success());
    std::vector<T> records;
    records.reserve(page.dataList.size());
    for (const Json& record : page.dataList) records.push_back(read(record));
    return std::pair(std::move(page), std::move(records));
  } catch (const std::exception& e) {
    logShapeError(path, e);
    return std::nullopt;
  }
}

// None: no current account, or it is not logged in (nothing is sent).
// Otherwise the answer's payload, with "accountNumber" set in `body`.
QCoro::Task<std::optional<core::Result<Json, core::CError>>> postForCurrentAccount(QString path, Json body);

}  // namespace qorvi::module::main2::trade
