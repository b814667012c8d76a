// A memory cache that evicts the entry written longest ago; reads do not
// change the order.
#pragma once

#include "app/core/cacher/cache.h"

namespace qorvi::cacher {

template <class K, class V>
class SimpleCache final : public Cache<K, V> {
public:
  using Cache<K, V>::Cache;

protected:
  [[nodiscard]] bool readRefreshes() const override { return false; }
};

}  // namespace qorvi::cacher
