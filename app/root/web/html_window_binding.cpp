#include "app/root/web/html_window_binding.h"

#include "app_core/log/qorv_log.h"
#include "async/spawn.h"
#include "webview/cef_web_view_controller.h"

namespace qorvi {

namespace {

void openOutside(QUrl url) {
  if (!DesktopHtmlWindowHost::isOpenableLink(url)) {
    app_core::QORVLog::warning(QStringLiteral("HTML window: link not opened: ") + url.scheme());
    return;
  }
  async::spawn(module::Policy::_launchURL(url.toString(QUrl::FullyEncoded), webview::webViewRootContext()));
}

}  // namespace

DesktopHtmlWindowHost::DesktopHtmlWindowHost(LinkOpener openLink)
    : _openLink(openLink ? std::move(openLink) : LinkOpener(&openOutside)) {}

bool DesktopHtmlWindowHost::isOpenableLink(const QUrl& url) {
  return url.isValid() && (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https")) &&
         !url.host().isEmpty() && url.userInfo().isEmpty();
}

std::shared_ptr<webview::CefWebViewController> DesktopHtmlWindowHost::window(const QString& title) const {
  const auto it = _windows->find(title);
  return it == _windows->end() ? nullptr : it->second;
}

void DesktopHtmlWindowHost::open(module::HtmlWindowRequest request) {
  if (const auto shown = window(request.title); shown && !shown->isDisposed()) {
    // Still being made: it shows by itself.
    if (shown->value()) async::spawn(shown->showWindow());
    return;
  }
  webview::CefWebViewOptions options;
  // The text comes from a server: no scripts, no bridge, no leaving it.
  options.stayOnInjectedDocument = true;
  options.scriptsOff = true;
  options.onLinkClicked = [openLink = _openLink](const QString& url) { openLink(QUrl(url, QUrl::StrictMode)); };
  const std::weak_ptr<Windows> windows = _windows;
  const QString title = request.title;
  options.onDispose = [windows, title] {
    if (const auto list = windows.lock()) list->erase(title);
  };
  auto controller = webview::CefWebViewController::inject(std::move(request.html), std::move(options));
  (*_windows)[title] = controller;

  webview::CefWindowOptions window;
  window.size = QSizeF(request.size);
  window.title = title;
  window.windowTag = QStringLiteral("html:") + title;
  // A page without a title of its own would show its internal address.
  window.canChangeTitle = false;
  async::spawn([controller, window = std::move(window), windows, title]() -> QCoro::Task<> {
    QString failure;
    try {
      co_await controller->createWindow(window);
    } catch (const std::exception& e) {
      failure = QString::fromUtf8(e.what());
    } catch (...) {
      failure = QStringLiteral("no browser engine");
    }
    if (!failure.isEmpty()) {
      app_core::QORVLog::warning(QStringLiteral("HTML window not opened: ") + failure);
      if (const auto list = windows.lock(); list && list->count(title) && (*list)[title] == controller) {
        list->erase(title);
      }
    }
  });
}

}  // namespace qorvi
