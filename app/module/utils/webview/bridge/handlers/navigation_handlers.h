// Bridge commands that open routes and web windows, and that close them.
#pragma once

#include "json/json.h"

#include <QString>
#include <QVariantMap>

namespace qorvi::webview {

// popToRoot, close_web_view, push, open_webview, open_independent_webview,
// closeWebviewByTag.
void registerNavigationHandlers();

// A JSON map as route or action arguments (nested maps and lists included).
[[nodiscard]] QVariantMap jsonToVariantMap(const Json& map);

// An address a page may open in a web window: http or https with a host.
[[nodiscard]] bool isWebWindowAddress(const QString& url);

}  // namespace qorvi::webview
