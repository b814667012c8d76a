#include "app/module/utils/webview/bridge/handlers/link_handlers.h"

#include "app/module/utils/base/jump_to_target.h"
#include "app/module/utils/webview/bridge/webview_handler.h"
#include "async/spawn.h"

#include <QUrl>

namespace qorvi::webview {

namespace {

using Ctrl = std::shared_ptr<CefWebViewController>;

// The document's name (first) is not used; the address is the second item.
QCoro::Task<Json> preview(Json params) {
  const std::optional<QString> text =
      params.is_array() && params.size() > 1 && params.at(1).is_string() ? std::optional(json::qstr(params.at(1)))
                                                                         : std::nullopt;
  const QUrl url = text ? QUrl(*text, QUrl::StrictMode) : QUrl();
  if (!url.isValid() || url.scheme().isEmpty()) co_return Json{{"status", 0}};
  QCoro::Task<bool> asking = module::canLaunchUrl(url);
  if (!co_await std::move(asking)) co_return Json{{"status", 0}};
  async::spawn(module::launchUrl(url));
  co_return Json{{"status", 1}};
}

}  // namespace

void registerLinkHandlers() {
  JsHandlers::registerHandler(QStringLiteral("open_url"), [](QWidget*, Ctrl, Json params) -> QCoro::Task<Json> {
    const QString text = bridgeStringParam(params, 0);
    const QUrl url(text, QUrl::StrictMode);
    bool opened = false;
    if (url.isValid() && !url.scheme().isEmpty()) {
      QCoro::Task<bool> asking = module::canLaunchUrl(url);
      if (co_await std::move(asking)) {
        QCoro::Task<bool> launching = module::launchUrl(url);
        opened = co_await std::move(launching);
      }
    }
    co_return opened ? bridgeStatusReply(1, QStringLiteral("Success"))
                     : bridgeStatusReply(0, QStringLiteral("无法加载链接：") + text);
  });
  JsHandlers::registerHandler(QStringLiteral("preview_excel"),
                              [](QWidget*, Ctrl, Json params) -> QCoro::Task<Json> { return preview(std::move(params)); });
  JsHandlers::registerHandler(QStringLiteral("preview_pdf"),
                              [](QWidget*, Ctrl, Json params) -> QCoro::Task<Json> { return preview(std::move(params)); });
}

}  // namespace qorvi::webview
