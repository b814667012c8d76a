// One indicator computation over a list of bars, and the rules every
// indicator shares: which earlier bars a value depends on, when a bar must be
// computed again, and when the value of an earlier computation of the same
// bar may stand. Runs on the indicator worker thread only.
#pragma once

#include "app/module/utils/kline_chart/indicator/indicator_cache.h"
#include "app/module/utils/kline_chart/indicator/indicator_messages.h"
#include "app/module/utils/kline_chart/indicator/indicator_model.h"
#include "expected/expected.h"

#include <QString>
#include <span>
#include <stdexcept>
#include <vector>

namespace qorvi::kline::indicator {

// Earlier nodes of a bar, nearest first.
using Depends = std::span<IndicatorModel* const>;

// The closes and volumes of a node's earlier bars, nearest first, gathered
// once per bar for all the averages that read them.
struct DependsSeries {
  const double* closes = nullptr;
  const double* volumes = nullptr;
  std::size_t count = 0;
};

// Ends a computation with the error code it carries.
class IndicatorFailure final : public std::runtime_error {
public:
  explicit IndicatorFailure(int code) : std::runtime_error("indicator computation failed"), code(code) {}
  int code;
};

class IndicatorWorker {
public:
  IndicatorWorker() = default;
  explicit IndicatorWorker(const Request* request) : _request(request) {}
  IndicatorWorker(const IndicatorWorker&) = delete;
  IndicatorWorker& operator=(const IndicatorWorker&) = delete;
  virtual ~IndicatorWorker() = default;

  // The tag its values are stored under, and its value slot (-1 for none).
  [[nodiscard]] virtual QString workerTag() const { return {}; }
  [[nodiscard]] virtual int valueSlot() const { return -1; }
  // How many earlier bars the value of a bar depends on.
  [[nodiscard]] virtual int dependsDepth() const { return 0; }
  // The value of one bar; false when it has none.
  virtual bool calculate(IndicatorModel& node, Depends depends);
  // Whether the value the cached node of the same time holds may stand for a
  // bar with these inputs.
  [[nodiscard]] virtual bool isCacheValid(const RawModel& raw, const IndicatorModel& cached) const;

  // Builds the nodes of the request's bars and computes them. The cache is
  // the worker thread's own.
  [[nodiscard]] Expected<Response, Error> run(IndicatorCache& cache);
  // Computes the given nodes (one block, in bar order) and answers them, or
  // throws IndicatorFailure.
  virtual Response reallyRun(const BlockRef& block);
  virtual void calculateIndicator(IndicatorModel& node);

  // Up to dependsDepth earlier nodes, nearest first.
  [[nodiscard]] std::vector<IndicatorModel*> dependsIndicator(IndicatorModel& node) const;
  [[nodiscard]] bool needRecalculate(Depends depends) const;
  void useCache(IndicatorModel& node, const IndicatorModel& cached) const;
  void removeIndicator(IndicatorModel& node) const;
  [[nodiscard]] IndicatorModel* getCache(const IndicatorModel& node) const;
  void saveCache(IndicatorModel& node) const;
  void removeCache(const QDateTime& time) const;
  static void coldCache(std::span<IndicatorModel> nodes);

  [[nodiscard]] const Request& request() const { return *_request; }
  // The key this computation's history is kept under.
  [[nodiscard]] const QString& cacheKey() const { return _cacheKey; }
  // Sets the cache and key a worker reads and writes (an AllWorker passes its
  // own to the workers it runs).
  void bindCache(IndicatorCache* cache, QString key) {
    _cache = cache;
    _cacheKey = std::move(key);
  }
  // Earlier bars' inputs gathered by the runner, when it has them.
  void setSeries(const DependsSeries* series) { _series = series; }

protected:
  void setRequest(const Request* request) { _request = request; }
  [[nodiscard]] IndicatorCache* cache() const { return _cache; }
  [[nodiscard]] const DependsSeries* series() const { return _series; }

private:
  const Request* _request = nullptr;
  IndicatorCache* _cache = nullptr;
  QString _cacheKey;
  const DependsSeries* _series = nullptr;
};

// Follows `previous` from the node at most `depth` times into `out`.
void collectDepends(IndicatorModel& node, int depth, std::vector<IndicatorModel*>& out);

// NaN when either is NaN.
[[nodiscard]] inline double nanMax(double a, double b) { return (a != a || b != b) ? kNaN : (a > b ? a : b); }
[[nodiscard]] inline double nanMin(double a, double b) { return (a != a || b != b) ? kNaN : (a < b ? a : b); }

}  // namespace qorvi::kline::indicator
