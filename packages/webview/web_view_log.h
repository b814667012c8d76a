// The browser's development log ("CEFLOG>>>>>…": windows made and gone, the
// live-host counts). Quiet unless asked for, e.g.
// QT_LOGGING_RULES="qorvi.webview.debug=true"; warnings always show.
#pragma once

#include <QLoggingCategory>

namespace qorvi::webview {

Q_DECLARE_LOGGING_CATEGORY(lcWebView)

}  // namespace qorvi::webview
