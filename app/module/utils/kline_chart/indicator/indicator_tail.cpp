#include "app/module/utils/kline_chart/indicator/indicator_tail.h"

#include "app/module/utils/kline_chart/indicator/indicator_helper.h"
#include "app/module/utils/kline_chart/indicator/work/all_worker.h"

#include <algorithm>
#include <atomic>
#include <bit>

namespace qorvi::kline::indicator {

namespace {

std::atomic<std::uint64_t> gNextStamp{1};

bool same(double a, double b) { return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b); }

// The numbers the workers read; the time only keys the worker's cache.
bool sameInputs(const RawModel& a, const RawModel& b) {
  return same(a.close, b.close) && same(a.high, b.high) && same(a.low, b.low) && same(a.volume, b.volume) &&
         same(a.price, b.price);
}

}  // namespace

IndicatorTail::IndicatorTail() = default;
IndicatorTail::~IndicatorTail() = default;

std::uint64_t IndicatorTail::takeStamps(std::size_t count) {
  return gNextStamp.fetch_add(std::max<std::size_t>(count, 1), std::memory_order_relaxed);
}

void IndicatorTail::reset(const TailKey& key) {
  _key = key;
  _entries.clear();
  _chain.clear();
  _chainBars.clear();
  _workerBehind.reset();
  Request request;
  request.symbol = key.symbol;
  request.type = key.name;
  request.adjustment = key.adjustment;
  request.phase = key.phase;
  _worker = std::make_unique<AllWorker>(std::move(request), key.types);
}

void IndicatorTail::record(const TailKey& key, std::span<const RawModel> raws, std::uint64_t firstStamp,
                           std::span<const IndicatorValues> values) {
  if (!_key || !(*_key == key)) reset(key);
  const std::size_t count = std::min(raws.size(), values.size());
  const std::size_t skip = count > kKeptBars ? count - kKeptBars : 0;
  for (std::size_t k = skip; k < count; ++k) {
    Entry& e = _entries.emplace_back();
    e.stamp = firstStamp + k;
    e.node = IndicatorModel(raws[k]);
    static_cast<IndicatorValues&>(e.node) = values[k];
  }
  // Answers no list shows pile up only until the next one.
  if (_entries.size() > kMostEntries + kKeptBars) {
    while (_entries.size() > kMostEntries + kKeptBars) _entries.pop_front();
    _chain.clear();
    _chainBars.clear();
  }
}

std::size_t IndicatorTail::find(std::uint64_t stamp) const {
  if (stamp == 0) return _entries.size();
  const auto it = std::lower_bound(_entries.begin(), _entries.end(), stamp,
                                   [](const Entry& e, std::uint64_t s) { return e.stamp < s; });
  return it != _entries.end() && it->stamp == stamp ? std::size_t(it - _entries.begin()) : _entries.size();
}

std::optional<KlineList> IndicatorTail::compute(const TailKey& key, const KlineBars& bars, std::size_t from) {
  if (!_key || !(*_key == key) || !_worker) return std::nullopt;
  std::size_t end = from;
  while (end < bars.size() && bars[end] && !bars[end]->isPlaceholder) ++end;
  if (from >= end || end - from > kMostBars) return std::nullopt;
  // The bars the workers read, each as the computation that made it left it.
  const std::size_t depth = std::min(from, static_cast<std::size_t>(std::max(_worker->maxDepth(), 0)));
  bool read = _chainBars.size() == depth && _chain.size() == depth;
  for (std::size_t k = 0; read && k < depth; ++k) read = bars[from - depth + k].get() == _chainBars[k];
  if (!read) {
    _chain.clear();
    _chainBars.clear();
    std::size_t at = _entries.size();
    for (std::size_t j = from - depth; j < from; ++j) {
      const KlineVOPtr& bar = bars[j];
      if (!bar || bar->isPlaceholder) return std::nullopt;
      // Neighbouring bars mostly have neighbouring entries.
      at = at + 1 < _entries.size() && _entries[at + 1].stamp == bar->indicatorStamp ? at + 1
                                                                                     : find(bar->indicatorStamp);
      if (at == _entries.size() || !sameInputs(_entries[at].node.raw, IndicatorHelper::toRaw(*bar))) {
        _chain.clear();
        return std::nullopt;
      }
      _chain.push_back(&_entries[at]);
    }
    // Only the bars read are linked: no worker reads further back. A list
    // shorter than that starts its history where the full pass does.
    for (std::size_t k = 0; k < _chain.size(); ++k) {
      _chain[k]->node.previous = k > 0 ? &_chain[k - 1]->node : nullptr;
      _chainBars.push_back(bars[from - depth + k].get());
    }
  }
  _fresh.clear();
  _fresh.reserve(end - from);
  for (std::size_t j = from; j < end; ++j) _fresh.emplace_back(IndicatorHelper::toRaw(*bars[j]));
  for (std::size_t k = 0; k < _fresh.size(); ++k) {
    _fresh[k].previous = k > 0 ? &_fresh[k - 1] : (_chain.empty() ? nullptr : &_chain.back()->node);
  }
  try {
    _worker->computeLinked(_fresh);
  } catch (const std::exception&) {
    return std::nullopt;
  }
  const std::uint64_t first = takeStamps(_fresh.size());
  KlineList out;
  out.reserve(_fresh.size());
  const std::size_t madeFrom = _entries.size();
  for (std::size_t k = 0; k < _fresh.size(); ++k) {
    auto bar = std::make_shared<KlineVO>(*bars[from + k]);
    IndicatorHelper::setIndicator(*bar, _fresh[k]);
    bar->indicatorStamp = first + k;
    out.push_back(std::move(bar));
    Entry& e = _entries.emplace_back();
    e.stamp = first + k;
    e.node = _fresh[k];
  }
  const QDateTime& oldest = bars[from]->time;
  if (!_workerBehind || oldest < *_workerBehind) _workerBehind = oldest;
  if (_entries.size() > kMostEntries) prune(madeFrom);
  return out;
}

void IndicatorTail::prune(std::size_t madeFrom) {
  std::vector<std::uint64_t> keep;
  keep.reserve(_chain.size());
  for (const Entry* e : _chain) keep.push_back(e->stamp);
  std::sort(keep.begin(), keep.end());
  std::deque<Entry> kept;
  std::size_t k = 0;
  for (std::size_t i = 0; i < _entries.size(); ++i) {
    Entry& e = _entries[i];
    while (k < keep.size() && keep[k] < e.stamp) ++k;
    if (i >= madeFrom || (k < keep.size() && keep[k] == e.stamp)) kept.push_back(std::move(e));
  }
  _entries = std::move(kept);
  _chain.clear();
  _chainBars.clear();
}

std::size_t IndicatorTail::workerFrom(const KlineBars& bars, std::size_t from) const {
  if (!_workerBehind) return from;
  std::size_t at = std::min(from, bars.size());
  // The bars this thread computed are the newest: walk back over them only.
  std::size_t i = bars.size();
  while (i > 0) {
    const KlineVOPtr& bar = bars[i - 1];
    if (bar && !bar->isPlaceholder && bar->time < *_workerBehind) break;
    --i;
  }
  return std::min(at, i);
}

}  // namespace qorvi::kline::indicator
