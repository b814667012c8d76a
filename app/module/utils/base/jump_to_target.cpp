#include "app/module/utils/base/jump_to_target.h"

#include "app/core/controller/app_controller.h"
#include "app/core/controller/navigation_error.h"
#include "app/core/engine_host.h"
#include "plugin_host/method_channel.h"

namespace qorvi::module {

namespace {

controller::AppController& controllerOrFail() {
  controller::AppController* app = controller::AppController::instance();
  if (app == nullptr) {
    throw controller::NavigationError::notReady();
  }
  return *app;
}

}  // namespace

QCoro::Task<bool> launchUrl(QUrl url) {
  host::MethodChannel channel(core::EngineHost::instance().messenger(), QStringLiteral("url_launcher"));
  host::json arguments = host::json::object();
  arguments["url"] = url.toString(QUrl::FullyEncoded).toStdString();
  QCoro::Task<host::MethodReply> answer = channel.invoke(QStringLiteral("launch"), std::move(arguments));
  const host::MethodReply reply = co_await std::move(answer);
  co_return reply.isSuccess() && reply.value.is_boolean() && reply.value.get<bool>();
}

QCoro::Task<bool> canLaunchUrl(QUrl url) {
  host::MethodChannel channel(core::EngineHost::instance().messenger(), QStringLiteral("url_launcher"));
  host::json arguments = host::json::object();
  arguments["url"] = url.toString(QUrl::FullyEncoded).toStdString();
  QCoro::Task<host::MethodReply> answer = channel.invoke(QStringLiteral("canLaunch"), std::move(arguments));
  const host::MethodReply reply = co_await std::move(answer);
  co_return reply.isSuccess() && reply.value.is_boolean() && reply.value.get<bool>();
}

QCoro::Task<QVariant> jumpToTarget(QString kind, QString target, UrlOpener open) {
  if (kind == QLatin1String("0")) {
    // Configured targets come from a server: pages for developers stay out of reach.
    QCoro::Task<QVariant> pushed = controllerOrFail().pushFromData(target);
    co_return co_await std::move(pushed);
  }
  if (kind == QLatin1String("1")) {
    QCoro::Task<QVariant> linked = controllerOrFail().link(target);
    co_return co_await std::move(linked);
  }
  if (kind == QLatin1String("2")) {
    // Only web addresses leave the application.
    const QUrl url(target, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")) ||
        url.host().isEmpty()) {
      throw controller::NavigationError(controller::NavigationErrorKind::format,
                                        QStringLiteral("非法请求, scheme匹配失败！！！"));
    }
    QCoro::Task<bool> opened = open(url);
    co_return QVariant(co_await std::move(opened));
  }
  co_return QVariant();
}

QCoro::Task<QVariant> jumpToTargetContent(QString documentConfigId) {
  QVariantMap arguments{{QStringLiteral("documentConfigId"), documentConfigId}};
  QCoro::Task<QVariant> pushed =
      controllerOrFail().push(QStringLiteral("main2/doc_detail_webview"), controller::RouteArguments(std::move(arguments)));
  co_return co_await std::move(pushed);
}

}  // namespace qorvi::module
