#include "app/module/utils/kline_chart/indicator/work/all_worker.h"

#include "app/module/utils/kline_chart/indicator/work/boll_worker.h"
#include "app/module/utils/kline_chart/indicator/work/dmi_worker.h"
#include "app/module/utils/kline_chart/indicator/work/kdj_worker.h"
#include "app/module/utils/kline_chart/indicator/work/macd_worker.h"
#include "app/module/utils/kline_chart/indicator/work/obv_work.h"
#include "app/module/utils/kline_chart/indicator/work/price_ema_work.h"
#include "app/module/utils/kline_chart/indicator/work/price_ma_work.h"
#include "app/module/utils/kline_chart/indicator/work/rsi_work.h"
#include "app/module/utils/kline_chart/indicator/work/sar_work.h"
#include "app/module/utils/kline_chart/indicator/work/volume_ma_work.h"
#include "app/module/utils/kline_chart/indicator/work/wr_work.h"

#include <algorithm>

namespace qorvi::kline::indicator {

std::vector<std::unique_ptr<IndicatorWorker>> IndicatorTypeWorker::worker(IndicatorType type, const Request* request) {
  std::vector<std::unique_ptr<IndicatorWorker>> out;
  auto periods = [&](auto make) {
    for (int n : slot::kPeriods) out.push_back(make(n));
  };
  switch (type) {
    case IndicatorType::ma: periods([&](int n) { return std::make_unique<PriceMaWork>(request, n); }); break;
    case IndicatorType::boll: out.push_back(std::make_unique<BollWorker>(request)); break;
    case IndicatorType::ema: periods([&](int n) { return std::make_unique<PriceEmaWork>(request, n); }); break;
    case IndicatorType::sar: out.push_back(std::make_unique<SARWork>(request)); break;
    case IndicatorType::macd: out.push_back(std::make_unique<MACDWorker>(request)); break;
    case IndicatorType::kdj: out.push_back(std::make_unique<KDJWorker>(request)); break;
    case IndicatorType::rsi: out.push_back(std::make_unique<RSIWork>(request)); break;
    case IndicatorType::dmi: out.push_back(std::make_unique<DMIWorker>(request)); break;
    case IndicatorType::wr: out.push_back(std::make_unique<WRWork>(request)); break;
    case IndicatorType::obv: out.push_back(std::make_unique<OBVWork>(request)); break;
    case IndicatorType::mavol: periods([&](int n) { return std::make_unique<VolumeMAWork>(request, n); }); break;
  }
  return out;
}

QString geneCacheKey(const Request& request, const std::vector<IndicatorType>& types) {
  // The set, not the order or repeats, decides which values the nodes hold.
  std::array<bool, kIndicatorTypeCount> in{};
  for (auto t : types) in[static_cast<std::size_t>(utils::enumIndex(t))] = true;
  QString set;
  for (std::size_t i = 0; i < in.size(); ++i) {
    if (!in[i]) continue;
    if (!set.isEmpty()) set += QLatin1Char(',');
    const auto name = utils::enumName(static_cast<IndicatorType>(i));
    set += QLatin1String(name.data(), static_cast<qsizetype>(name.size()));
  }
  return request.type + QLatin1Char('_') + request.symbol + QLatin1Char('|') + request.adjustment +
         QLatin1Char('|') + request.phase + QLatin1Char('|') + set;
}

AllWorker::AllWorker(Request request, std::vector<IndicatorType> types)
    : _request(std::make_unique<Request>(std::move(request))), _types(std::move(types)) {
  setRequest(_request.get());
}

const std::vector<std::unique_ptr<IndicatorWorker>>& AllWorker::works() {
  if (!_built) {
    _built = true;
    for (auto type : _types) {
      for (auto& w : IndicatorTypeWorker::worker(type, _request.get())) {
        _maxDepth = std::max(_maxDepth, w->dependsDepth());
        w->setSeries(&_series);
        _works.push_back(std::move(w));
      }
    }
  }
  return _works;
}

Response AllWorker::reallyRun(const BlockRef& block) {
  if (works().empty()) {
    Response response{request().id, request().symbol, request().type, {}};
    for (const auto& node : block->nodes()) response.data.push_back(node.values());
    return response;
  }
  _computedBars = 0;
  // Nodes of an earlier run may be gone, and their memory reused.
  _windowOf = nullptr;
  const QString key = geneCacheKey(request(), _types);
  for (auto& w : _works) w->bindCache(cache(), key);
  bindCache(cache(), key);
  return IndicatorWorker::reallyRun(block);
}

void AllWorker::computeLinked(std::span<IndicatorModel> nodes) {
  works();
  _computedBars = 0;
  _windowOf = nullptr;
  for (auto& w : _works) w->bindCache(nullptr, {});
  bindCache(nullptr, {});
  try {
    // No cache: every worker computes, as `calculateIndicator` does when the
    // cache holds nothing.
    for (auto& node : nodes) {
      const Depends depends = windowFor(node);
      for (auto& w : _works) {
        const std::size_t depth = std::min(depends.size(), static_cast<std::size_t>(w->dependsDepth()));
        if (!w->calculate(node, depends.first(depth))) w->removeIndicator(node);
      }
    }
  } catch (const IndicatorFailure&) {
    throw;
  } catch (const std::exception&) {
    throw IndicatorFailure(Error::kComputation);
  }
  coldCache(nodes);
}

void AllWorker::takeDepends(IndicatorModel& node) {
  const auto depth = static_cast<std::size_t>(_maxDepth);
  const std::size_t room = std::max<std::size_t>(64, 8 * depth);
  if (_depends.size() != room) {
    _depends.assign(room, nullptr);
    _closes.assign(room, 0);
    _volumes.assign(room, 0);
    _windowOf = nullptr;
  }
  if (depth > 0 && _windowOf != nullptr && node.previous == _windowOf) {
    // The node before is the newest earlier bar; the oldest one may drop out.
    std::size_t keep = std::min(_windowCount, depth - 1);
    if (_windowStart == 0) {
      const std::size_t to = room - keep;
      std::copy(_depends.begin(), _depends.begin() + static_cast<long>(keep), _depends.begin() + static_cast<long>(to));
      std::copy(_closes.begin(), _closes.begin() + static_cast<long>(keep), _closes.begin() + static_cast<long>(to));
      std::copy(_volumes.begin(), _volumes.begin() + static_cast<long>(keep), _volumes.begin() + static_cast<long>(to));
      _windowStart = to;
    }
    --_windowStart;
    IndicatorModel* previous = node.previous;
    _depends[_windowStart] = previous;
    _closes[_windowStart] = previous->raw.close;
    _volumes[_windowStart] = previous->raw.volume;
    _windowCount = keep + 1;
  } else {
    // A node that does not follow the last one: its history walked once.
    _windowStart = room - depth;
    _windowCount = 0;
    for (IndicatorModel* p = node.previous; p != nullptr && _windowCount < depth; p = p->previous) {
      const std::size_t at = _windowStart + _windowCount++;
      _depends[at] = p;
      _closes[at] = p->raw.close;
      _volumes[at] = p->raw.volume;
    }
  }
  _windowOf = &node;
}

Depends AllWorker::windowFor(IndicatorModel& node) {
  // One window of earlier bars serves every worker: each takes its own prefix
  // of it.
  takeDepends(node);
  _series = DependsSeries{_closes.data() + _windowStart, _volumes.data() + _windowStart, _windowCount};
  return Depends(_depends.data() + _windowStart, _windowCount);
}

void AllWorker::calculateIndicator(IndicatorModel& node) {
  const Depends window = windowFor(node);
  IndicatorModel* const* depends = window.data();
  const std::size_t count = window.size();
  _toCompute.clear();
  _toComputeDepth.clear();
  _candidates.clear();
  _candidateDepth.clear();
  for (auto& w : _works) {
    const std::size_t depth = std::min(count, static_cast<std::size_t>(w->dependsDepth()));
    if (w->needRecalculate(Depends(depends, depth))) {
      _toCompute.push_back(w.get());
      _toComputeDepth.push_back(depth);
    } else {
      _candidates.push_back(w.get());
      _candidateDepth.push_back(depth);
    }
  }
  bool fromCache = false;
  if (!_candidates.empty()) {
    const IndicatorModel* cached = getCache(node);
    for (std::size_t i = 0; i < _candidates.size(); ++i) {
      IndicatorWorker* w = _candidates[i];
      if (cached != nullptr && w->isCacheValid(node.raw, *cached)) {
        w->useCache(node, *cached);
        fromCache = true;
      } else {
        _toCompute.push_back(w);
        _toComputeDepth.push_back(_candidateDepth[i]);
      }
    }
  }
  bool computed = false;
  for (std::size_t i = 0; i < _toCompute.size(); ++i) {
    IndicatorWorker* w = _toCompute[i];
    if (w->calculate(node, Depends(depends, _toComputeDepth[i]))) {
      computed = true;
    } else {
      w->removeIndicator(node);
    }
  }
  if (computed) {
    ++_computedBars;
    saveCache(node);
  } else if (!fromCache) {
    removeCache(node.time);
  }
}

}  // namespace qorvi::kline::indicator
