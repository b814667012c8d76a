// The three theme settings in the shared preferences store. Without a store
// everything reads as absent and nothing is saved.
#pragma once

#include <QString>
#include <optional>

namespace qorvi::storage {
class Preferences;
}

namespace qorvi::theme {

class ThemeType;

class ThemePreferences final {
public:
  inline static const QString kThemeTypeKey = QStringLiteral("qorv_theme_type_string");
  inline static const QString kFollowSystemKey = QStringLiteral("qorv_theme_follow_system");
  inline static const QString kRaiseFallReverseKey = QStringLiteral("qorv_theme_raise_fall_reverse");

  // The stored kind as the registry knows it now; null when none or unknown.
  [[nodiscard]] static const ThemeType* themeType(const storage::Preferences* store);
  // Queued: the window never waits on the file (see Preferences::setLater).
  static void saveThemeType(storage::Preferences* store, const ThemeType& type);
  // On only when the stored text is exactly "true".
  [[nodiscard]] static bool followSystem(const storage::Preferences* store);
  static bool saveFollowSystem(storage::Preferences* store, bool on);
  [[nodiscard]] static std::optional<bool> raiseFallReverse(const storage::Preferences* store);
  // Queued, like the kind.
  static void saveRaiseFallReverse(storage::Preferences* store, bool reverse);
};

}  // namespace qorvi::theme
