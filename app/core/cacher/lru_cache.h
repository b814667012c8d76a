// A memory cache that evicts the least recently used entry (written or read).
#pragma once

#include "app/core/cacher/cache.h"

namespace qorvi::cacher {

template <class K, class V>
class LruCache final : public Cache<K, V> {
public:
  using Cache<K, V>::Cache;

protected:
  [[nodiscard]] bool readRefreshes() const override { return true; }
};

}  // namespace qorvi::cacher
