// The 16 script handlers of the in-app web page, in registration order. They
// bypass the bridge's call frame; the ones the page shares with the bridge
// command table run that table's registered command (a page gets
// "Not Implemented" while none is registered), the others are the page's own.
#pragma once

#include "app/module/utils/webview/in_app/in_app_web_view.h"

#include <QList>
#include <QPair>
#include <QVariant>
#include <functional>

namespace qorvi::webview {

class WebViewPage;

// Where the page's own handlers navigate; the defaults use the engine's
// controller and AppUtils. Tests replace them.
struct WebViewPageNavigation {
  std::function<QCoro::Task<QVariant>(QString path, QVariantMap arguments)> push;
  std::function<void()> popToRoot;
  // Pops the current route; false when there was none to pop.
  std::function<bool()> pop;
  std::function<QCoro::Task<void>(QWidget* context, QString assetId)> openAssetDetail;
};
void setWebViewPageNavigation(WebViewPageNavigation navigation);
void resetWebViewPageNavigation();

[[nodiscard]] QList<QPair<QString, InAppJavaScriptHandler>> webViewPageHandlers(WebViewPage* page);

namespace in_app_page {

// A command of the bridge table run for this page (no calling browser).
QCoro::Task<Json> sharedCommand(QString name, QWidget* context, Json arguments);

QCoro::Task<Json> popToRoot(Json arguments);
QCoro::Task<Json> login(Json arguments);
QCoro::Task<Json> openWebview(Json arguments);
QCoro::Task<Json> closeWebView(Json arguments);
QCoro::Task<Json> previewExcel(Json arguments);
QCoro::Task<Json> previewPdf(Json arguments);
QCoro::Task<Json> stockDetail(QWidget* context, Json arguments);

}  // namespace in_app_page

}  // namespace qorvi::webview
