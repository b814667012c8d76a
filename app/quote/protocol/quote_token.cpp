#include "app/quote/protocol/quote_token.h"

#include "app/config/deployment_settings.h"
#include "app/quote/service/quote_service.h"
#include "clock/clock.h"
#include "app_core/log/qorv_log.h"
#include "security/security_utils.h"

#include <atomic>

namespace qorvi::quote {

namespace {

// Logged once while the setting stays empty, not on every heartbeat.
std::atomic_bool g_missingPasswordReported{false};

}  // namespace

QString getAppID() {
  (void)QuoteService::shared().envConfig();
  return QStringLiteral("hongchuan");
}

QString getPassword() {
  (void)QuoteService::shared().envConfig();
  return config::DeploymentSettings::shared().secret(config::DeploymentSettings::Secret::quotePassword);
}

std::optional<QString> generateToken(const QString& text) {
  const QString appId = getAppID();
  const QString password = getPassword();
  if (password.isEmpty()) {
    if (!g_missingPasswordReported.exchange(true)) {
      app_core::QORVLog::error(
          QStringLiteral("The quote password is not configured (secrets.quotePassword); market-data requests are not sent"));
    }
    return std::nullopt;
  }
  g_missingPasswordReported = false;
  const QString ms = QString::number(clock::defaultClock().msSinceEpoch());
  const QString signedText = text + u'&' + appId + u'&' + ms + u'&' + password;
  const QString digest = security::SecurityUtils::md5String(signedText);
  return appId + u'&' + digest + u'&' + ms;
}

}  // namespace qorvi::quote
