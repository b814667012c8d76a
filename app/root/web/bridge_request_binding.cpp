#include "app/root/web/bridge_request_binding.h"

#include "app/module/utils/webview/bridge/download_commands.h"
#include "app/module/utils/webview/bridge/file_save.h"
#include "app/module/utils/webview/bridge/open_token.h"
#include "app/module/utils/webview/bridge/web_request.h"
#include "app/module/utils/webview/bridge/webview_handler.h"
#include "app/module/utils/user_account/crpq.h"
#include "async/spawn.h"
#include "webview/cef_web_view_controller.h"

namespace qorvi {

void bindBridgeRequestCommands() {
  using webview::JsHandlers;
  const std::pair<const char*, webview::JavaScriptHandler> commands[] = {
      {"request", webview::webRequest},
      {"exportFileFromServer", webview::exportFileFromServer},
      {"downloadFileFromServer", webview::downloadFileFromServer},
      {"open_token", webview::openToken},
      {"check_openToken", webview::checkOpenToken},
      {"file_save", webview::fileSave},
      // The risk questionnaire's window; answers at once, the window opens on its own.
      {"redirect2Crpq",
       [](QWidget* context, std::shared_ptr<webview::CefWebViewController>, Json) -> QCoro::Task<Json> {
         async::spawn(module::CrpqWindow::show(context));
         co_return Json{{"status", 1}};
       }},
  };
  for (const auto& [name, handler] : commands) {
    const QString command = QString::fromUtf8(name);
    if (!JsHandlers::isRegistered(command)) JsHandlers::registerHandler(command, handler);
  }
}

}  // namespace qorvi
