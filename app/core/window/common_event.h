// Posters of the group "common": a change made in one window, applied in all.
#pragma once

#include <QCoro/QCoroTask>
#include <QString>

namespace qorvi::window {

class CommonEvent final {
public:
  // "theme_update" {"isDark"}. The main window's title bar applies the theme
  // there first and passes toMainWindow false.
  static QCoro::Task<void> updateThemeType(bool isDark, bool toMainWindow = true);
  // "raise_fall_color_update" {"reverse"}; false is red rises, green falls.
  static QCoro::Task<void> updateRaiseFallColor(bool reverse);
  // "l10n_update" {"languageCode": "zh", "countryCode"}.
  static QCoro::Task<void> updateLanguage(QString countryCode);
};

}  // namespace qorvi::window
