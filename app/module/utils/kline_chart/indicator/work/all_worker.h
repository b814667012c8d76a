// The work unit the chart sends: one request and the indicator types to
// compute for it. It expands the types into the workers of the catalogue and
// runs them together bar by bar, so a bar's history and its cached node are
// looked up once for all of them.
#pragma once

#include "app/module/utils/kline_chart/indicator/indicator_type.h"
#include "app/module/utils/kline_chart/indicator/work/indicator_worker.h"

#include <memory>
#include <vector>

namespace qorvi::kline::indicator {

struct IndicatorTypeWorker {
  // The workers of one type, the n-variants in period order.
  [[nodiscard]] static std::vector<std::unique_ptr<IndicatorWorker>> worker(IndicatorType type,
                                                                            const Request* request);
};

// The cache key of a request: period + "_" + symbol, then the adjustment, the
// US phase and the indicator set, so that two charts of one security and
// period that differ in any of them never continue each other's history.
[[nodiscard]] QString geneCacheKey(const Request& request, const std::vector<IndicatorType>& types);

class AllWorker final : public IndicatorWorker {
public:
  AllWorker(Request request, std::vector<IndicatorType> types);

  [[nodiscard]] QString workerTag() const override { return QStringLiteral("all"); }
  [[nodiscard]] int dependsDepth() const override { return 0; }

  // With no workers the nodes come back as they are and the cache is not
  // touched.
  Response reallyRun(const BlockRef& block) override;
  void calculateIndicator(IndicatorModel& node) override;

  [[nodiscard]] const std::vector<IndicatorType>& types() const { return _types; }
  // Built from the types on first use and kept.
  [[nodiscard]] const std::vector<std::unique_ptr<IndicatorWorker>>& works();
  // Bars of the last run for which at least one value was computed rather
  // than taken from the cache.
  [[nodiscard]] int computedBars() const { return _computedBars; }
  // The most earlier bars any of the workers reads.
  [[nodiscard]] int maxDepth() {
    works();
    return _maxDepth;
  }
  // Computes nodes already linked to their history, in bar order, without a
  // cache, and leaves their values settled as an answer does: the chart's
  // own thread computes its newest bars so. Throws IndicatorFailure.
  void computeLinked(std::span<IndicatorModel> nodes);

private:
  // Owned apart so the workers' pointer to it survives moves of this object.
  std::unique_ptr<Request> _request;
  std::vector<IndicatorType> _types;
  std::vector<std::unique_ptr<IndicatorWorker>> _works;
  bool _built = false;
  int _maxDepth = 0;
  int _computedBars = 0;
  // The earlier bars of the node under way, nearest first, with their closes
  // and volumes: [_windowStart, _windowStart + _windowCount) of the three
  // buffers. The next node of the chain takes the window over with one more
  // entry at its front instead of walking its history again; the window
  // moves to the buffers' end when it reaches their start.
  void takeDepends(IndicatorModel& node);
  // The node's window, with the closes and volumes the averages read.
  Depends windowFor(IndicatorModel& node);
  std::vector<IndicatorModel*> _depends;
  std::vector<double> _closes;
  std::vector<double> _volumes;
  std::size_t _windowStart = 0;
  std::size_t _windowCount = 0;
  // The node the window was taken for; none at the start of a run.
  const IndicatorModel* _windowOf = nullptr;
  DependsSeries _series;
  std::vector<IndicatorWorker*> _toCompute;
  std::vector<std::size_t> _toComputeDepth;
  std::vector<IndicatorWorker*> _candidates;
  std::vector<std::size_t> _candidateDepth;
};

}  // namespace qorvi::kline::indicator
