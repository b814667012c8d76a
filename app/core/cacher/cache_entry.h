// One cached pair with the times it was made and last read.
#pragma once

#include "clock/clock.h"

#include <QDateTime>

namespace qorvi::cacher {

template <class K, class V>
struct CacheEntry final {
  K key;
  V value;
  qint64 createdMs = 0;
  qint64 lastUseMs = 0;

  // Local times.
  [[nodiscard]] QDateTime created() const { return QDateTime::fromMSecsSinceEpoch(createdMs); }
  [[nodiscard]] QDateTime lastUse() const { return QDateTime::fromMSecsSinceEpoch(lastUseMs); }

  void updateUseTime(const clock::Clock& clock) { lastUseMs = clock.msSinceEpoch(); }
};

}  // namespace qorvi::cacher
