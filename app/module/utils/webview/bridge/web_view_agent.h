// What pages are told about the terminal: the browser's user agent and the
// language, theme and platform codes.
#pragma once

#include <QString>

namespace qorvi::l10n {
struct AppLocale;
}

namespace qorvi::webview {

inline constexpr char kUserAgentBase[] = "DUDI_VIZOZE_APP/v1.2.0-11";

// The agent from its parts; empty parts are left out.
[[nodiscard]] QString customUserAgent(const QString& deviceCode, const QString& uid, const QString& accountNo);
// The agent for a browser built now: the device code last fetched, the
// signed-in user's uid and the current trading account.
[[nodiscard]] QString getCustomUserAgent();

// "enUS" for en_US, "zhHK" for zh_HK, else "zhCN" (language and country both
// compared).
[[nodiscard]] QString getLangTypeByLocale(const l10n::AppLocale& locale);
// The same for the locale the terminal shows now.
[[nodiscard]] QString getLangType();
// "light" for the two light theme kinds, else "dark".
[[nodiscard]] QString getThemeType();
// "0" Android, "1" IOS, "2" WindowsPhone, "3" Windows, "4" Mac; else "".
[[nodiscard]] QString getDeviceOsType(const QString& osType);

}  // namespace qorvi::webview
