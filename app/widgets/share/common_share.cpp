#include "app/widgets/share/common_share.h"

#include "app/core/controller/app_controller.h"
#include "app/providers/l10n/l10n.h"
#include "app/widgets/loading/qorv_loading.h"
#include "app/widgets/share/common_share_dialog.h"
#include "app/widgets/sheet/sheet_routes.h"
#include "app_core/log/qorv_log.h"
#include "navigator/navigator.h"
#include "navigator/route.h"

#include <QFile>

namespace qorvi::ui {

namespace {

const QString kThumbnail = QStringLiteral(":/assets/icons/share_icon.png");
const QString kSystemChannel = QStringLiteral("system");

void popApp() {
  if (controller::AppController* app = controller::AppController::instance()) app->pop();
}

navigator::Navigator* appNavigator(QWidget* context) {
  if (controller::AppController* app = controller::AppController::instance()) {
    if (navigator::Navigator* nav = app->navigatorKey().currentState()) return nav;
  }
  return context ? navigator::Navigator::of(context) : nullptr;
}

}  // namespace

QCoro::Task<void> CommonShare::shareUrl(QWidget* context, QString url, QString description, QString title) {
  navigator::Navigator* nav = appNavigator(context);
  if (nav == nullptr) {
    app_core::QORVLog::error(QStringLiteral("share dialog: no navigator to show it on"));
    co_return;
  }
  // The share itself runs once the dialog has closed.
  auto picked = std::make_shared<std::optional<QString>>();
  navigator::RoutePtr route = sheetRoute(QStringLiteral("common_share"), [picked](QWidget* parent) {
    return new CommonShareDialog({.onCancel = [](QWidget*) { popApp(); },
                                  .onShare =
                                      [picked](const QString& channelId) {
                                        *picked = channelId;
                                        popApp();
                                      }},
                                 parent);
  });
  QCoro::Task<QVariant> closed = nav->push(route);
  co_await std::move(closed);
  if (!picked->has_value()) co_return;
  QCoro::Task<void> sharing = shareTo(**picked, std::move(url), std::move(description), std::move(title));
  co_await std::move(sharing);
}

QCoro::Task<void> CommonShare::shareTo(QString channelId, QString url, QString description, QString title) {
  QByteArray thumbnail;
  if (QFile file(kThumbnail); file.open(QIODevice::ReadOnly)) thumbnail = file.readAll();
  QCoro::Task<share::ShareResult> sharing =
      share::Share::shareUrl(channelId, std::move(url), std::move(description), std::move(thumbnail), std::move(title));
  const share::ShareResult result = co_await std::move(sharing);
  if (!result.ok()) {
    shareErrorHandler(result.error());
    co_return;
  }
  // This build's system channel copied the address: say so.
  if (channelId == kSystemChannel) {
    QORVLoading::showToast(l10n::L10n::of(nullptr).mineTab_copy_success());
  }
}

void CommonShare::shareErrorHandler(const host::ChannelError& error) {
  if (error.code == share::kNotInstalledCode) {
    QORVLoading::showError(QStringLiteral("应用未安装！"));
    return;
  }
  app_core::QORVLog::error(QStringLiteral("share refused (%1): %2").arg(error.code, error.message));
}

}  // namespace qorvi::ui
