#include "app/core/cache/global_cache.h"

#include "app/core/cache/typed_box_reads.h"
#include "app/core/storage/app_storage.h"
#include "app/core/utils/safe_convert.h"
#include "async/delay.h"
#include "storage/store.h"

namespace qorvi::cache {

namespace {
const QString kGlobalTag = QStringLiteral("GlobalCache");
}

GlobalCache& GlobalCache::instance() {
  static GlobalCache cache(&GlobalCache::openUserStore,
                           [](std::chrono::milliseconds wait) { return async::delay(wait); });
  return cache;
}

storage::Result<std::shared_ptr<storage::Store>> GlobalCache::openUserStore() {
  return core::AppStorage::instance().userStore(kLockWaitMs);
}

GlobalCache::GlobalCache(OpenStore openStore, Wait wait) : _openStore(std::move(openStore)), _wait(std::move(wait)) {}

storage::Result<storage::Box> GlobalCache::openBox() const {
  storage::Result<std::shared_ptr<storage::Store>> store = _openStore();
  if (!store.ok()) {
    return store.error();
  }
  // A locked file fails the attempt at once: the waits between attempts are
  // the only ones, and none of them blocks the window's event loop.
  return (*store)->box(QString::fromLatin1(kBoxName), kLockWaitMs);
}

QCoro::Task<CacheStatus> GlobalCache::init() {
  if (_box) {
    co_return CacheStatus();
  }
  for (int attempt = 1;; ++attempt) {
    storage::Result<storage::Box> box = openBox();
    if (box.ok()) {
      _box = std::move(box).value();
      co_return CacheStatus();
    }
    // SQLite's busy and locked answers: another connection holds the file.
    const storage::Error error = box.error();
    if (error.code != storage::Error::Code::Locked || attempt >= kOpenAttempts) {
      co_return CacheError::fromStorage(error);
    }
    app_core::QORVLog::warning(QStringLiteral("[GlobalCache] open box lock failed, retry %1/%2, path: %3")
                                   .arg(attempt)
                                   .arg(kOpenAttempts)
                                   .arg(error.path));
    QCoro::Task<void> waiting = _wait(kRetryStep * attempt);
    co_await std::move(waiting);
  }
}

CacheResult<bool> GlobalCache::getBool(const QString& key) const {
  return detail::readTyped<bool>(_box, QString::fromLatin1(kBoxName), key, false, kGlobalTag, "bool");
}

CacheResult<qint64> GlobalCache::getInt(const QString& key) const {
  return detail::readTyped<qint64>(_box, QString::fromLatin1(kBoxName), key, 0, kGlobalTag, "int");
}

CacheResult<QString> GlobalCache::getString(const QString& key) const {
  return detail::readTyped<QString>(_box, QString::fromLatin1(kBoxName), key, QString(), kGlobalTag, "string");
}

CacheStatus GlobalCache::write(const QString& key, const storage::Value& value) {
  return detail::write(_box, QString::fromLatin1(kBoxName), key, value);
}

QCoro::Task<CacheStatus> GlobalCache::setBool(QString key, bool value) {
  co_return write(key, storage::Value::fromBool(value));
}

QCoro::Task<CacheStatus> GlobalCache::setString(QString key, QString value) {
  co_return write(key, storage::Value::fromString(value));
}

QCoro::Task<CacheStatus> GlobalCache::setInt(QString key, qint64 value) {
  co_return write(key, storage::Value::fromInt(value));
}

QCoro::Task<CacheStatus> GlobalCache::setDouble(QString key, double value) {
  co_return write(key, storage::Value::fromDouble(value));
}

QCoro::Task<CacheStatus> GlobalCache::remove(QString key) {
  if (!_box) {
    co_return CacheError::uninitialised(QString::fromLatin1(kBoxName));
  }
  co_return detail::statusOf(_box->remove(key));
}

QCoro::Task<CacheStatus> GlobalCache::updateGlobalCache(Json data) {
  const QString key = core::asString(data, "key");
  if (key.isEmpty()) {
    co_return CacheStatus();
  }
  QString type = core::asString(data, "type");
  if (type.isEmpty()) {
    type = QStringLiteral("string");
  }
  if (type == u"bool") {
    co_return write(key, storage::Value::fromBool(core::asBool(data, "value")));
  }
  if (type == u"int") {
    co_return write(key, storage::Value::fromInt(core::asInt(data, "value")));
  }
  if (type == u"double") {
    co_return write(key, storage::Value::fromDouble(core::asDouble(data, "value")));
  }
  if (type == u"string") {
    co_return write(key, storage::Value::fromString(core::asString(data, "value")));
  }
  co_return CacheError{CacheError::Code::InvalidArgument, QStringLiteral("unknown value type \"%1\"").arg(type), {}};
}

}  // namespace qorvi::cache
