#include "response_cache/response_store.h"

namespace qorvi::response_cache {

const CacheResponse* ResponseStore::get(const QString& key) {
  const auto found = _index.find(key);
  if (found == _index.end()) {
    return nullptr;
  }
  _items.splice(_items.begin(), _items, found->second);
  return &found->second->second;
}

void ResponseStore::put(const QString& key, CacheResponse entry) {
  if (const auto found = _index.find(key); found != _index.end()) {
    found->second->second = std::move(entry);
    _items.splice(_items.begin(), _items, found->second);
    return;
  }
  if (_index.size() >= _capacity) {
    _index.erase(_items.back().first);
    _items.pop_back();
  }
  _items.emplace_front(key, std::move(entry));
  _index.emplace(key, _items.begin());
}

void ResponseStore::clear() {
  _index.clear();
  _items.clear();
}

}  // namespace qorvi::response_cache
