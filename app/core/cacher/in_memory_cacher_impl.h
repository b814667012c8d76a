// A cacher's working part: the memory cache in front, mirrored (main window
// only) in the disk box named after the cacher, so values survive restarts.
// Memory always holds the latest value; the disk catches up in batches.
#pragma once

#include "app/core/cacher/disk_mirror.h"
#include "app/core/cacher/lru_cache.h"
#include "storage/key.h"
#include "storage/value.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <concepts>
#include <functional>
#include <memory>
#include <optional>

namespace qorvi::storage {
class Store;
}

namespace qorvi::cacher {

// Keys a box can hold: texts and integers.
template <class K>
concept CacherKey = std::constructible_from<storage::Key, const K&>;

template <CacherKey K, class V>
class InMemoryCacherImpl final {
public:
  InMemoryCacherImpl(QString name, int capacity, DiskMirror::Options diskOptions = {})
      : _inMemory(diskOptions.clock != nullptr ? LruCache<K, V>(capacity, {}, *diskOptions.clock)
                                               : LruCache<K, V>(capacity)),
        _disk(std::make_shared<DiskMirror>(std::move(name), diskOptions)) {
    _inMemory.setOnEvict([this](const K& key, const V& value) { onInMemoryEvict(key, value); });
  }
  InMemoryCacherImpl(const InMemoryCacherImpl&) = delete;
  InMemoryCacherImpl& operator=(const InMemoryCacherImpl&) = delete;

  // Opens the disk side in `store`; null (a sub-window, a cache file that
  // would not open) leaves the cacher in memory only.
  QCoro::Task<void> init(std::shared_ptr<storage::Store> store) {
    _disk->open(store);
    co_return;
  }

  // Memory first; on a miss the disk copy, which then joins the memory cache.
  [[nodiscard]] std::optional<V> get(const K& key) {
    if (const V* v = _inMemory.find(key)) {
      return *v;
    }
    if (!_disk->usable()) {
      return std::nullopt;
    }
    storage::Result<std::optional<storage::Value>> stored = _disk->read(storage::Key(key));
    if (!stored.ok() || !stored->has_value()) {
      return std::nullopt;
    }
    storage::Result<V> value = (*stored)->template to<V>();
    if (!value.ok()) {
      _disk->disable(value.error());
      return std::nullopt;
    }
    _inMemory.set(key, *value);
    return std::move(value).value();
  }

  // Memory at once; the future completes when the disk has the value too.
  async::SharedFuture<void> set(K key, V value) {
    if (!_disk->usable()) {
      _inMemory.set(std::move(key), std::move(value));
      return DiskMirror::completed();
    }
    const storage::Key diskKey(key);
    storage::Result<storage::Value> encoded = storage::Value::of(value);
    // May queue the deletion of an evicted key, before this write.
    _inMemory.set(std::move(key), std::move(value));
    if (!encoded.ok()) {
      _disk->disable(encoded.error());
      return DiskMirror::completed();
    }
    return _disk->put(diskKey, std::move(encoded).value());
  }

  [[nodiscard]] const QString& name() const { return _disk->name(); }
  [[nodiscard]] int capacity() const { return _inMemory.capacity(); }
  [[nodiscard]] bool diskUsable() const { return _disk->usable(); }
  [[nodiscard]] LruCache<K, V>& memory() { return _inMemory; }
  // Told of every entry the memory cache drops for capacity, after the disk
  // side has queued its deletion (an owner may keep a value still in use).
  void setEvictionListener(std::function<void(const K& key, const V& value)> listener) {
    _evictionListener = std::move(listener);
  }
  [[nodiscard]] DiskMirror& disk() { return *_disk; }

private:
  void onInMemoryEvict(const K& key, const V& value) {
    // The disk keeps only what memory keeps, plus earlier runs' keys.
    if (_disk->usable()) {
      _disk->remove(storage::Key(key));
    }
    if (_evictionListener) {
      _evictionListener(key, value);
    }
  }

  LruCache<K, V> _inMemory;
  std::shared_ptr<DiskMirror> _disk;
  std::function<void(const K& key, const V& value)> _evictionListener;
};

}  // namespace qorvi::cacher
