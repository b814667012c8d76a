#include "app/providers/dynamic_config/pref_utils.h"

#include "app/core/storage/app_storage.h"
#include "app_core/log/qorv_log.h"
#include "storage/preferences.h"

namespace qorvi::providers {

std::shared_ptr<PrefUtils> PrefUtils::getInstance(const QString& prefix) {
  auto opened = core::AppStorage::instance().preferences();
  if (!opened) {
    app_core::QORVLog::warning(QStringLiteral("configuration: preferences unavailable under ") + prefix);
    return std::make_shared<PrefUtils>(prefix, nullptr);
  }
  return std::make_shared<PrefUtils>(prefix, *opened);
}

PrefUtils::PrefUtils(QString prefix, std::shared_ptr<storage::Preferences> preferences)
    : _prefix(std::move(prefix)), _preferences(std::move(preferences)) {}

std::optional<QString> PrefUtils::getString(const QString& key) const {
  if (!_preferences) return std::nullopt;
  return _preferences->getString(_prefix + key);
}

void PrefUtils::setString(const QString& key, const QString& text) const {
  if (_preferences) _preferences->setStringLater(_prefix + key, text);
}

}  // namespace qorvi::providers
