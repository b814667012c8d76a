#include "app/module/main/pages/desktop_main_layout/settings/setting_url.h"

#include "app/config/deployment_settings.h"
#include "app/config/settings.h"
#include "app/module/utils/base/jump_to_target.h"
#include "app_core/log/qorv_log.h"

namespace qorvi::module::main {

namespace {

using Shared = config::DeploymentSettings::SharedHost;

QUrl onHost(Shared host, const QString& path) {
  QString base = config::DeploymentSettings::shared().sharedHost(host);
  while (base.endsWith(QLatin1Char('/'))) base.chop(1);
  if (!base.contains(QLatin1String("://"))) base.prepend(QStringLiteral("https://"));
  return QUrl(base + path);
}

}  // namespace

QUrl SettingUrl::document(const QString& fileName, bool production) {
  return production ? onHost(Shared::publicWebsite, QStringLiteral("/app-download/docs/") + fileName)
                    : onHost(Shared::documentHost, QStringLiteral("/static/docs/") + fileName);
}

QUrl SettingUrl::serviceAgreement() {
  static const QUrl url = document(QStringLiteral("user_agreement.html"), config::Settings::isProd());
  return url;
}

QUrl SettingUrl::privacyPolicy() {
  static const QUrl url = document(QStringLiteral("privacy_agreement.html"), config::Settings::isProd());
  return url;
}

QUrl SettingUrl::websiteHome() { return onHost(Shared::websiteHome, QString()); }

SettingUrlOpener systemUrlOpener() { return {.canLaunch = &module::canLaunchUrl, .launch = &module::launchUrl}; }

QCoro::Task<bool> openSettingAddress(QUrl url, SettingUrlOpener opener) {
  try {
    QCoro::Task<bool> asking = opener.canLaunch(url);
    if (!co_await std::move(asking)) co_return false;
    QCoro::Task<bool> opening = opener.launch(url);
    co_return co_await std::move(opening);
  } catch (const std::exception& e) {
    app_core::QORVLog::debug(QStringLiteral("跳转失败: ") + QString::fromUtf8(e.what()));
    co_return false;
  }
}

}  // namespace qorvi::module::main
