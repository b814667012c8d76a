// The entries of a memory cache: a hash map over a list kept oldest first, so
// finding, refreshing and dropping the oldest entry are all O(1).
#pragma once

#include "app/core/cacher/cache_entry.h"

#include <QHashFunctions>
#include <algorithm>
#include <list>
#include <optional>
#include <unordered_map>
#include <vector>

namespace qorvi::cacher {

template <class K>
struct KeyHash {
  std::size_t operator()(const K& key) const noexcept { return qHash(key); }
};

template <class K, class V>
class InMemoryStorage final {
public:
  using Entry = CacheEntry<K, V>;

  // A capacity below 1 holds one entry.
  explicit InMemoryStorage(int capacity) : _capacity(std::max(1, capacity)) {}

  [[nodiscard]] int capacity() const { return _capacity; }
  [[nodiscard]] int length() const { return int(_index.size()); }
  [[nodiscard]] bool isFull() const { return length() >= _capacity; }

  // The entry under `key`; `refresh` makes it the newest. The pointer holds
  // until the next write.
  [[nodiscard]] Entry* find(const K& key, bool refresh) {
    const auto it = _index.find(key);
    if (it == _index.end()) {
      return nullptr;
    }
    if (refresh) {
      _order.splice(_order.end(), _order, it->second);
    }
    return &*it->second;
  }

  // Stores as the newest entry, replacing any entry under the same key.
  Entry& put(Entry entry) {
    const auto it = _index.find(entry.key);
    if (it != _index.end()) {
      *it->second = std::move(entry);
      _order.splice(_order.end(), _order, it->second);
      return *it->second;
    }
    _order.push_back(std::move(entry));
    auto last = std::prev(_order.end());
    _index.emplace(last->key, last);
    return *last;
  }

  [[nodiscard]] const Entry* oldest() const { return _order.empty() ? nullptr : &_order.front(); }

  std::optional<Entry> takeOldest() {
    if (_order.empty()) {
      return std::nullopt;
    }
    _index.erase(_order.front().key);
    Entry e = std::move(_order.front());
    _order.pop_front();
    return e;
  }

  bool remove(const K& key) {
    const auto it = _index.find(key);
    if (it == _index.end()) {
      return false;
    }
    _order.erase(it->second);
    _index.erase(it);
    return true;
  }

  void clear() {
    _index.clear();
    _order.clear();
  }

  // Every entry, oldest first, as a new list.
  [[nodiscard]] std::vector<Entry> values() const { return std::vector<Entry>(_order.begin(), _order.end()); }

private:
  int _capacity;
  std::list<Entry> _order;
  std::unordered_map<K, typename std::list<Entry>::iterator, KeyHash<K>> _index;
};

}  // namespace qorvi::cacher
