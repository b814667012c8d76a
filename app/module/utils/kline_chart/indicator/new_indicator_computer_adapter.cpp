#include "app/module/utils/kline_chart/indicator/new_indicator_computer_adapter.h"

#include "app/module/utils/kline_chart/indicator/indicator_helper.h"

#include "app/module/utils/kline_chart/model/on_thread_pool.h"

#include <QCoreApplication>
#include <algorithm>
#include <cstdint>
#include <span>
#include <utility>

namespace qorvi::kline::indicator {

namespace {

std::size_t firstPlaceholder(const KlineList& bars) {
  const auto it = std::find_if(bars.begin(), bars.end(), [](const KlineVOPtr& b) { return b && b->isPlaceholder; });
  return static_cast<std::size_t>(it - bars.begin());
}

template <class Bars>
std::vector<RawModel> rawsOf(const Bars& bars, std::size_t from, std::size_t to) {
  std::vector<RawModel> raws;
  raws.reserve(to - from);
  for (std::size_t i = from; i < to; ++i) raws.push_back(IndicatorHelper::toRaw(*bars[i]));
  return raws;
}

// Bars [from, from + models.size()) as new bars carrying the models' values,
// stamped `firstStamp` on.
void applyValues(KlineList& bars, std::size_t from, const std::vector<IndicatorValues>& models,
                 std::uint64_t firstStamp) {
  for (std::size_t k = 0; k < models.size(); ++k) {
    auto bar = std::make_shared<KlineVO>(*bars[from + k]);
    IndicatorHelper::setIndicator(*bar, models[k]);
    bar->indicatorStamp = firstStamp + k;
    bars[from + k] = std::move(bar);
  }
}

TailKey tailKeyOf(const QString& symbol, const QString& name, const std::vector<profile::ChartIndex>& indicators,
                  const IndicatorOptions& options) {
  return TailKey{symbol, name, options.adjustment, options.phase, indicatorTypesOf(indicators)};
}

// Keeps the newest of the answered bars [from, from + models.size()) of
// `bars` in `tail`, and answers the stamp of the first.
template <class Bars>
std::uint64_t keep(IndicatorTail* tail, const TailKey& key, const Bars& bars, std::size_t from,
                   const std::vector<IndicatorValues>& models) {
  const std::uint64_t first = IndicatorTail::takeStamps(models.size());
  if (tail == nullptr) return first;
  const std::size_t skip = models.size() > IndicatorTail::kKeptBars ? models.size() - IndicatorTail::kKeptBars : 0;
  const std::vector<RawModel> raws = rawsOf(bars, from + skip, from + models.size());
  tail->record(key, raws, first + skip, std::span<const IndicatorValues>(models).subspan(skip));
  return first;
}

// Past this many bars the new bars are made on the thread pool: copying
// thousands of bars after a full pass (a load, older bars paged in) would hold
// the UI thread for milliseconds. Bars are immutable, so the pool reads the
// shared ones safely.
constexpr std::size_t kPoolFrom = 512;

QCoro::Task<KlineList> withValues(KlineList bars, std::size_t from, std::vector<IndicatorValues> models,
                                  std::uint64_t firstStamp) {
  if (models.size() < kPoolFrom || QCoreApplication::instance() == nullptr) {
    applyValues(bars, from, models, firstStamp);
    co_return bars;
  }
  // The work is handed over outside the await: GCC destroys temporaries of
  // an await expression twice.
  const auto future = onThreadPool([bars = std::move(bars), from, models = std::move(models), firstStamp]() mutable {
    applyValues(bars, from, models, firstStamp);
    return std::move(bars);
  });
  const std::shared_ptr<KlineList> done = co_await future;
  co_return std::move(*done);
}

}  // namespace

QCoro::Task<Expected<KlineList, Error>> NewIndicatorComputerAdapter::calculate(
    KlineList klineData, QString symbol, QString name, std::vector<profile::ChartIndex> indicators,
    IndicatorOptions options, IndicatorComputer* computer, std::shared_ptr<IndicatorTail> tail) {
  IndicatorComputer& target = computer != nullptr ? *computer : IndicatorComputer::instance();
  // A missing bar is treated like a placeholder: nothing from it on is sent.
  const std::size_t end = std::min(firstPlaceholder(klineData),
                                   static_cast<std::size_t>(std::find(klineData.begin(), klineData.end(), nullptr) -
                                                            klineData.begin()));
  const auto types = indicatorTypesOf(indicators);
  std::size_t from = 0;
  AllComputer::Options sendOptions{options.adjustment, options.phase, false};
  if (options.tailFrom && *options.tailFrom > 0 && *options.tailFrom < end) {
    from = *options.tailFrom;
    sendOptions.tail = true;
  }
  if (tail && from == 0) tail->sentInFull();
  auto models = co_await AllComputer::calcAll(target, rawsOf(klineData, from, end), symbol, name, types, sendOptions);
  if (!models.ok() && sendOptions.tail && models.error().code == Error::kHistoryMissing) {
    // The worker no longer holds this chart's history: compute all of it once,
    // later pushes continue from there.
    from = 0;
    sendOptions.tail = false;
    if (tail) tail->sentInFull();
    models = co_await AllComputer::calcAll(target, rawsOf(klineData, 0, end), symbol, name, types, sendOptions);
  }
  if (!models.ok()) co_return models.error();
  if (models->size() != end - from) co_return Error{QString(), symbol, name, Error::kOther};
  const std::uint64_t stamp = keep(tail.get(), tailKeyOf(symbol, name, indicators, options), klineData, from, *models);
  co_return co_await withValues(std::move(klineData), from, std::move(*models), stamp);
}

QCoro::Task<Expected<KlineBars, Error>> NewIndicatorComputerAdapter::calculateTail(
    KlineBars bars, std::size_t from, QString symbol, QString name, std::vector<profile::ChartIndex> indicators,
    IndicatorOptions options, IndicatorComputer* computer, std::shared_ptr<IndicatorTail> tail) {
  // The worker's history of the bars computed on this thread is old.
  if (tail) from = tail->workerFrom(bars, from);
  // The real bars end at the first placeholder (or missing bar) from here on.
  std::size_t end = from;
  while (end < bars.size() && bars[end] && !bars[end]->isPlaceholder) ++end;
  if (from > 0 && from < end) {
    IndicatorComputer& target = computer != nullptr ? *computer : IndicatorComputer::instance();
    const AllComputer::Options sendOptions{options.adjustment, options.phase, true};
    auto models = co_await AllComputer::calcAll(target, rawsOf(bars, from, end), symbol, name,
                                                indicatorTypesOf(indicators), sendOptions);
    if (models.ok()) {
      if (models->size() != end - from) co_return Error{QString(), symbol, name, Error::kOther};
      const std::uint64_t stamp = keep(tail.get(), tailKeyOf(symbol, name, indicators, options), bars, from, *models);
      KlineList computed;
      computed.reserve(models->size());
      for (std::size_t k = 0; k < models->size(); ++k) {
        auto bar = std::make_shared<KlineVO>(*bars[from + k]);
        IndicatorHelper::setIndicator(*bar, (*models)[k]);
        bar->indicatorStamp = stamp + k;
        computed.push_back(std::move(bar));
      }
      co_return bars.withTail(from, std::move(computed));
    }
    if (models.error().code != Error::kHistoryMissing) co_return models.error();
  }
  // The worker no longer holds this chart's history: compute all of it once,
  // later pushes continue from there.
  options.tailFrom.reset();
  auto all = co_await calculate(bars.toList(), std::move(symbol), std::move(name), std::move(indicators),
                                std::move(options), computer, std::move(tail));
  if (!all) co_return all.error();
  co_return KlineBars(std::move(*all));
}

std::optional<KlineBars> NewIndicatorComputerAdapter::calculateTailHere(
    const KlineBars& bars, std::size_t from, const QString& symbol, const QString& name,
    const std::vector<profile::ChartIndex>& indicators, const IndicatorOptions& options, IndicatorTail& tail) {
  std::optional<KlineList> computed = tail.compute(tailKeyOf(symbol, name, indicators, options), bars, from);
  if (!computed) return std::nullopt;
  return bars.withTail(from, std::move(*computed));
}

}  // namespace qorvi::kline::indicator
