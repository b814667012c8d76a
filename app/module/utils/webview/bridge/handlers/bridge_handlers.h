// The bridge commands built on the terminal's own services; the composition
// root registers them in every engine before the first browser is made.
#pragma once

namespace qorvi::webview {

void registerAppBridgeHandlers();

}  // namespace qorvi::webview
