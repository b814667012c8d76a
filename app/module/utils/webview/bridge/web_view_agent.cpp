#include "app/module/utils/webview/bridge/web_view_agent.h"

#include "app/providers/account_manager.h"
#include "app/providers/l10n/l10n_provider.h"
#include "app/providers/user_manager.h"
#include "app_theme/theme_type.h"
#include "native_bridge/device_info_api.h"

#include <QStringList>

namespace qorvi::webview {

QString customUserAgent(const QString& deviceCode, const QString& uid, const QString& accountNo) {
  QStringList parts{QString::fromLatin1(kUserAgentBase)};
  if (!deviceCode.isEmpty()) parts << QStringLiteral("X-Hardware_Id/") + deviceCode;
  if (!uid.isEmpty()) parts << QStringLiteral("X-Uid/") + uid;
  if (!accountNo.isEmpty()) parts << QStringLiteral("X-Account_No/") + accountNo;
  return parts.join(QLatin1Char(' '));
}

QString getCustomUserAgent() {
  QString deviceCode;
  if (const auto& info = native_bridge::DeviceInfoAPI::shared().deviceInfo()) deviceCode = info->deviceCode;
  QString uid;
  if (const auto& user = providers::UserManager::shared().user()) uid = user->uidText();
  QString accountNo;
  if (const auto& account = providers::AccountManager::shared().account()) accountNo = account->accountNo;
  return customUserAgent(deviceCode, uid, accountNo);
}

QString getLangTypeByLocale(const l10n::AppLocale& locale) {
  if (locale == l10n::AppLocale::enUS()) return QStringLiteral("enUS");
  if (locale == l10n::AppLocale::zhHK()) return QStringLiteral("zhHK");
  return QStringLiteral("zhCN");
}

QString getLangType() { return getLangTypeByLocale(l10n::L10nProvider::shared().locale()); }

QString getThemeType() {
  // Before any kind is chosen the default (light) applies.
  const theme::ThemeType* type = theme::currentThemeType();
  return !type || type->isLight() ? QStringLiteral("light") : QStringLiteral("dark");
}

QString getDeviceOsType(const QString& osType) {
  static const char* const kNames[] = {"Android", "IOS", "WindowsPhone", "Windows", "Mac"};
  bool ok = false;
  const int code = osType.toInt(&ok);
  if (!ok || code < 0 || code > 4 || osType != QString::number(code)) return {};
  return QString::fromLatin1(kNames[code]);
}

}  // namespace qorvi::webview
