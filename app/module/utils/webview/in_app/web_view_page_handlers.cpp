#include "app/module/utils/webview/in_app/web_view_page_handlers.h"

#include "app/core/controller/app_controller.h"
#include "app/core/controller/navigation_error.h"
#include "app/core/utils/app_utils.h"
#include "app/module/utils/webview/bridge/webview_handler.h"
#include "app/module/utils/webview/in_app/web_view_page.h"
#include "app/providers/l10n/l10n.h"
#include "app/providers/l10n/l10n_provider.h"
#include "app/widgets/loading/qorv_loading.h"
#include "app_core/log/qorv_log.h"
#include "async/spawn.h"
#include "webview/bridge_answer.h"

#include <QPointer>
#include <QUrl>

namespace qorvi::webview {

namespace {

WebViewPageNavigation defaultNavigation() {
  WebViewPageNavigation n;
  n.push = [](QString path, QVariantMap arguments) -> QCoro::Task<QVariant> {
    controller::AppController* app = controller::AppController::instance();
    if (app == nullptr) throw controller::NavigationError::notReady();
    co_return co_await app->push(std::move(path), controller::RouteArguments(std::move(arguments)));
  };
  n.popToRoot = [] {
    if (controller::AppController* app = controller::AppController::instance()) app->pop2Root();
  };
  n.pop = [] {
    controller::AppController* app = controller::AppController::instance();
    return app != nullptr && app->pop();
  };
  n.openAssetDetail = [](QWidget* context, QString assetId) {
    return AppUtils::interceptForAssetDetailPage(context, std::move(assetId));
  };
  return n;
}

WebViewPageNavigation& navigation() {
  static WebViewPageNavigation n = defaultNavigation();
  return n;
}

l10n::L10n texts() { return l10n::L10nHelper::l10n(); }

void logParseError() { app_core::QORVLog::debug(QStringLiteral("参数解析错误")); }

bool isWebAddress(const QString& text) {
  const QUrl url(text, QUrl::StrictMode);
  const QString scheme = url.scheme().toLower();
  return url.isValid() && (scheme == QStringLiteral("http") || scheme == QStringLiteral("https")) &&
         !url.host().isEmpty();
}

// The PDF viewer on [name, ..., url]; `nameKey`/`urlKey` name them in the answer.
QCoro::Task<Json> preview(Json arguments, const char* nameKey, const char* urlKey) {
  if (!arguments.is_array() || arguments.empty()) co_return bridgeStatusReply(0, texts().tradeTab_preview_failed());
  if (!arguments.front().is_string() || !arguments.back().is_string()) {
    co_return bridgeStatusReply(0, texts().tradeTab_parse_params_error());
  }
  const QString name = QString::fromStdString(arguments.front().get<std::string>());
  const QString url = QString::fromStdString(arguments.back().get<std::string>());
  async::spawn(navigation().push(QStringLiteral("main2/pdfViewer"),
                                 QVariantMap{{QStringLiteral("url"), url}, {QStringLiteral("title"), name}}));
  Json data = Json::object();
  data[nameKey] = name.toStdString();
  data[urlKey] = url.toStdString();
  co_return bridgeStatusReply(1, texts().tradeTab_preview_success(), data);
}

InAppJavaScriptHandler shared(const QString& name, const QPointer<WebViewPage>& page) {
  return [name, page](Json arguments) { return in_app_page::sharedCommand(name, page.data(), std::move(arguments)); };
}

}  // namespace

void setWebViewPageNavigation(WebViewPageNavigation n) {
  const WebViewPageNavigation fallback = defaultNavigation();
  if (!n.push) n.push = fallback.push;
  if (!n.popToRoot) n.popToRoot = fallback.popToRoot;
  if (!n.pop) n.pop = fallback.pop;
  if (!n.openAssetDetail) n.openAssetDetail = fallback.openAssetDetail;
  navigation() = std::move(n);
}

void resetWebViewPageNavigation() { navigation() = defaultNavigation(); }

QList<QPair<QString, InAppJavaScriptHandler>> webViewPageHandlers(WebViewPage* page) {
  const QPointer<WebViewPage> self(page);
  return {
      {QStringLiteral("request_permission"), shared(QStringLiteral("request_permission"), self)},
      {QStringLiteral("userSession"), shared(QStringLiteral("userSession"), self)},
      {QStringLiteral("popToRoot"), &in_app_page::popToRoot},
      {QStringLiteral("push"), shared(QStringLiteral("push"), self)},
      {QStringLiteral("login"), &in_app_page::login},
      {QStringLiteral("log"), shared(QStringLiteral("log"), self)},
      {QStringLiteral("toast_message"), shared(QStringLiteral("toast_message"), self)},
      {QStringLiteral("open_webview"), &in_app_page::openWebview},
      {QStringLiteral("theme_mode"), shared(QStringLiteral("theme_mode"), self)},
      {QStringLiteral("lang_mode"), shared(QStringLiteral("lang_mode"), self)},
      {QStringLiteral("close_web_view"), &in_app_page::closeWebView},
      {QStringLiteral("preview_excel"), &in_app_page::previewExcel},
      {QStringLiteral("preview_pdf"), &in_app_page::previewPdf},
      {QStringLiteral("is_favorite"), shared(QStringLiteral("is_favorite"), self)},
      // Only the asset id goes on: without a pointer position the group
      // chooser opens at its default place.
      {QStringLiteral("toggle_favorite"),
       [self](Json arguments) {
         Json first = Json::array();
         if (arguments.is_array() && !arguments.empty()) first.push_back(arguments.front());
         return in_app_page::sharedCommand(QStringLiteral("toggle_favorite"), self.data(), std::move(first));
       }},
      {QStringLiteral("stock_detail"),
       [self](Json arguments) { return in_app_page::stockDetail(self.data(), std::move(arguments)); }},
  };
}

namespace in_app_page {

QCoro::Task<Json> sharedCommand(QString name, QWidget* context, Json arguments) {
  const JavaScriptHandler handler = JsHandlers::find(name);
  if (!handler) co_return bridgeRefusal(QString::fromLatin1(kNotImplemented));
  co_return co_await handler(context, nullptr, std::move(arguments));
}

QCoro::Task<Json> popToRoot(Json) {
  navigation().popToRoot();
  co_return Json();
}

QCoro::Task<Json> login(Json) {
  const bool signedIn = co_await WebViewPage::login();
  co_return bridgeStatusReply(signedIn ? 1 : 0, QStringLiteral("登录成功"));
}

QCoro::Task<Json> openWebview(Json arguments) {
  if (!arguments.is_array() || arguments.empty() || !arguments.front().is_string() || !arguments.back().is_string()) {
    logParseError();
    co_return bridgeStatusReply(0, texts().tradeTab_parse_params_error());
  }
  const QString url = QString::fromStdString(arguments.front().get<std::string>());
  // Only web pages open in the web page route.
  if (!isWebAddress(url)) co_return bridgeStatusReply(0, texts().tradeTab_parse_params_error());
  QVariantMap routeArguments{
      {QStringLiteral("webTitle"), QString::fromStdString(arguments.back().get<std::string>())},
      {QStringLiteral("webUrl"), url},
      {QStringLiteral("showShare"), false},
      {QStringLiteral("showExtent"), false},
      {QStringLiteral("usePageTitle"), true},
  };
  async::spawn(navigation().push(QStringLiteral("main2/web_view"), std::move(routeArguments)));
  co_return bridgeStatusReply(1, QStringLiteral("Success"));
}

QCoro::Task<Json> closeWebView(Json) {
  try {
    navigation().pop();
  } catch (const std::exception&) {
    logParseError();
  }
  co_return bridgeStatusReply(1, texts().tradeTab_pop_success());
}

QCoro::Task<Json> previewExcel(Json arguments) {
  return preview(std::move(arguments), "excelName", "excelUrl");
}

QCoro::Task<Json> previewPdf(Json arguments) { return preview(std::move(arguments), "pdfName", "pdfUrl"); }

QCoro::Task<Json> stockDetail(QWidget* context, Json arguments) {
  if (!arguments.is_array() || arguments.empty()) co_return bridgeStatusReply(0, texts().tradeTab_unknown_error());
  const auto readable = [&arguments](std::size_t i, bool (Json::*kind)() const) {
    return i < arguments.size() && (arguments.at(i).is_null() || (arguments.at(i).*kind)());
  };
  if (!readable(0, &Json::is_string) || !readable(1, &Json::is_string) ||
      !readable(2, &Json::is_number_integer)) {
    logParseError();
    co_return bridgeStatusReply(0, texts().tradeTab_parse_params_error());
  }
  const QString assetId =
      arguments.at(0).is_null() ? QString() : QString::fromStdString(arguments.at(0).get<std::string>());
  const QString name =
      arguments.at(1).is_null() ? QString() : QString::fromStdString(arguments.at(1).get<std::string>());
  const qint64 status = arguments.at(2).is_null() ? 0 : arguments.at(2).get<qint64>();
  if (assetId.isEmpty()) {
    ui::QORVLoading::showInfo(texts().tradeTab_open_detail_fail());
    co_return bridgeStatusReply(0, texts().tradeTab_open_detail_fail());
  }
  // IPO states 1 (offering) and 2 (pending) have the IPO detail page.
  if (status == 1 || status == 2) {
    async::spawn(navigation().push(QStringLiteral("ipo/ipo_detail"),
                                   QVariantMap{{QStringLiteral("assetId"), assetId}, {QStringLiteral("name"), name}}));
  } else {
    async::spawn(navigation().openAssetDetail(context, assetId));
  }
  co_return bridgeStatusReply(1, texts().tradeTab_view_detail_success(assetId));
}

}  // namespace in_app_page

}  // namespace qorvi::webview
