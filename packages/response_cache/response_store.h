// The cache step's store: cache key -> entry, at most `capacity` entries.
// Reading or writing an entry makes it the most recently used; a write that
// would go over capacity first drops the least recently used. Every
// operation is constant time. Memory only.
#pragma once

#include "response_cache/cache_strategy.h"

#include <QString>
#include <list>
#include <unordered_map>

namespace qorvi::response_cache {

class ResponseStore final {
public:
  static constexpr std::size_t kDefaultCapacity = 100;

  explicit ResponseStore(std::size_t capacity = kDefaultCapacity) : _capacity(capacity == 0 ? 1 : capacity) {}
  ResponseStore(const ResponseStore&) = delete;
  ResponseStore& operator=(const ResponseStore&) = delete;

  // The entry (now most recently used), or null. Valid until the next write.
  [[nodiscard]] const CacheResponse* get(const QString& key);
  // Replaces any entry under the key.
  void put(const QString& key, CacheResponse entry);
  [[nodiscard]] bool contains(const QString& key) const { return _index.contains(key); }
  [[nodiscard]] std::size_t size() const noexcept { return _index.size(); }
  [[nodiscard]] std::size_t capacity() const noexcept { return _capacity; }
  void clear();

private:
  using Item = std::pair<QString, CacheResponse>;

  std::size_t _capacity;
  std::list<Item> _items;  // most recently used first
  std::unordered_map<QString, std::list<Item>::iterator> _index;
};

}  // namespace qorvi::response_cache
