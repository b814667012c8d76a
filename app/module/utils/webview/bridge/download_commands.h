// The bridge commands that download a file a page names to a place the user
// picks: "downloadFileFromServer" (GET) and "exportFileFromServer" (POST).
// Both answer null at once; the save panel, the transfer and its toasts
// follow on their own. Session and signature headers go only to the
// broker's own hosts, and only https is fetched.
#pragma once

#include "app_core/request/http_types.h"
#include "json/json.h"
#include "webview/cef_web_view_controller.h"

#include <QCoro/QCoroTask>
#include <optional>

namespace qorvi::webview {

QCoro::Task<Json> downloadFileFromServer(QWidget* context, std::shared_ptr<CefWebViewController> controller,
                                         Json params);
QCoro::Task<Json> exportFileFromServer(QWidget* context, std::shared_ptr<CefWebViewController> controller,
                                       Json params);

// A page's extra headers for an export: those the app sets itself (sessions,
// signatures, "Host", "Cookie", "Content-Length", "Transfer-Encoding") are
// dropped; throws when a name or value holds a line break.
[[nodiscard]] std::optional<app_core::request::Headers> exportHeaders(const Json& headers);

}  // namespace qorvi::webview
