#include "app/core/cache/user_cache.h"

#include "app/core/storage/app_storage.h"
#include "app_core/log/qorv_log.h"
#include "async/spawn.h"
#include "storage/store.h"

#include <stdexcept>

namespace qorvi::cache {

UserCache& UserCache::current() {
  static UserCache cache([] { return core::AppStorage::instance().userStore(); });
  return cache;
}

UserCache::UserCache(OpenStore openStore, config::Env env) : _openStore(std::move(openStore)), _env(env) {}

QString UserCache::boxNameFor(const QString& userId, config::Env env) {
  return QLatin1String(kBoxPrefix) + userId + QLatin1Char('_') + config::envText(env);
}

CacheStatus UserCache::bind(const QString& boxName) {
  // The box being replaced stays open: a write still under way finishes.
  _box.reset();
  storage::Result<std::shared_ptr<storage::Store>> store = _openStore();
  if (!store.ok()) {
    return CacheError::fromStorage(store.error());
  }
  storage::Result<storage::Box> box = (*store)->box(boxName);
  if (!box.ok()) {
    return CacheError::fromStorage(box.error());
  }
  _box = std::move(box).value();
  return {};
}

QCoro::Task<CacheStatus> UserCache::setupWithUserID(QString userId) {
  _userId = std::move(userId);
  co_return bind(boxNameFor(_userId, _env));
}

QCoro::Task<CacheStatus> UserCache::logout() {
  _userId.clear();
  co_return bind(QString::fromLatin1(kSignedOutBox));
}

bool UserCache::hasSession() const { return !_userId.isEmpty() && _box.has_value(); }

QCoro::Task<std::optional<QString>> UserCache::readHotKeys() {
  const QString key = QString::fromLatin1(core::kHotKeysCacheKey);
  if (!_box) {
    throw std::runtime_error("the user cache is not initialised");
  }
  const storage::Result<bool> present = _box->containsKey(key);
  if (!present.ok()) {
    throw std::runtime_error(present.error().toString().toStdString());
  }
  if (!*present) {
    co_return std::nullopt;
  }
  const CacheResult<QString> text = getString(key);
  if (!text.ok()) {
    throw std::runtime_error(text.error().toString().toStdString());
  }
  co_return *text;
}

void UserCache::writeHotKeys(const QString& text) {
  async::spawn([this, text]() -> QCoro::Task<void> {
    QCoro::Task<CacheStatus> writing = setString(QString::fromLatin1(core::kHotKeysCacheKey), text);
    const CacheStatus written = co_await std::move(writing);
    if (!written.ok()) {
      app_core::QORVLog::warning(QStringLiteral("[UserCache] hot keys not saved: ") + written.error().toString());
    }
  });
}

}  // namespace qorvi::cache
