// Typed settings that belong to the installation, whoever is signed in: the
// box "global_cache_box" of the user-data file, opened by the main window
// during start-up. Sub-windows write through the window method
// "setGlobalCacheInt" instead.
#pragma once

#include "app/core/cache/cache_error.h"
#include "json/json.h"
#include "storage/box.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>

namespace qorvi::storage {
class Store;
}

namespace qorvi::cache {

class GlobalCache final {
public:
  static constexpr const char* kBoxName = "global_cache_box";
  // Another instance of the application may still be letting go of the file.
  static constexpr int kOpenAttempts = 3;
  static constexpr std::chrono::milliseconds kRetryStep{120};
  // How long one attempt waits for another process's lock.
  static constexpr int kLockWaitMs = 0;

  using OpenStore = std::function<storage::Result<std::shared_ptr<storage::Store>>()>;
  using Wait = std::function<QCoro::Task<void>(std::chrono::milliseconds)>;

  // The engine's cache: the user-data file, waiting on the default clock.
  [[nodiscard]] static GlobalCache& instance();
  // The user-data file as instance() opens it: a lock held by another
  // process fails the attempt at once, a new file's schema included.
  [[nodiscard]] static storage::Result<std::shared_ptr<storage::Store>> openUserStore();

  GlobalCache(OpenStore openStore, Wait wait);
  GlobalCache(const GlobalCache&) = delete;
  GlobalCache& operator=(const GlobalCache&) = delete;

  // Opens the box; a locked file is tried 3 times, waiting 120 ms, then
  // 240 ms. Any other failure, or a lock still held at the third attempt,
  // fails.
  [[nodiscard]] QCoro::Task<CacheStatus> init();
  [[nodiscard]] bool isInitialised() const { return _box.has_value(); }

  // The stored value; the type's zero when nothing is stored, and with a
  // warning when something of another type is.
  [[nodiscard]] CacheResult<bool> getBool(const QString& key) const;
  [[nodiscard]] CacheResult<qint64> getInt(const QString& key) const;
  [[nodiscard]] CacheResult<QString> getString(const QString& key) const;

  // Each ends once written.
  [[nodiscard]] QCoro::Task<CacheStatus> setBool(QString key, bool value);
  [[nodiscard]] QCoro::Task<CacheStatus> setString(QString key, QString value);
  [[nodiscard]] QCoro::Task<CacheStatus> setInt(QString key, qint64 value);
  [[nodiscard]] QCoro::Task<CacheStatus> setDouble(QString key, double value);
  [[nodiscard]] QCoro::Task<CacheStatus> remove(QString key);

  // What a web page asks with "updateGlobalCache" {"type", "key", "value"}:
  // "type" is "bool", "int", "double" or "string" (also when absent); an
  // empty "key" writes nothing; values are read tolerantly, an absent one
  // as the type's zero (false for "bool").
  [[nodiscard]] QCoro::Task<CacheStatus> updateGlobalCache(Json data);

private:
  [[nodiscard]] storage::Result<storage::Box> openBox() const;
  [[nodiscard]] CacheStatus write(const QString& key, const storage::Value& value);

  OpenStore _openStore;
  Wait _wait;
  std::optional<storage::Box> _box;
};

}  // namespace qorvi::cache
