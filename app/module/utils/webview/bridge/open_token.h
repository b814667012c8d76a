// The bridge commands "open_token" (a one-time token of the current trading
// account for a named service) and "check_openToken" (whether the broker
// still holds that account signed in). Both need a signed-in current
// trading account and send with its trading session.
#pragma once

#include "json/json.h"
#include "webview/cef_web_view_controller.h"

#include <QCoro/QCoroTask>

namespace qorvi::webview {

inline constexpr char kOpenTokenPath[] = "/account/status/jwt";
inline constexpr char kOpenTokenAlivePath[] = "/account/status/alive";

// The token text; the empty text on any failure.
QCoro::Task<Json> openToken(QWidget* context, std::shared_ptr<CefWebViewController> controller, Json params);
// {status 1, data: alive} and the error's message on a failed request.
QCoro::Task<Json> checkOpenToken(QWidget* context, std::shared_ptr<CefWebViewController> controller, Json params);

}  // namespace qorvi::webview
