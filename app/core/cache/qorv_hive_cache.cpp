#include "app/core/cache/qorv_hive_cache.h"

#include "app/core/cache/typed_box_reads.h"

namespace qorvi::cache {

namespace {
const QString kHiveTag = QStringLiteral("QORVHiveCache");
}

CacheResult<bool> QORVHiveCache::getBool(const QString& key, bool defaultValue) const {
  return detail::readTyped<bool>(hiveBox(), hiveName(), key, defaultValue, kHiveTag, "bool");
}

CacheResult<QString> QORVHiveCache::getString(const QString& key) const {
  return detail::readTyped<QString>(hiveBox(), hiveName(), key, QString(), kHiveTag, "string");
}

CacheResult<qint64> QORVHiveCache::getInt(const QString& key) const {
  return detail::readTyped<qint64>(hiveBox(), hiveName(), key, 0, kHiveTag, "int");
}

CacheResult<std::optional<QStringList>> QORVHiveCache::getStringList(const QString& key) const {
  const std::optional<storage::Box> box = hiveBox();
  if (!box) {
    return CacheError::uninitialised(hiveName());
  }
  const storage::Result<std::optional<storage::Value>> stored = box->get(key);
  if (!stored.ok()) {
    return CacheError::fromStorage(stored.error());
  }
  if (!stored->has_value()) {
    return std::optional<QStringList>();
  }
  if (std::optional<QStringList> list = (*stored)->as<QStringList>()) {
    return list;
  }
  detail::warnWrongType(kHiveTag, key, **stored, QStringLiteral("is not a List<String>, returen null"));
  return std::optional<QStringList>();
}

CacheStatus QORVHiveCache::write(const QString& key, const storage::Value& value) {
  std::optional<storage::Box> box = hiveBox();
  return detail::write(box, hiveName(), key, value);
}

QCoro::Task<CacheStatus> QORVHiveCache::setBool(QString key, bool value) {
  co_return write(key, storage::Value::fromBool(value));
}

QCoro::Task<CacheStatus> QORVHiveCache::setString(QString key, QString value) {
  co_return write(key, storage::Value::fromString(value));
}

QCoro::Task<CacheStatus> QORVHiveCache::setStringList(QString key, QStringList value) {
  co_return write(key, storage::Value::fromStringList(value));
}

QCoro::Task<CacheStatus> QORVHiveCache::setInt(QString key, qint64 value) {
  co_return write(key, storage::Value::fromInt(value));
}

QCoro::Task<CacheStatus> QORVHiveCache::remove(QString key) {
  std::optional<storage::Box> box = hiveBox();
  if (!box) co_return CacheError::uninitialised(hiveName());
  co_return detail::statusOf(box->remove(key));
}

}  // namespace qorvi::cache
