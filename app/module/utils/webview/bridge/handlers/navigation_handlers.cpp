#include "app/module/utils/webview/bridge/handlers/navigation_handlers.h"

#include "app/core/controller/app_controller.h"
#include "app/core/controller/navigation_error.h"
#include "app/module/utils/webview/bridge/webview_handler.h"
#include "app/module/utils/webview/desktop_web_view_window.h"
#include "async/spawn.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QUrl>

namespace qorvi::webview {

namespace {

using Ctrl = std::shared_ptr<CefWebViewController>;

inline constexpr QSizeF kPageWindowSize{420, 820};

bool given(const Json& params, std::size_t index) {
  return params.is_array() && index < params.size() && !params.at(index).is_null();
}

}  // namespace

QVariantMap jsonToVariantMap(const Json& map) {
  if (!map.is_object()) return {};
  return QJsonDocument::fromJson(QByteArray::fromStdString(json::dump(map))).object().toVariantMap();
}

bool isWebWindowAddress(const QString& url) {
  const QUrl parsed(url, QUrl::StrictMode);
  const QString scheme = parsed.scheme().toLower();
  return parsed.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https")) &&
         !parsed.host().isEmpty();
}

void registerNavigationHandlers() {
  JsHandlers::registerHandler(QStringLiteral("popToRoot"),
                              [](QWidget*, Ctrl, Json) -> QCoro::Task<Json> { co_return Json(); });
  JsHandlers::registerHandler(QStringLiteral("close_web_view"),
                              [](QWidget*, Ctrl, Json) -> QCoro::Task<Json> { co_return Json(); });

  // The route is text from a page: a page meant for developers counts as
  // missing, as for links. The page is pushed, not awaited (it answers when
  // it is popped).
  JsHandlers::registerHandler(QStringLiteral("push"), [](QWidget*, Ctrl, Json params) -> QCoro::Task<Json> {
    if (!params.is_array() || params.size() != 1) co_return Json();
    const Json& map = bridgeObjectParam(params, 0);
    const auto route = map.find("route");
    const QString path = route != map.end() && route->is_string() ? json::qstr(*route) : QString();
    controller::AppController* app = controller::AppController::instance();
    if (app == nullptr) throw controller::NavigationError::notReady();
    std::shared_ptr<controller::Target> target = app->findFromData(path);
    if (!target) throw controller::NavigationError::pageNotFound(path);
    async::spawn(app->push(std::move(target), navigator::RouteArguments(jsonToVariantMap(map))));
    co_return Json();
  });

  JsHandlers::registerHandler(QStringLiteral("open_webview"), [](QWidget*, Ctrl, Json params) -> QCoro::Task<Json> {
    const QString url = bridgeStringParam(params, 0);
    const QString tag = bridgeStringParam(params, params.is_array() ? params.size() - 1 : 0);
    if (!isWebWindowAddress(url)) co_return bridgeStatusReply(0, QStringLiteral("无法加载链接：") + url);
    DesktopWebViewWindow::Options options;
    options.title = tag;
    auto window = DesktopWebViewWindow::create(kPageWindowSize, url, tag, std::move(options));
    QCoro::Task<void> opening = window->open();
    co_await std::move(opening);
    co_return bridgeStatusReply(1, QStringLiteral("Success"));
  });

  JsHandlers::registerHandler(QStringLiteral("open_independent_webview"),
                              [](QWidget*, Ctrl, Json params) -> QCoro::Task<Json> {
                                const QString url = given(params, 0) ? bridgeStringParam(params, 0) : QString();
                                if (!isWebWindowAddress(url)) co_return Json{{"status", 0}};
                                async::spawn(IndependentWebViewWindow::show(url));
                                co_return Json{{"status", 1}};
                              });

  JsHandlers::registerHandler(QStringLiteral("closeWebviewByTag"), [](QWidget*, Ctrl, Json params) -> QCoro::Task<Json> {
    if (!given(params, 0)) co_return Json{{"status", 0}};
    async::spawn(closeWebViewWindowByTag(bridgeStringParam(params, 0)));
    co_return Json{{"status", 1}};
  });
}

}  // namespace qorvi::webview
