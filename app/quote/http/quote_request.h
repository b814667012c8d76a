// The typed market-data request, its answer envelope and its error.
//
//   QuoteRequest<std::vector<SnapshotModel>> r;
//   r.path = QuoteAPI::getIndexQuotePath(market);
//   r.data = Json{{"symbols", symbols}};
//   r.formatter = [](const Json& payload) { ... };   // throws on a wrong shape
//   QuoteResult<std::vector<SnapshotModel>> result = co_await HttpManager::shared().request(r, market);
#pragma once

#include "app_core/request/result/result.h"
#include "json/json.h"

#include <QString>
#include <functional>
#include <optional>

namespace qorvi::quote {

// The error side of every market-data result; either part may be absent (a
// time-out has neither).
struct QuoteError {
  std::optional<QString> code;
  std::optional<QString> msg;

  [[nodiscard]] static QuoteError message(const QString& text) { return {std::nullopt, text}; }
  friend bool operator==(const QuoteError&, const QuoteError&) = default;
};

template <class T>
using QuoteResult = app_core::Result<T, QuoteError>;

// What crosses to the main window when a sub-window asks: everything but the
// formatter.
struct QuoteRequestData {
  QString path;
  QString method = QStringLiteral("post");
  std::optional<Json> data;          // the JSON body, normally a map
  std::optional<Json> customHeader;  // a map of extra headers

  // {"path", "method", "data", "customHeader"}; absent parts are null.
  [[nodiscard]] Json toMap() const;
  // Throws std::invalid_argument when "path" is not a text or a present
  // "data"/"customHeader" has the wrong kind.
  [[nodiscard]] static QuoteRequestData fromMap(const Json& map);
};

template <class T>
struct QuoteRequest : QuoteRequestData {
  // From the answer's payload (the envelope's body, a fresh map when it is
  // one) to the value; any exception fails the request with "数据解析异常".
  std::function<T(const Json& payload)> formatter;

  QuoteRequest() = default;
  QuoteRequest(QString path, std::optional<Json> data, std::function<T(const Json&)> format = {}) {
    this->path = std::move(path);
    this->data = std::move(data);
    formatter = std::move(format);
  }
};

// The answer envelope of the market-data APIs.
struct QuoteResponse {
  QString code;                // the member's text form; "null" when missing
  std::optional<QString> msg;  // must be a text or null
  std::optional<Json> body;    // "body" unless missing or null, else "data"

  // Throws std::invalid_argument for a "msg" that is not a text or null.
  [[nodiscard]] static QuoteResponse fromJson(const Json& map);
  [[nodiscard]] Json toJson() const;
  [[nodiscard]] bool success() const { return code == u"200"; }
};

}  // namespace qorvi::quote
