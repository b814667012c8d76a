#include "app/module/utils/webview/web_view_message_sender.h"

#include "app/module/utils/webview/life_cycle/web_script_util.h"
#include "app_core/log/qorv_log.h"
#include "async/spawn.h"
#include "webview/cef_web_view_controller.h"

namespace qorvi::webview {

QString WebViewMessageSender::script(const Entries& entries) {
  QString body;
  for (const auto& [key, value] : entries) {
    body += QStringLiteral("          %1: %2,\n").arg(WebScriptUtil::literal(key), WebScriptUtil::literal(value.value_or(QString())));
  }
  const QString event = QStringLiteral(
                            "        var event = new CustomEvent(\"onAppWebViewPostMessage\", {\n"
                            "          detail: {\n%1          }\n"
                            "        });\n"
                            "        window.dispatchEvent(event);")
                            .arg(body);
  return WebScriptUtil::createAsyncJavaScript(event, QStringLiteral("onAppWebViewPostMessage"));
}

void WebViewMessageSender::postMessage(const Entries& entries) const {
  std::shared_ptr<CefWebViewController> controller = _controller.lock();
  if (!controller) return;
  async::spawn([controller, code = script(entries)]() -> QCoro::Task<void> {
    try {
      QCoro::Task<void> running = controller->executeJavaScript(code);
      co_await std::move(running);
    } catch (const std::exception& e) {
      app_core::QORVLog::debug(QStringLiteral("page message not sent: ") + QString::fromUtf8(e.what()));
    }
  });
}

}  // namespace qorvi::webview
