#include "app/module/utils/function/service_web_window.h"

#include "app/module/utils/webview/desktop_web_view_window.h"

#include <QUrl>

namespace qorvi::module::function {

QCoro::Task<void> openServiceWindow(ServiceWindowSpec spec) {
  webview::DesktopWebViewWindow::Options options;
  options.canResize = false;
  options.canChangeTitle = spec.canChangeTitle;
  options.title = std::move(spec.title);
  options.onClose = std::move(spec.onClose);
  auto window = webview::DesktopWebViewWindow::create(spec.size, std::move(spec.url), std::move(spec.tag),
                                                      std::move(options));
  QCoro::Task<void> opening = window->open();
  co_await std::move(opening);
}

QString queryValue(const QString& value) { return QString::fromLatin1(QUrl::toPercentEncoding(value)); }

}  // namespace qorvi::module::function
