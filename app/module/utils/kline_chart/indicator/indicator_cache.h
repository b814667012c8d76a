// The worker thread's memory of earlier computations: for each chart (its
// key), the node last computed for every bar time. Holding a node keeps its
// whole chain of earlier bars alive, which is what lets a pushed tail find
// its history. At most ten charts are kept; the least recently used goes.
#pragma once

#include "app/module/utils/kline_chart/indicator/indicator_model.h"

#include <QString>
#include <QStringList>
#include <cstddef>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

namespace qorvi::kline::indicator {

// Bar time (ms since the epoch of the naive time) to node.
class CacheModel final {
public:
  CacheModel() = default;
  CacheModel(const CacheModel&) = delete;
  CacheModel& operator=(const CacheModel&) = delete;
  ~CacheModel();

  [[nodiscard]] IndicatorModel* get(qint64 time) const;
  // Stores the node under its own time, replacing the node held before.
  void put(IndicatorModel* node);
  void remove(qint64 time);
  [[nodiscard]] bool isEmpty() const { return _nodes.empty(); }
  [[nodiscard]] bool isNotEmpty() const { return !_nodes.empty(); }
  [[nodiscard]] std::size_t size() const { return _nodes.size(); }

private:
  std::unordered_map<qint64, IndicatorModel*> _nodes;
};

class IndicatorCache final {
public:
  static constexpr std::size_t kCapacity = 10;

  IndicatorCache() = default;
  IndicatorCache(const IndicatorCache&) = delete;
  IndicatorCache& operator=(const IndicatorCache&) = delete;

  // The node saved for the time under the key, or none. A found key becomes
  // the most recently used.
  [[nodiscard]] IndicatorModel* get(const QString& key, qint64 time);
  // Makes the key the most recently used; an eleventh key drops the least
  // recently used one with all its nodes.
  void save(const QString& key, IndicatorModel* node);
  // Drops the node of that time; a key left empty goes, and the map with its
  // last key.
  void remove(const QString& key, qint64 time);

  [[nodiscard]] bool hasMap() const { return _lru != nullptr; }
  // Most recently used first.
  [[nodiscard]] QStringList keys() const;
  [[nodiscard]] const CacheModel* model(const QString& key) const;

private:
  using Entry = std::pair<QString, std::unique_ptr<CacheModel>>;
  // Moves the key's entry to the front; nullptr when absent.
  CacheModel* touch(const QString& key);

  // Front is the most recently used.
  std::unique_ptr<std::vector<Entry>> _lru;
};

[[nodiscard]] inline qint64 timeKey(const QDateTime& time) { return time.toMSecsSinceEpoch(); }

}  // namespace qorvi::kline::indicator
