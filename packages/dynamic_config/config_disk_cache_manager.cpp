#include "dynamic_config/config_disk_cache_manager.h"

#include "app_core/log/qorv_log.h"
#include "storage/store.h"

namespace qorvi::dynamic_config {

using app_core::QORVLog;

bool ConfigDiskCacheManager::init(const std::shared_ptr<storage::Store>& store) {
  if (!store) {
    QORVLog::warning(QStringLiteral("dynamic config: no cache store, running without a cache"));
    return false;
  }
  storage::Result<storage::Box> box = store->box(boxName);
  if (!box.ok()) {
    QORVLog::warning(QStringLiteral("dynamic config: cache box did not open: ") + box.error().message);
    return false;
  }
  _store = store;
  _box = std::move(box).value();
  return true;
}

QString ConfigDiskCacheManager::get(const QString& key) const {
  if (!_box.isOpen()) return {};
  storage::Result<std::optional<QString>> value = _box.get<QString>(storage::Key(key));
  if (!value.ok() || !value->has_value()) return {};
  return **value;
}

void ConfigDiskCacheManager::save(const QString& key, const QString& text) {
  if (!_box.isOpen()) return;
  const storage::Status status = _box.put(storage::Key(key), text);
  if (!status.ok()) QORVLog::warning(QStringLiteral("dynamic config: cache write failed: ") + status.error().message);
}

void ConfigDiskCacheManager::clearCache(const QString& key) {
  if (!_box.isOpen()) return;
  (void)_box.remove(storage::Key(key));
}

void ConfigDiskCacheManager::batch(const std::function<void()>& body) {
  if (!_box.isOpen() || !_store) {
    body();
    return;
  }
  const storage::Status status = _store->transaction(body);
  if (!status.ok()) QORVLog::warning(QStringLiteral("dynamic config: cache writes failed: ") + status.error().message);
}

}  // namespace qorvi::dynamic_config
