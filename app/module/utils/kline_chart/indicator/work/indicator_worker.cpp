#include "app/module/utils/kline_chart/indicator/work/indicator_worker.h"

#include <exception>

namespace qorvi::kline::indicator {

void collectDepends(IndicatorModel& node, int depth, std::vector<IndicatorModel*>& out) {
  out.clear();
  IndicatorModel* p = node.previous;
  for (int i = 0; i < depth && p != nullptr; ++i, p = p->previous) out.push_back(p);
}

bool IndicatorWorker::calculate(IndicatorModel&, Depends) { return false; }

bool IndicatorWorker::isCacheValid(const RawModel&, const IndicatorModel&) const { return false; }

Expected<Response, Error> IndicatorWorker::run(IndicatorCache& cache) {
  const Request& req = request();
  if (_cache == nullptr) {
    bindCache(&cache, _cacheKey.isEmpty() ? req.type + QLatin1Char('_') + req.symbol : _cacheKey);
  }
  BlockRef block = NodeBlock::make(req.data.size());
  auto nodes = block->nodes();
  for (std::size_t i = 0; i < nodes.size(); ++i) {
    nodes[i].raw = req.data[i];
    nodes[i].time = req.data[i].time;
  }
  try {
    return reallyRun(block);
  } catch (const IndicatorFailure& failure) {
    return Error{req.id, req.symbol, req.type, failure.code};
  }
}

Response IndicatorWorker::reallyRun(const BlockRef& block) {
  const Request& req = request();
  auto nodes = block->nodes();
  try {
    if (!nodes.empty()) {
      IndicatorModel* cached = getCache(nodes.front());
      IndicatorModel* history = cached != nullptr ? cached->previous : nullptr;
      // A tail computed without its history would start every indicator
      // afresh on the newest bars; the caller computes the whole list instead.
      if (req.tail && history == nullptr) throw IndicatorFailure(Error::kHistoryMissing);
      if (history != nullptr) block->linkFirstTo(history);
    }
    for (auto& node : nodes) calculateIndicator(node);
  } catch (const IndicatorFailure&) {
    throw;
  } catch (const std::exception&) {
    throw IndicatorFailure(Error::kComputation);
  }
  coldCache(nodes);
  Response response{req.id, req.symbol, req.type, {}};
  response.data.reserve(nodes.size());
  for (const auto& node : nodes) response.data.push_back(node.values());
  return response;
}

void IndicatorWorker::calculateIndicator(IndicatorModel& node) {
  const auto depends = dependsIndicator(node);
  if (!needRecalculate(depends)) {
    const IndicatorModel* cached = getCache(node);
    if (cached != nullptr && isCacheValid(node.raw, *cached)) {
      useCache(node, *cached);
      return;
    }
  }
  if (calculate(node, depends)) {
    saveCache(node);
  } else {
    removeIndicator(node);
    removeCache(node.time);
  }
}

std::vector<IndicatorModel*> IndicatorWorker::dependsIndicator(IndicatorModel& node) const {
  std::vector<IndicatorModel*> out;
  collectDepends(node, dependsDepth(), out);
  return out;
}

bool IndicatorWorker::needRecalculate(Depends depends) const {
  if (static_cast<int>(depends.size()) < dependsDepth()) return true;
  const int s = valueSlot();
  for (const IndicatorModel* d : depends) {
    if (d->isFreshAt(s) || !d->isValidAt(s)) return true;
  }
  return false;
}

void IndicatorWorker::useCache(IndicatorModel& node, const IndicatorModel& cached) const {
  node.copyIndicator(valueSlot(), cached);
}

void IndicatorWorker::removeIndicator(IndicatorModel& node) const { node.removeIndicator(valueSlot()); }

IndicatorModel* IndicatorWorker::getCache(const IndicatorModel& node) const {
  return _cache != nullptr ? _cache->get(_cacheKey, timeKey(node.time)) : nullptr;
}

void IndicatorWorker::saveCache(IndicatorModel& node) const {
  if (_cache != nullptr) _cache->save(_cacheKey, &node);
}

void IndicatorWorker::removeCache(const QDateTime& time) const {
  if (_cache != nullptr) _cache->remove(_cacheKey, timeKey(time));
}

void IndicatorWorker::coldCache(std::span<IndicatorModel> nodes) {
  for (auto& node : nodes) node.coldAll();
}

}  // namespace qorvi::kline::indicator
