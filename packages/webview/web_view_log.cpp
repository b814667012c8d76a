#include "webview/web_view_log.h"

namespace qorvi::webview {

Q_LOGGING_CATEGORY(lcWebView, "qorvi.webview", QtInfoMsg)

}  // namespace qorvi::webview
