// Reads of typed settings shared by the global and the per-user cache: a
// value stored as another type never fails a read; the reader logs a warning
// naming the key and the stored value, and answers its default.
#pragma once

#include "app/core/cache/cache_error.h"
#include "app_core/log/qorv_log.h"
#include "storage/box.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace qorvi::cache::detail {

inline void warnWrongType(const QString& tag, const QString& key, const storage::Value& stored, const QString& ending) {
  app_core::QORVLog::warning(
      QStringLiteral("[%1] [key: %2, value: %3] %4").arg(tag, key, stored.toDebugString(), ending));
}

// `kind` as the warning names it: "bool", "int", "string".
template <class T>
CacheResult<T> readTyped(const storage::Box& box, const QString& key, T fallback, const QString& tag,
                         const char* kind) {
  const storage::Result<std::optional<storage::Value>> stored = box.get(key);
  if (!stored.ok()) {
    return CacheError::fromStorage(stored.error());
  }
  if (!stored->has_value()) {
    return fallback;
  }
  storage::Result<T> value = (*stored)->template to<T>();
  if (value.ok()) {
    return std::move(value).value();
  }
  warnWrongType(tag, key, **stored,
                QStringLiteral("is not a %1, returen default value").arg(QLatin1String(kind)));
  return fallback;
}

// The same from a box that may not be open yet: then the read fails as
// uninitialised, naming `boxName`.
template <class T>
CacheResult<T> readTyped(const std::optional<storage::Box>& box, const QString& boxName, const QString& key,
                         T fallback, const QString& tag, const char* kind) {
  if (!box) {
    return CacheError::uninitialised(boxName);
  }
  return readTyped<T>(*box, key, std::move(fallback), tag, kind);
}

inline CacheStatus statusOf(const storage::Status& s) {
  if (!s.ok()) {
    return CacheError::fromStorage(s.error());
  }
  return {};
}

// Stores `value` under `key`; uninitialised, naming `boxName`, while the box
// is not open.
inline CacheStatus write(std::optional<storage::Box>& box, const QString& boxName, const QString& key,
                         const storage::Value& value) {
  if (!box) {
    return CacheError::uninitialised(boxName);
  }
  return statusOf(box->put(key, value));
}

}  // namespace qorvi::cache::detail
