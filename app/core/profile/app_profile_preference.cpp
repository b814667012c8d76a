#include "app/core/profile/app_profile_preference.h"

#include "storage/preferences.h"

namespace qorvi::profile {

namespace {

std::unique_ptr<AppProfilePreference>& slot() {
  static std::unique_ptr<AppProfilePreference> handle;
  return handle;
}

std::optional<QString> storedText(const Json& value) {
  if (value.is_string()) return QString::fromStdString(value.get<std::string>());
  if (value.is_object()) return QString::fromStdString(value.dump());
  return std::nullopt;
}

}  // namespace

AppProfilePreference::AppProfilePreference(std::shared_ptr<storage::Preferences> preferences, QObject* parent)
    : QObject(parent), _preferences(std::move(preferences)) {
  _values.setDistinct(true);
  _values.add(value());
  if (_preferences) {
    _watch = _preferences->watch(kKey).listen(
        [this](const Json& stored) { _values.add(AppProfile::fromStoredText(storedText(stored))); });
  }
}

AppProfilePreference::~AppProfilePreference() = default;

AppProfilePreference* AppProfilePreference::shared() { return slot().get(); }

AppProfileAttachments& AppProfilePreference::attachments() {
  static AppProfileAttachments notifier;
  return notifier;
}

void AppProfilePreference::attach(std::shared_ptr<storage::Preferences> preferences) {
  slot() = std::make_unique<AppProfilePreference>(std::move(preferences));
  Q_EMIT attachments().attached();
}

void AppProfilePreference::detach() { slot().reset(); }

AppProfile AppProfilePreference::value() const {
  if (!_preferences) return {};
  if (auto text = _preferences->getString(kKey)) return AppProfile::fromStoredText(text);
  if (auto json = _preferences->getJson(kKey)) return AppProfile::fromStoredText(storedText(*json));
  return {};
}

bool AppProfilePreference::setValue(const AppProfile& profile) {
  if (!_preferences) return false;
  const bool ok = _preferences->setString(kKey, QString::fromStdString(profile.toJson().dump())).ok();
  // This window hears its own write at once; other windows through the store.
  if (ok) _values.add(profile);
  return ok;
}

}  // namespace qorvi::profile
