#include "app/module/_main/config/routes.h"

#include "app/module/utils/webview/desktop_webview_page.h"

namespace qorvi::module::main2 {

RouterList::RouterList() {
  webView = define(QStringLiteral("/web_view"), [](QWidget* parent, const controller::RouteArguments& arguments) {
    const QString title = arguments.getOrNull<QString>(QStringLiteral("webTitle")).value_or(QString());
    const QString url = arguments.getOrNull<QString>(QStringLiteral("webUrl")).value_or(QString());
    return new webview::DesktopWebviewPage(title, url, parent);
  });
}

}  // namespace qorvi::module::main2
