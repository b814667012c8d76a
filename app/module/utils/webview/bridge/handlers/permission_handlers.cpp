#include "app/module/utils/webview/bridge/handlers/permission_handlers.h"

#include "app/module/utils/webview/bridge/handlers/device_permissions.h"
#include "app/module/utils/webview/bridge/webview_handler.h"
#include "app/providers/l10n/l10n.h"
#include "app/widgets/dialog/dialog_util.h"
#include "app_core/log/qorv_log.h"
#include "async/spawn.h"

#include <QUrl>

namespace qorvi::webview {

namespace {

using Ctrl = std::shared_ptr<CefWebViewController>;

Json failed() {
  app_core::QORVLog::debug(QStringLiteral("参数解析错误"));
  return bridgeStatusReply(0, l10n::L10n().tradeTab_apply_permission_failed());
}

// A granted camera lets the calling page's own camera request through; only
// an https page gets it (pages reach this command only from the white list).
void allowPageCamera(const Ctrl& controller) {
  if (!controller || !controller->initialUrl()) return;
  if (QUrl(*controller->initialUrl()).scheme() != QLatin1String("https")) return;
  sendWebViewChannelMessage(QStringLiteral("allowCamera"), Json::array({controller->textureId()}));
}

}  // namespace

void registerPermissionHandlers() {
  JsHandlers::registerHandler(QStringLiteral("request_permission"),
                              [](QWidget* context, Ctrl controller, Json params) -> QCoro::Task<Json> {
    if (!params.is_array() || params.empty()) {
      co_return bridgeStatusReply(0, l10n::L10n().tradeTab_parse_params_error());
    }
    const Json& first = params.at(0);
    const QString name = first.is_string() ? json::qstr(first) : QString();
    const l10n::L10n texts;
    QString label;
    bool granted = false;
    if (name == QLatin1String("camera")) {
      label = texts.tradeTab_take_photo();
      granted = DevicePermissions::requestCamera();
      if (granted) allowPageCamera(controller);
    } else if (name == QLatin1String("photos")) {
      label = texts.tradeTab_visit_file_albums();
      granted = DevicePermissions::requestPhotos();
    } else {
      co_return failed();
    }
    if (granted) {
      co_return bridgeStatusReply(1, texts.tradeTab_apply_permission_success(label),
                                  Json{{"permissionName", name.toStdString()}, {"permissionStatus", true}});
    }
    // Not waited for: the page learns only that it was refused.
    QWidget* parent = context != nullptr ? context : webViewRootContext().data();
    if (parent != nullptr) {
      async::spawn(ui::DialogUtil::showConfirmDialog(parent, texts.tradeTab_tips_allow_in_system_setting() + label,
                                                   [] { DevicePermissions::openAppSettings(); }));
    }
    co_return failed();
  });
}

}  // namespace qorvi::webview
