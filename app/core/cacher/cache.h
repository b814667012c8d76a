// Base of the memory caches: a bounded map that evicts one entry when a new
// key arrives at a full cache, telling `onEvict` which. Entries never expire
// by time. Reads never evict: the entry asked for is never the one dropped.
#pragma once

#include "app/core/cacher/in_memory_storage.h"
#include "clock/clock.h"

#include <functional>
#include <optional>
#include <utility>

namespace qorvi::cacher {

template <class K, class V>
class Cache {
public:
  using OnEvict = std::function<void(const K& key, const V& value)>;

  // Without a clock the cache reads whichever clock is the default at the
  // time: a long-lived cache must not keep one that a scope has replaced.
  explicit Cache(int capacity, OnEvict onEvict = {}) : _storage(capacity), _onEvict(std::move(onEvict)) {}
  Cache(int capacity, OnEvict onEvict, clock::Clock& clock)
      : _storage(capacity), _onEvict(std::move(onEvict)), _clock(&clock) {}
  virtual ~Cache() = default;
  Cache(const Cache&) = delete;
  Cache& operator=(const Cache&) = delete;

  // The value under `key`, without a copy; the pointer holds until the next write.
  [[nodiscard]] const V* find(const K& key) { return find(key, nullptr); }

  using Place = typename InMemoryStorage<K, V>::Place;
  // The same, and where the entry lives, for `findAt` while `generation()`
  // is unchanged: a caller that remembers it reads the entry again without
  // hashing the key.
  [[nodiscard]] const V* find(const K& key, Place* place) {
    auto* e = _storage.find(key, readRefreshes(), place);
    if (e == nullptr) {
      return nullptr;
    }
    e->updateUseTime(clockNow());
    return &e->value;
  }
  // A read through a remembered place: counts as a use like `find`.
  [[nodiscard]] const V* findAt(Place place) {
    auto* e = _storage.at(place, readRefreshes());
    e->updateUseTime(clockNow());
    return &e->value;
  }
  [[nodiscard]] quint64 generation() const { return _storage.generation(); }
  [[nodiscard]] std::optional<V> get(const K& key) {
    const V* v = find(key);
    return v != nullptr ? std::optional<V>(*v) : std::nullopt;
  }
  [[nodiscard]] bool containsKey(const K& key) { return _storage.find(key, false) != nullptr; }

  // A new key at a full cache first evicts the entry the policy picks.
  void set(K key, V value) {
    if (_storage.find(key, false) == nullptr && _storage.isFull()) {
      if (std::optional<typename InMemoryStorage<K, V>::Entry> gone = _storage.takeOldest(); gone && _onEvict) {
        _onEvict(gone->key, gone->value);
      }
    }
    const qint64 now = clockNow().msSinceEpoch();
    _storage.put({std::move(key), std::move(value), now, now});
  }

  bool remove(const K& key) { return _storage.remove(key); }
  void clear() { _storage.clear(); }

  [[nodiscard]] int length() const { return _storage.length(); }
  [[nodiscard]] int capacity() const { return _storage.capacity(); }
  [[nodiscard]] const InMemoryStorage<K, V>& storage() const { return _storage; }
  void setOnEvict(OnEvict onEvict) { _onEvict = std::move(onEvict); }

protected:
  // Whether a read makes its entry the newest, so that eviction goes by last use.
  [[nodiscard]] virtual bool readRefreshes() const = 0;

private:
  InMemoryStorage<K, V> _storage;
  OnEvict _onEvict;
  [[nodiscard]] clock::Clock& clockNow() const { return _clock != nullptr ? *_clock : clock::defaultClock(); }

  clock::Clock* _clock = nullptr;
};

}  // namespace qorvi::cacher
