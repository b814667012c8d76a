#include "app/core/hot_key/hot_key_user_cache.h"

#include <QLoggingCategory>
#include <stdexcept>

namespace qorvi::core {

namespace {
Q_LOGGING_CATEGORY(lcCache, "qorvi.hotkeys")
}

QCoro::Task<std::optional<QString>> BoxHotKeyUserCache::readHotKeys() {
  storage::Result<std::optional<QString>> stored = _box.get<QString>(storage::Key(kHotKeysCacheKey));
  if (!stored.ok()) {
    throw std::runtime_error(stored.error().toString().toStdString());
  }
  co_return *stored;
}

void BoxHotKeyUserCache::writeHotKeys(const QString& text) {
  const storage::Status status = _box.put<QString>(storage::Key(kHotKeysCacheKey), text);
  if (!status.ok()) {
    qCWarning(lcCache) << "hot keys not saved:" << status.error().toString();
  }
}

}  // namespace qorvi::core
