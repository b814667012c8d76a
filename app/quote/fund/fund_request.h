// One call of the application API for fund data, and the client that makes
// it: the main window through its broker client, a sub-window through the
// main window's request relay (non-trading, with the API base URL).
#pragma once

#include "app/core/utils/request/c_error.h"
#include "app_core/request/result/result.h"
#include "json/json.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <functional>

namespace qorvi::quote {

struct FundRequest {
  QString path;
  QString method = QStringLiteral("POST");
  Json data = Json::object();
  // The answer's "result" (an empty map when missing) into the value.
  std::function<Json(const Json& result)> onSuccess = [](const Json& result) { return result; };
};

class FundRequestClient final {
public:
  explicit FundRequestClient(QString baseUrl) : _baseUrl(std::move(baseUrl)) {}
  [[nodiscard]] const QString& baseUrl() const { return _baseUrl; }

  QCoro::Task<app_core::Result<Json, core::CError>> request(FundRequest request) const;

  // The envelope of a 200 answer's body: {"code": "0", "result"} or the error.
  [[nodiscard]] static app_core::Result<Json, core::CError> evaluate(int status, const Json& body, const FundRequest& request);

private:
  QString _baseUrl;
};

}  // namespace qorvi::quote
