#include "app/module/_main/config/routes.h"

#include "app/module/utils/webview/desktop_webview_page.h"

namespace qorvi::module::main2 {

namespace {

controller::PageOptions page(QString description, controller::ArgumentKind arguments) {
  controller::PageOptions options;
  options.description = std::move(description);
  options.arguments = arguments;
  return options;
}

}  // namespace

RouterList::RouterList() {
  webView = define(
      QStringLiteral("/web_view"),
      [](QWidget* parent, const controller::RouteArguments& arguments) {
        const QString title = arguments.getOr<QString>(QStringLiteral("webTitle"), QString());
        const QString url = arguments.get<QString>(QStringLiteral("webUrl"));
        return new webview::DesktopWebviewPage(title, url, parent);
      },
      page(QStringLiteral("H5"), controller::ArgumentKind::map));
}

}  // namespace qorvi::module::main2
