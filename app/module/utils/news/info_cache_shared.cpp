#include "app/module/utils/news/info_cache_shared.h"

#include "app/core/storage/app_storage.h"
#include "app/module/utils/news/info_page_reader.h"
#include "app_core/log/qorv_log.h"
#include "storage/preferences.h"

#include <QSet>
#include <type_traits>

namespace qorvi::module::news {

namespace {

std::shared_ptr<storage::Preferences>& testPreferences() {
  static std::shared_ptr<storage::Preferences> prefs;
  return prefs;
}

std::shared_ptr<storage::Preferences> preferences() {
  if (testPreferences()) return testPreferences();
  auto opened = core::AppStorage::instance().preferences();
  return opened ? *opened : nullptr;
}

template <class Meta>
Meta readStored(const QString& text) {
  const std::optional<Json> parsed = json::parse(text.toStdString());
  if (!parsed || !parsed->is_object()) return {};
  Meta meta;
  if constexpr (std::is_same_v<Meta, AllDaysMeta>) {
    meta.dataList = readInfoList<AllDaysItem>(*parsed, allDaysItemFromJson);
  } else {
    meta.dataList = readInfoList<InfoItem>(*parsed, infoItemFromJson);
  }
  const Json cursor = parsed->value("cursor", Json());
  if (cursor.is_number_integer()) {
    meta.cursor = cursor.get<qint64>();
  } else if (!cursor.is_null()) {
    return {};
  }
  const Json stamp = parsed->value("lastUpdate", Json());
  const std::optional<QDateTime> at = infoLastUpdateFromText(json::qstr(stamp));
  if (!at) return {};
  meta.lastUpdate = *at;
  return meta;
}

}  // namespace

template <class Meta>
Meta InfoCacheShared::getCacheByKey(core::cacheKey key) {
  const std::optional<QString> name = core::preferenceKey(key);
  const bool allDays = key == core::cacheKey::allDays;
  // A key holds one kind of item: asking for the other kind finds nothing.
  if (!name || allDays != std::is_same_v<Meta, AllDaysMeta>) return {};
  const std::shared_ptr<storage::Preferences> prefs = preferences();
  if (!prefs) return {};
  const std::optional<QString> text = prefs->getString(*name);
  if (!text || text->isEmpty()) return {};
  try {
    return readStored<Meta>(*text);
  } catch (const std::exception&) {
    return {};
  }
}

template InfoMeta InfoCacheShared::getCacheByKey<InfoMeta>(core::cacheKey key);
template AllDaysMeta InfoCacheShared::getCacheByKey<AllDaysMeta>(core::cacheKey key);

std::optional<QByteArray> InfoCacheShared::storedText(Json payload, core::cacheKey key, const QDateTime& now) {
  if (!core::preferenceKey(key) || !payload.is_object()) return std::nullopt;
  payload["lastUpdate"] = json::str(infoLastUpdateText(now.toLocalTime()));
  QByteArray text = json::toBytes(payload);
  if (text.size() > kMaxStoredBytes) {
    static QSet<int> logged;
    if (!logged.contains(static_cast<int>(key))) {
      logged.insert(static_cast<int>(key));
      app_core::QORVLog::warning(QStringLiteral("news cache: first page of %1 not kept (%2 bytes)")
                           .arg(utils::enumText(key))
                           .arg(text.size()));
    }
    return std::nullopt;
  }
  return text;
}

void InfoCacheShared::setCacheByKey(Json payload, core::cacheKey key, const QDateTime& now) {
  const std::optional<QString> name = core::preferenceKey(key);
  if (!name) return;
  const std::optional<QByteArray> text = storedText(std::move(payload), key, now);
  if (!text) return;
  const std::shared_ptr<storage::Preferences> prefs = preferences();
  if (!prefs) return;
  prefs->setStringLater(*name, QString::fromUtf8(*text));
}

void InfoCacheShared::setPreferencesForTesting(std::shared_ptr<storage::Preferences> prefs) {
  testPreferences() = std::move(prefs);
}

}  // namespace qorvi::module::news
