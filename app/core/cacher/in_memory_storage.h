// The entries of a memory cache: a hash map of entries, each with a use stamp
// that a write or a refreshing read raises. Refreshing only writes
// the entry's own stamp (no other entry is touched, which matters when every
// read is a cache miss). The oldest entries are found by one scan and then
// handed out in order while untouched, so dropping the oldest is amortised O(1).
#pragma once

#include "app/core/cacher/cache_entry.h"

#include <QHashFunctions>
#include <algorithm>
#include <atomic>
#include <optional>
#include <unordered_map>
#include <vector>

namespace qorvi::cacher {

template <class K>
struct KeyHash {
  std::size_t operator()(const K& key) const noexcept { return qHash(key); }
};

// A new value on every call in the process, so no two storages (nor one
// storage before and after a change) ever show the same generation.
inline quint64 nextStorageGeneration() {
  static std::atomic<quint64> counter{0};
  return counter.fetch_add(1, std::memory_order_relaxed) + 1;
}

template <class K, class V>
class InMemoryStorage final {
  struct Item;

public:
  using Entry = CacheEntry<K, V>;

  // Where an entry lives. It stays valid while `generation()` is unchanged:
  // map nodes never move, and only dropping an entry changes the generation.
  class Place {
  public:
    Place() = default;
    [[nodiscard]] explicit operator bool() const { return _item != nullptr; }

  private:
    friend class InMemoryStorage;
    explicit Place(Item* item) : _item(item) {}
    Item* _item = nullptr;
  };

  // A capacity below 1 holds one entry.
  explicit InMemoryStorage(int capacity) : _capacity(std::max(1, capacity)) {}

  [[nodiscard]] int capacity() const { return _capacity; }
  [[nodiscard]] int length() const { return int(_items.size()); }
  [[nodiscard]] bool isFull() const { return length() >= _capacity; }

  // The entry under `key`; `refresh` makes it the newest. The pointer holds
  // until the next write.
  [[nodiscard]] Entry* find(const K& key, bool refresh, Place* place = nullptr) {
    const auto it = _items.find(key);
    if (it == _items.end()) {
      return nullptr;
    }
    if (refresh) {
      it->second.stamp = ++_stamp;
    }
    if (place != nullptr) *place = Place(&it->second);
    return &it->second.entry;
  }

  // The entry at a place found under the current generation, without a look-up.
  [[nodiscard]] Entry* at(Place place, bool refresh) {
    if (refresh) place._item->stamp = ++_stamp;
    return &place._item->entry;
  }

  // Changes whenever an entry leaves (removed, evicted, cleared).
  [[nodiscard]] quint64 generation() const { return _generation; }

  // Stores as the newest entry, replacing any entry under the same key.
  Entry& put(Entry entry) {
    const auto it = _items.find(entry.key);
    if (it != _items.end()) {
      it->second.entry = std::move(entry);
      it->second.stamp = ++_stamp;
      return it->second.entry;
    }
    K key = entry.key;
    Item& item = _items.emplace(std::move(key), Item{std::move(entry), ++_stamp}).first->second;
    return item.entry;
  }

  [[nodiscard]] const Entry* oldest() const {
    const Item* found = nullptr;
    for (const auto& [key, item] : _items) {
      if (!found || item.stamp < found->stamp) found = &item;
    }
    return found ? &found->entry : nullptr;
  }

  std::optional<Entry> takeOldest() {
    if (_items.empty()) {
      return std::nullopt;
    }
    Item* victim = nextVictim();
    Entry e = std::move(victim->entry);
    _items.erase(e.key);
    _generation = nextStorageGeneration();
    return e;
  }

  bool remove(const K& key) {
    const auto it = _items.find(key);
    if (it == _items.end()) {
      return false;
    }
    dropVictim(&it->second);
    _items.erase(it);
    _generation = nextStorageGeneration();
    return true;
  }

  void clear() {
    _items.clear();
    _generation = nextStorageGeneration();
    _victims.clear();
    _nextVictim = 0;
  }

  // Every entry, oldest first, as a new list.
  [[nodiscard]] std::vector<Entry> values() const {
    std::vector<const Item*> items;
    items.reserve(_items.size());
    for (const auto& [key, item] : _items) items.push_back(&item);
    std::sort(items.begin(), items.end(), [](const Item* a, const Item* b) { return a->stamp < b->stamp; });
    std::vector<Entry> out;
    out.reserve(items.size());
    for (const Item* item : items) out.push_back(item->entry);
    return out;
  }

private:
  // Held in the map's own nodes (addresses stay put), so a look-up reaches
  // the entry without a further hop.
  struct Item {
    Entry entry;
    quint64 stamp = 0;
  };
  struct Victim {
    Item* item;
    quint64 stamp;
    bool removed = false;
  };

  // The least recently stamped entry. Victims are the oldest entries of the
  // last scan, oldest first; one stamped since then is skipped (it is newer
  // than every other entry now), and the rest are still older than any entry
  // the scan left out.
  Item* nextVictim() {
    while (_nextVictim < _victims.size()) {
      const Victim& v = _victims[_nextVictim++];
      if (!v.removed && v.item->stamp == v.stamp) return v.item;
    }
    _victims.clear();
    _nextVictim = 0;
    for (auto& [key, item] : _items) _victims.push_back(Victim{&item, item.stamp, false});
    const std::size_t keep = std::max<std::size_t>(1, _victims.size() / 8);
    const auto byStamp = [](const Victim& a, const Victim& b) { return a.stamp < b.stamp; };
    std::nth_element(_victims.begin(), _victims.begin() + static_cast<std::ptrdiff_t>(keep - 1), _victims.end(),
                     byStamp);
    _victims.resize(keep);
    std::sort(_victims.begin(), _victims.end(), byStamp);
    _nextVictim = 1;
    return _victims.front().item;
  }

  // A removed entry must not stay among the victims.
  void dropVictim(const Item* item) {
    for (std::size_t i = _nextVictim; i < _victims.size(); ++i) {
      if (_victims[i].item == item) _victims[i].removed = true;
    }
  }

  int _capacity;
  quint64 _stamp = 0;
  quint64 _generation = nextStorageGeneration();
  std::unordered_map<K, Item, KeyHash<K>> _items;
  std::vector<Victim> _victims;
  std::size_t _nextVictim = 0;
};

}  // namespace qorvi::cacher
