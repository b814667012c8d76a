#include "app/core/profile/kline_setting_preference.h"

#include "app_core/log/qorv_log.h"
#include "storage/preferences.h"

namespace qorvi::profile {

namespace {

std::unique_ptr<KLineSettingPreference>& slot() {
  static std::unique_ptr<KLineSettingPreference> handle;
  return handle;
}

// What the store holds under the key as text: older builds kept the JSON
// value itself rather than its text.
std::optional<QString> storedText(const Json& value) {
  if (value.is_string()) return QString::fromStdString(value.get<std::string>());
  if (value.is_null()) return std::nullopt;
  return QString::fromStdString(json::dump(value));
}

std::optional<QString> readText(const storage::Preferences& preferences) {
  if (auto text = preferences.getString(KLineSettingPreference::kKey)) return text;
  if (auto json = preferences.getJson(KLineSettingPreference::kKey)) return storedText(*json);
  return std::nullopt;
}

}  // namespace

KLineSettingPreference::KLineSettingPreference(std::shared_ptr<storage::Preferences> preferences, QObject* parent)
    : QObject(parent), _preferences(std::move(preferences)) {
  _values.setDistinct(true);
  if (_preferences) _current = load(readText(*_preferences));
  _values.add(_current);
  if (_preferences) {
    _watch = _preferences->watch(kKey).listen([this](const Json& stored) { apply(load(storedText(stored))); });
  }
}

KLineSettingPreference::~KLineSettingPreference() = default;

KLineSettingPreference* KLineSettingPreference::shared() { return slot().get(); }

KLineSettingAttachments& KLineSettingPreference::attachments() {
  static KLineSettingAttachments notifier;
  return notifier;
}

void KLineSettingPreference::attach(std::shared_ptr<storage::Preferences> preferences) {
  slot() = std::make_unique<KLineSettingPreference>(std::move(preferences));
  Q_EMIT attachments().attached();
}

void KLineSettingPreference::detach() { slot().reset(); }

KLineSettingModel KLineSettingPreference::lastValue() {
  const KLineSettingPreference* handle = shared();
  return handle != nullptr ? handle->value() : KLineSettingModel();
}

KLineSettingModel KLineSettingPreference::load(const std::optional<QString>& text) {
  if (!text) return {};
  Expected<KLineSettingModel, QString> decoded = KLineSettingModel::fromJsonText(*text);
  if (decoded.ok()) {
    _reported.reset();
    return std::move(decoded).value();
  }
  // No chart may fail on a damaged setting: the defaults stand in, and the
  // text stays for whoever wants to look at it until the next write.
  if (_reported != text) {
    _reported = text;
    app_core::QORVLog::warning(QStringLiteral("stored setting \"%1\" unreadable, defaults in use: %2")
                                   .arg(kKey, decoded.error()));
  }
  return {};
}

void KLineSettingPreference::apply(const KLineSettingModel& settings) {
  _current = settings;
  _values.add(settings);
}

bool KLineSettingPreference::setValue(const KLineSettingModel& settings) {
  if (!_preferences) return false;
  _reported.reset();
  _preferences->setStringLater(kKey, json::toQString(settings.toJson()));
  // This window hears its own write at once; other windows through the store.
  apply(settings);
  return true;
}

}  // namespace qorvi::profile
