// The first page of some news categories kept in the preferences store, so
// a feed shows its last content before its first load completes. One text
// per category: the payload as received with "lastUpdate" set to the local
// time of storing ("2024-03-05 14:07:09.250000"). Categories without a
// preference name (mainland, favourites, columns) are never stored.
//
// Several windows share the preferences file: a store is queued and never
// waits on the UI thread. A first page too large to keep (kMaxStoredBytes)
// is skipped, so one odd answer cannot bloat the shared file.
#pragma once

#include "clock/clock.h"
#include "app/core/enums/home_enums.h"
#include "app/module/utils/news/info_meta.h"
#include "json/json.h"

#include <QDateTime>
#include <memory>

namespace qorvi::storage {
class Preferences;
}

namespace qorvi::module::news {

class InfoCacheShared final {
public:
  static constexpr qsizetype kMaxStoredBytes = 256 * 1024;

  InfoCacheShared() = delete;

  // The stored state of `key` (idle); empty when nothing usable is stored.
  // InfoMeta for the page feeds, AllDaysMeta for cacheKey::allDays.
  template <class Meta = InfoMeta>
  [[nodiscard]] static Meta getCacheByKey(core::cacheKey key);
  // Stores `payload` for `key` at `now` (local time); never fails.
  static void setCacheByKey(Json payload, core::cacheKey key, const QDateTime& now = clock::defaultClock().nowUtc().toLocalTime());

  // The text setCacheByKey would store; nullopt when it would store nothing.
  [[nodiscard]] static std::optional<QByteArray> storedText(Json payload, core::cacheKey key, const QDateTime& now);

  // The store used; unset: the application's preferences.
  static void setPreferencesForTesting(std::shared_ptr<storage::Preferences> prefs);
};

extern template InfoMeta InfoCacheShared::getCacheByKey<InfoMeta>(core::cacheKey key);
extern template AllDaysMeta InfoCacheShared::getCacheByKey<AllDaysMeta>(core::cacheKey key);

}  // namespace qorvi::module::news
