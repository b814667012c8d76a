#include "app/module/ipo/config/routes.h"

#include "app/module/utils/webview/in_app/web_view_page.h"

namespace qorvi::module::ipo {

RouterList::RouterList() {
  controller::PageOptions banner;
  banner.description = QStringLiteral("新股banner");
  banner.arguments = controller::ArgumentKind::mapOrNone;
  ipoBanner = define(
      QStringLiteral("/ipoBanner"),
      [](QWidget* parent, const controller::RouteArguments& arguments) {
        webview::WebViewPageOptions options;
        options.title = arguments.get<QString>(QStringLiteral("webTitle"));
        options.url = arguments.get<QString>(QStringLiteral("webUrl"));
        return new webview::WebViewPage(std::move(options), parent);
      },
      std::move(banner));
}

}  // namespace qorvi::module::ipo
