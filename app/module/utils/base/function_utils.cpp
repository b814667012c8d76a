#include "app/module/utils/base/function_utils.h"

#include "app/core/utils/app_utils.h"
#include "app/core/utils/download_client.h"
#include "app/widgets/loading/qorv_loading.h"
#include "app/widgets/utils/trade_account_util.h"
#include "app_core/log/qorv_log.h"

#include <QUrl>
#include <exception>

namespace qorvi::module {

using app_core::QORVLog;

QString FunctionUtils::inviteUserUrl() { return ui::TradeAccountUtil::customerPortalUrl(u"/cis/#/?_k=k83f4i"); }

QCoro::Task<void> FunctionUtils::launchUrlStr() {
  QCoro::Task<void> launched = ui::TradeAccountUtil::launch(inviteUserUrl());
  co_await std::move(launched);
}

QCoro::Task<void> FunctionUtils::exportFileFromServer(QString url, QString fileName, QString fileSuffix,
                                                      Json parameters,
                                                      std::optional<app_core::request::Headers> headers) {
  bool loading = false;
  try {
    const QString name = core::DownloadClient::safeFileName(fileName);
    const QString suffix = core::DownloadClient::safeSuffix(fileSuffix);
    if (name.isEmpty() || suffix.isEmpty() || !core::DownloadClient::fetchable(QUrl(url, QUrl::StrictMode))) {
      QORVLog::debug(QStringLiteral("e：an export address, name or suffix was refused"));
      ui::QORVLoading::showError(QString::fromUtf8(AppUtils::kDownloadFailed));
      co_return;
    }
    QCoro::Task<std::optional<QString>> asking = AppUtils::savePath(name + u'.' + suffix, suffix);
    const std::optional<QString> path = co_await std::move(asking);
    if (!path || path->isEmpty()) co_return;
    ui::QORVLoading::show({.status = QString::fromUtf8(kDownloading)});
    loading = true;
    QCoro::Task<bool> downloading =
        AppUtils::downloadFileOnPost(url, *path, std::move(headers), json::toBytes(parameters));
    const bool ok = co_await std::move(downloading);
    ui::QORVLoading::dismiss();
    loading = false;
    if (ok) {
      ui::QORVLoading::showSuccess(QString::fromUtf8(AppUtils::kDownloadSucceeded));
    } else {
      ui::QORVLoading::showError(QString::fromUtf8(AppUtils::kDownloadFailed));
    }
  } catch (const std::exception& e) {
    if (loading) ui::QORVLoading::dismiss();
    ui::QORVLoading::showError(QString::fromUtf8(kFailedWith) + QString::fromUtf8(e.what()));
  }
}

}  // namespace qorvi::module
