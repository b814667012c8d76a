#include "app/module/utils/kline_chart/indicator/new_indicator_computer_adapter.h"

#include "app/module/utils/kline_chart/indicator/indicator_helper.h"

#include "app/module/utils/kline_chart/model/on_thread_pool.h"

#include <QCoreApplication>
#include <algorithm>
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

// Bars [from, from + models.size()) as new bars carrying the models' values.
void applyValues(KlineList& bars, std::size_t from, const std::vector<IndicatorValues>& models) {
  for (std::size_t k = 0; k < models.size(); ++k) {
    auto bar = std::make_shared<KlineVO>(*bars[from + k]);
    IndicatorHelper::setIndicator(*bar, models[k]);
    bars[from + k] = std::move(bar);
  }
}

// Past this many bars the new bars are made on the thread pool: copying
// thousands of bars after a full pass (a load, older bars paged in) would hold
// the UI thread for milliseconds. Bars are immutable, so the pool reads the
// shared ones safely.
constexpr std::size_t kPoolFrom = 512;

QCoro::Task<KlineList> withValues(KlineList bars, std::size_t from, std::vector<IndicatorValues> models) {
  if (models.size() < kPoolFrom || QCoreApplication::instance() == nullptr) {
    applyValues(bars, from, models);
    co_return bars;
  }
  // The work is handed over outside the await: GCC destroys temporaries of
  // an await expression twice.
  const auto future = onThreadPool([bars = std::move(bars), from, models = std::move(models)]() mutable {
    applyValues(bars, from, models);
    return std::move(bars);
  });
  const std::shared_ptr<KlineList> done = co_await future;
  co_return std::move(*done);
}

}  // namespace

QCoro::Task<Expected<KlineList, Error>> NewIndicatorComputerAdapter::calculate(
    KlineList klineData, QString symbol, QString name, std::vector<profile::ChartIndex> indicators,
    IndicatorOptions options, IndicatorComputer* computer) {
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
  auto models = co_await AllComputer::calcAll(target, rawsOf(klineData, from, end), symbol, name, types, sendOptions);
  if (!models.ok() && sendOptions.tail && models.error().code == Error::kHistoryMissing) {
    // The worker no longer holds this chart's history: compute all of it once,
    // later pushes continue from there.
    from = 0;
    sendOptions.tail = false;
    models = co_await AllComputer::calcAll(target, rawsOf(klineData, 0, end), symbol, name, types, sendOptions);
  }
  if (!models.ok()) co_return models.error();
  if (models->size() != end - from) co_return Error{QString(), symbol, name, Error::kOther};
  co_return co_await withValues(std::move(klineData), from, std::move(*models));
}

QCoro::Task<Expected<KlineBars, Error>> NewIndicatorComputerAdapter::calculateTail(
    KlineBars bars, std::size_t from, QString symbol, QString name, std::vector<profile::ChartIndex> indicators,
    IndicatorOptions options, IndicatorComputer* computer) {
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
      KlineList tail;
      tail.reserve(models->size());
      for (std::size_t k = 0; k < models->size(); ++k) {
        auto bar = std::make_shared<KlineVO>(*bars[from + k]);
        IndicatorHelper::setIndicator(*bar, (*models)[k]);
        tail.push_back(std::move(bar));
      }
      co_return bars.withTail(from, std::move(tail));
    }
    if (models.error().code != Error::kHistoryMissing) co_return models.error();
  }
  // The worker no longer holds this chart's history: compute all of it once,
  // later pushes continue from there.
  options.tailFrom.reset();
  auto all = co_await calculate(bars.toList(), std::move(symbol), std::move(name), std::move(indicators),
                                std::move(options), computer);
  if (!all) co_return all.error();
  co_return KlineBars(std::move(*all));
}

}  // namespace qorvi::kline::indicator
