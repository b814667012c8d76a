#include "app/module/utils/webview/bridge/handlers/bridge_handlers.h"

#include "app/module/utils/webview/bridge/handlers/display_handlers.h"
#include "app/module/utils/webview/bridge/handlers/link_handlers.h"
#include "app/module/utils/webview/bridge/handlers/navigation_handlers.h"
#include "app/module/utils/webview/bridge/handlers/permission_handlers.h"
#include "app/module/utils/webview/bridge/handlers/session_handlers.h"
#include "app/module/utils/webview/bridge/handlers/trade_handlers.h"
#include "app/module/utils/webview/bridge/webview_handler.h"

namespace qorvi::webview {

void registerAppBridgeHandlers() {
  // Once per engine: an engine that starts its window again keeps its table.
  if (JsHandlers::isApplied() || JsHandlers::isRegistered(QStringLiteral("userSession"))) return;
  registerPermissionHandlers();
  registerSessionHandlers();
  registerNavigationHandlers();
  registerDisplayHandlers();
  registerLinkHandlers();
  registerTradeHandlers();
}

}  // namespace qorvi::webview
