#include "app/module/utils/search/search_bridge_handlers.h"

#include "app/module/utils/search/global_search_manager.h"
#include "app/module/utils/webview/bridge/webview_handler.h"

namespace qorvi::module::search {

void registerSearchBridgeHandlers() {
  webview::JsHandlers::registerHandler(
      QStringLiteral("focus_transform"),
      [](QWidget*, std::shared_ptr<webview::CefWebViewController>, Json params) -> QCoro::Task<Json> {
        const bool taken = params.is_array() && !params.empty() && params[0].is_string() && params[0] == "GET";
        GlobalSearchManager::instance().setWebInput(taken);
        co_return Json{{"status", 1}, {"message", "Success"}};
      });
}

}  // namespace qorvi::module::search
