#include "app/root/quotes/permission_manager_binding.h"

#include "app/module/utils/webview/bridge/webview_handler.h"
#include "app/providers/permission/permission_manager.h"
#include "app/quote/service/quote_service.h"
#include "app/widgets/loading/qorv_loading.h"
#include "async/spawn.h"

namespace qorvi {

namespace {

const QString kQuotePermissionUpdate = QStringLiteral("quote_permission_update");

void registerBridgeCommand() {
  if (webview::JsHandlers::isRegistered(kQuotePermissionUpdate) || webview::JsHandlers::isApplied()) return;
  webview::JsHandlers::registerHandler(
      kQuotePermissionUpdate,
      [](QWidget*, std::shared_ptr<webview::CefWebViewController>, Json) -> QCoro::Task<Json> {
        // The page is answered at once; the levels follow when the server answers.
        async::spawn(providers::PermissionManager::shared().fetchPermission());
        co_return Json{{"status", 1}};
      });
}

}  // namespace

void bindPermissionHost() {
  providers::PermissionManager::setHooks({
      .syncQuoteRights =
          [](const providers::QuoteRights& rights) {
            quote::QuoteService::syncQuoteRightConf(quote::QuoteRightConfig({}, rights));
          },
      .showToast =
          [](const QString& text) {
            ui::QORVLoading::showToast(text, {.duration = providers::PermissionManager::kToastDuration,
                                              .toastPosition = ui::LoadingToastPosition::bottom});
          },
  });
  registerBridgeCommand();
}

}  // namespace qorvi
