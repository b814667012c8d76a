#include "app/core/hot_key/hot_key_user_cache.h"

#include "app/core/window/main_window_methods.h"
#include "async/spawn.h"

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

QCoro::Task<std::optional<QString>> SubWindowHotKeyUserCache::readHotKeys() {
  QCoro::Task<QString> asked = window::MainWindowMethods::getValueFromUserCache(QString::fromLatin1(kHotKeysCacheKey));
  const QString text = co_await std::move(asked);
  if (text.isEmpty()) {
    co_return std::nullopt;
  }
  co_return text;
}

void SubWindowHotKeyUserCache::writeHotKeys(const QString& text) {
  async::spawn([text]() -> QCoro::Task<void> {
    try {
      QCoro::Task<Json> storing =
          window::MainWindowMethods::setUserCacheString(QString::fromLatin1(kHotKeysCacheKey), text);
      co_await std::move(storing);
    } catch (const std::exception& e) {
      qCWarning(lcCache) << "hot keys not saved through the main window:" << e.what();
    }
  });
}

}  // namespace qorvi::core
