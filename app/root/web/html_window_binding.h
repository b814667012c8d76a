// The web container's windows for HTML text (the user agreement): a fixed
// title and size, no script bridge, scripts off, the page pinned to its own
// document, and clicked links handed to the application's link rules. One
// window per title: opening it again raises the one shown.
#pragma once

#include "app/module/utils/base/policy.h"

#include <QString>
#include <QUrl>
#include <functional>
#include <map>
#include <memory>

namespace qorvi::webview {
class CefWebViewController;
}

namespace qorvi {

class DesktopHtmlWindowHost final : public module::HtmlWindowHost {
public:
  // Where a clicked link goes; the default sends web links to the system
  // browser (an error toast when it will not take them) and drops the rest.
  using LinkOpener = std::function<void(QUrl url)>;

  explicit DesktopHtmlWindowHost(LinkOpener openLink = {});

  void open(module::HtmlWindowRequest request) override;

  // The browser of the window with this title, while it is open or opening.
  [[nodiscard]] std::shared_ptr<webview::CefWebViewController> window(const QString& title) const;

  // Only http and https addresses with a host leave the application.
  [[nodiscard]] static bool isOpenableLink(const QUrl& url);

private:
  using Windows = std::map<QString, std::shared_ptr<webview::CefWebViewController>>;
  LinkOpener _openLink;
  std::shared_ptr<Windows> _windows = std::make_shared<Windows>();
};

}  // namespace qorvi
