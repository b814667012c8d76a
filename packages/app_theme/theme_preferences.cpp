#include "app_theme/theme_preferences.h"

#include "app_theme/theme_type.h"
#include "storage/preferences.h"

namespace qorvi::theme {

const ThemeType* ThemePreferences::themeType(const storage::Preferences* store) {
  if (store == nullptr) return nullptr;
  return ThemeType::from(store->getString(kThemeTypeKey));
}

void ThemePreferences::saveThemeType(storage::Preferences* store, const ThemeType& type) {
  if (store != nullptr) store->setStringLater(kThemeTypeKey, type.name());
}

bool ThemePreferences::followSystem(const storage::Preferences* store) {
  if (store == nullptr) return false;
  return store->getString(kFollowSystemKey) == QStringLiteral("true");
}

bool ThemePreferences::saveFollowSystem(storage::Preferences* store, bool on) {
  return store != nullptr &&
         store->setString(kFollowSystemKey, on ? QStringLiteral("true") : QStringLiteral("false")).ok();
}

std::optional<bool> ThemePreferences::raiseFallReverse(const storage::Preferences* store) {
  if (store == nullptr) return std::nullopt;
  return store->getBool(kRaiseFallReverseKey);
}

void ThemePreferences::saveRaiseFallReverse(storage::Preferences* store, bool reverse) {
  if (store != nullptr) store->setBoolLater(kRaiseFallReverseKey, reverse);
}

}  // namespace qorvi::theme
