#include "app/module/utils/kline_chart/indicator/indicator_cache.h"

#include <algorithm>

namespace qorvi::kline::indicator {

CacheModel::~CacheModel() {
  for (auto& [time, node] : _nodes) NodeBlock::release(node->block());
}

IndicatorModel* CacheModel::get(qint64 time) const {
  const auto it = _nodes.find(time);
  return it == _nodes.end() ? nullptr : it->second;
}

void CacheModel::put(IndicatorModel* node) {
  node->block()->addRef();
  auto [it, inserted] = _nodes.try_emplace(timeKey(node->time), node);
  if (!inserted) {
    NodeBlock* old = it->second->block();
    it->second = node;
    NodeBlock::release(old);
  }
}

void CacheModel::remove(qint64 time) {
  const auto it = _nodes.find(time);
  if (it == _nodes.end()) return;
  NodeBlock* old = it->second->block();
  _nodes.erase(it);
  NodeBlock::release(old);
}

CacheModel* IndicatorCache::touch(const QString& key) {
  if (!_lru) return nullptr;
  auto it = std::find_if(_lru->begin(), _lru->end(), [&](const Entry& e) { return e.first == key; });
  if (it == _lru->end()) return nullptr;
  if (it != _lru->begin()) std::rotate(_lru->begin(), it, it + 1);
  return _lru->front().second.get();
}

IndicatorModel* IndicatorCache::get(const QString& key, qint64 time) {
  if (!_lru || _lru->empty()) return nullptr;
  CacheModel* model = touch(key);
  return model != nullptr ? model->get(time) : nullptr;
}

void IndicatorCache::save(const QString& key, IndicatorModel* node) {
  if (!_lru) _lru = std::make_unique<std::vector<Entry>>();
  CacheModel* model = touch(key);
  if (model == nullptr) {
    if (_lru->size() >= kCapacity) _lru->pop_back();
    _lru->insert(_lru->begin(), Entry(key, std::make_unique<CacheModel>()));
    model = _lru->front().second.get();
  }
  model->put(node);
}

void IndicatorCache::remove(const QString& key, qint64 time) {
  CacheModel* model = touch(key);
  if (model == nullptr) return;
  model->remove(time);
  if (model->isEmpty()) {
    _lru->erase(_lru->begin());
    if (_lru->empty()) _lru.reset();
  }
}

QStringList IndicatorCache::keys() const {
  QStringList out;
  if (_lru) {
    for (const auto& e : *_lru) out << e.first;
  }
  return out;
}

const CacheModel* IndicatorCache::model(const QString& key) const {
  if (!_lru) return nullptr;
  for (const auto& e : *_lru) {
    if (e.first == key) return e.second.get();
  }
  return nullptr;
}

}  // namespace qorvi::kline::indicator
