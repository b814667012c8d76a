// The bridge command "request": a page sends an HTTP request through the
// application's own broker clients (common headers, signing, sessions, proxy)
// and receives the server's raw answer or an error record. Every request is
// held under the calling page's cancel token, so closing the page cancels it.
//
// A page only ever reaches paths of the client's own base URL, and never
// chooses the session or signature headers: the app's values always win.
#pragma once

#include "app_core/request/cancel_token.h"
#include "json/json.h"
#include "response_cache/cache_strategy.h"
#include "webview/cef_web_view_controller.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <optional>

namespace qorvi::webview {

// The command's own error record.
struct RequestErr {
  static constexpr char kTypeField[] = "type";
  static constexpr char kUnknown[] = "unknown";
  static constexpr char kUnsupportedType[] = "不支持的type字段，type字段取值为：broker、trade";

  QString type;
  QString msg;

  [[nodiscard]] Json toJson() const;
};

// A request description a page may not send: thrown before anything goes out.
class WebRequestRefused final : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

// The path a page names, checked: empty, or absolute within the base URL (one
// leading "/", no scheme, "\", "@", control characters or "..", also when
// percent-encoded). Throws WebRequestRefused otherwise.
void checkWebRequestPath(const QString& path);

// The page's headers without those the app sets itself (sessions, signatures,
// host, cookies, framing); a name or value with CR/LF throws WebRequestRefused.
// Null stays null; anything but a map throws.
[[nodiscard]] std::optional<Json> pageHeaders(const Json& headers);

// The handler of "request".
QCoro::Task<Json> webRequest(QWidget* context, std::shared_ptr<CefWebViewController> controller, Json params);

// Through BrokerRequest: GET with `params` as the query (no page headers),
// anything else as a POST with them as the body.
QCoro::Task<Json> brokerRequest(QString path, response_cache::CacheStrategyPtr cacheStrategy,
                                app_core::request::CancelToken cancelToken, std::optional<Json> headers,
                                Json params, QString method);
// Through TradeRequest.post.
QCoro::Task<Json> tradeRequest(QString path, response_cache::CacheStrategyPtr cacheStrategy,
                               app_core::request::CancelToken cancelToken, std::optional<Json> headers, Json params);

}  // namespace qorvi::webview
