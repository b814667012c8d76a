#include "app/root/web/web_view_binding.h"

#include "app/config/deployment_settings.h"
#include "app/config/settings.h"
#include "app/core/controller/web_window_host.h"
#include "app/core/utils/app_utils.h"
#include "app/core/utils/download_client.h"
#include "app/core/window/sub_window_entry.h"
#include "app/core/window/window_manager.h"
#include "app/root/web/html_window_binding.h"
#include "app/module/utils/webview/bridge/handlers/bridge_handlers.h"
#include "app/module/utils/webview/desktop_web_view_window.h"
#include "app/providers/l10n/l10n.h"
#include "app/providers/l10n/l10n_provider.h"
#include "app/providers/user_manager.h"
#include "app/module/utils/tables/bridge/current_stock_bridge_handlers.h"
#include "app/module/utils/tables/bridge/trade_order_bridge_handlers.h"
#include "app/module/utils/search/search_bridge_handlers.h"
#include "app/module/utils/watchlist/bridge/watchlist_bridge_handlers.h"
#include "app/module/utils/watchlist/manager/watchlist_manager.h"
#include "app/module/utils/webview/life_cycle_4_controller.h"
#include "app_core/log/qorv_log.h"
#include "json/json.h"
#include "webview/cef_web_view_controller.h"
#include "webview/web_view_domain_white_list_manager.h"

#include <QFileInfo>
#include <QSslCertificate>

namespace qorvi {

namespace {

using DS = config::DeploymentSettings;

// A message to the browser plug-in; an engine without one (a test) only logs.
void sendToPlugin(const QString& method, Json arguments) {
  try {
    webview::sendWebViewChannelMessage(method, std::move(arguments));
  } catch (const std::exception& e) {
    app_core::QORVLog::warning(method + QStringLiteral(" not sent: ") + QString::fromUtf8(e.what()));
  }
}

void addWhiteDomains(bool mainWindow) {
  for (const QString& domain : webViewWhiteDomains(DS::shared(), mainWindow, config::Settings::isProd())) {
    webview::WebViewDomainWhiteListManager::addWhiteDomain(domain);
  }
}

// Opens a DesktopWebViewWindow per request.
class DesktopWebWindowHost final : public controller::WebWindowHost {
public:
  QCoro::Task<void> open(controller::WebWindowRequest request) override {
    webview::DesktopWebViewWindow::Options options;
    options.canChangeTitle = request.canChangeTitle;
    options.canMaximize = request.canMaximize;
    options.canResize = request.canResize;
    if (!request.title.isEmpty()) options.title = request.title;
    std::shared_ptr<webview::DesktopWebViewWindow> window = webview::DesktopWebViewWindow::create(
        QSizeF(request.size), std::move(request.url), std::move(request.tag), std::move(options));
    QCoro::Task<void> opening = window->open();
    co_await std::move(opening);
  }
};

// The deployment's extra CAs go to the plug-in before the first browser.
void sendTrustedCertificates() {
  Json pems = Json::array();
  for (const QSslCertificate& ca : DS::shared().trustedCaCertificates()) {
    pems.push_back(QString::fromLatin1(ca.toPem()).toStdString());
  }
  sendToPlugin(QStringLiteral("setTrustedCertificates"), std::move(pems));
}

// The texts of a page's error view, in the terminal's language, again on
// every change of it.
void sendLoadErrorTexts() {
  const auto send = [] {
    const l10n::L10n texts = l10n::L10nHelper::l10n();
    sendToPlugin(QStringLiteral("setLoadErrorTexts"),
                 Json{{"title", texts.tradeTab_cannot_load_link().toStdString()},
                      {"codeLabel", texts.webView_errorCode().toStdString()},
                      {"hint", texts.network_exception_try_later().toStdString()}});
  };
  send();
  auto& provider = l10n::L10nProvider::shared();
  QObject::connect(&provider, &state::ChangeNotifier::changed, &provider, send);
}

// A white-listed page's own download goes where the user chooses in the
// save panel, under the page's name reduced to its base name.
void askWhereDownloadsGo() {
  webview::setDownloadSaveAsker([](QString name, QUrl) -> QCoro::Task<std::optional<QString>> {
    const QString suffix = core::DownloadClient::safeSuffix(QFileInfo(name).suffix());
    QCoro::Task<std::optional<QString>> asking = AppUtils::savePath(std::move(name), suffix);
    co_return co_await std::move(asking);
  });
}

// Signing out drops everything the pages kept: cookies, local and session
// storage, IndexedDB, caches.
void clearBrowsingDataOnSignOut() {
  auto& users = providers::UserManager::shared();
  auto signedIn = std::make_shared<bool>(users.isLogin());
  QObject::connect(&users, &state::ChangeNotifier::changed, &users, [signedIn] {
    const bool now = providers::UserManager::shared().isLogin();
    if (*signedIn && !now) sendToPlugin(QStringLiteral("clearBrowsingData"), Json::object());
    *signedIn = now;
  });
}

}  // namespace

QStringList webViewWhiteDomains(const DS& settings, bool mainWindow, bool production) {
  const QString app = settings.sharedHost(DS::SharedHost::appDomain);
  const QString group = settings.sharedHost(DS::SharedHost::groupDomain);
  QStringList domains{app, group};
  if (mainWindow) domains << group + QStringLiteral(".hk");
  if (!production) domains << QStringLiteral("localhost");
  domains.removeAll(QString());
  domains.removeAll(QStringLiteral(".hk"));
  return domains;
}

void bindMainWindowWebViews() {
  webview::registerAppBridgeHandlers();
  module::watchlist::registerWatchlistBridgeHandlers();
  module::registerCurrentStockBridgeHandlers();
  module::registerTradeOrderBridgeHandlers();
  module::search::registerSearchBridgeHandlers();
  // Pages hear "FAVOR_STATUS_CHANGE" when the watchlist changes.
  webview::LifeCycle4Controller::setWatchListNotifier(&module::watchlist::WatchlistManager::shared());
  addWhiteDomains(true);
  sendTrustedCertificates();
  sendLoadErrorTexts();
  controller::WebWindowHost::install(std::make_shared<DesktopWebWindowHost>());
  module::HtmlWindowHost::install(std::make_shared<DesktopHtmlWindowHost>());
  window::WindowManager::instance().setWebWindowsCloser([]() -> QCoro::Task<void> {
    QCoro::Task<void> closing = webview::closeAllWebViewWindows();
    co_await std::move(closing);
  });
  askWhereDownloadsGo();
  clearBrowsingDataOnSignOut();
}

void registerSubWindowWebViews() {
  webview::registerAppBridgeHandlers();
  module::watchlist::registerWatchlistBridgeHandlers();
  module::registerCurrentStockBridgeHandlers();
  module::registerTradeOrderBridgeHandlers();
  module::search::registerSearchBridgeHandlers();
  window::SubWindowStartup::addStep([]() -> QCoro::Task<void> {
    addWhiteDomains(false);
    sendTrustedCertificates();
    sendLoadErrorTexts();
    askWhereDownloadsGo();
    webview::LifeCycle4Controller::setWatchListNotifier(&module::watchlist::WatchlistManager::shared());
    controller::WebWindowHost::install(std::make_shared<DesktopWebWindowHost>());
    module::HtmlWindowHost::install(std::make_shared<DesktopHtmlWindowHost>());
    co_return;
  });
  // Innermost wrapper: the window's root screen, stored on every build.
  window::SubWindowStartup::addPageWrapper([](QWidget* content, QWidget*) -> QWidget* {
    webview::webViewRootContext() = content;
    return content;
  });
}

}  // namespace qorvi
