// Cost of one table cell: a value from the feed formatted by the house
// formatters. Paint loops call these per visible cell, so each call should stay
// well under a microsecond and allocate nothing beyond the returned text.
// "allocs/call" counts heap allocations made inside the timed loop; 1 is the
// returned text itself.
#include "app/core/utils/formatter/amount_formatter.h"
#include "app/core/utils/formatter/number_formatter.h"
#include "app/core/utils/formatter/percent_formatter.h"
#include "app/core/utils/formatter/price_formatter.h"
#include "app_core/utils/num_utils.h"

#include "allocation_counter.h"

#include <benchmark/benchmark.h>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace {

using qorvi::core::AmountFormatter;
using qorvi::core::MarketType;
using qorvi::core::PercentFormatter;
using qorvi::core::PriceFormatter;

constexpr std::size_t kValues = 1024;

// Prices as feeds send them (three decimals), with every fourth a computed value
// carrying a full 17-digit shortest form.
std::vector<double> prices() {
  std::vector<double> out;
  double p = 0.057;
  for (std::size_t i = 0; i < kValues; ++i) {
    out.push_back(i % 4 == 3 ? p : std::round(p * 1000.0) / 1000.0);
    p = p * 1.37 + 0.0013;
    if (p > 50000) p = 0.011 + static_cast<double>(i) * 0.001;
  }
  return out;
}

std::vector<double> changeRates() {
  std::vector<double> out;
  for (std::size_t i = 0; i < kValues; ++i) out.push_back(std::sin(static_cast<double>(i)) * 12.3456);
  return out;
}

std::vector<double> amounts() {
  std::vector<double> out;
  double a = 1234.5;
  for (std::size_t i = 0; i < kValues; ++i) {
    out.push_back(i % 2 ? -a : a);
    a = a * 1.9 + 17.25;
    if (a > 5e13) a = 987.65 + static_cast<double>(i);
  }
  return out;
}

template <typename Format>
void run(benchmark::State& state, const std::vector<double>& values, Format&& format) {
  std::size_t i = 0;
  const long before = qorvi::bench::allocationCount();
  for (auto _ : state) {
    QString text = format(values[i++ & (kValues - 1)]);
    benchmark::DoNotOptimize(text);
  }
  const long allocations = qorvi::bench::allocationCount() - before;
  state.SetItemsProcessed(state.iterations());
  state.counters["allocs/call"] =
      benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
}

void BM_Price(benchmark::State& state) {
  const PriceFormatter formatter = PriceFormatter::price({.marketType = MarketType::hk});
  run(state, prices(), [&](double v) { return formatter.format(v); });
}
BENCHMARK(BM_Price);

// A formatter made per cell, as a table that picks digits per row does.
void BM_PriceMadePerCall(benchmark::State& state) {
  run(state, prices(), [](double v) { return PriceFormatter::price({.marketType = MarketType::sh}).format(v); });
}
BENCHMARK(BM_PriceMadePerCall);

void BM_ChangeRatePercent(benchmark::State& state) {
  const PercentFormatter& formatter = PercentFormatter::changeRate();
  run(state, changeRates(), [&](double v) { return formatter.format(v); });
}
BENCHMARK(BM_ChangeRatePercent);

void BM_RatioPercentWithMinimum(benchmark::State& state) {
  const PercentFormatter formatter(PercentFormatter::PercentOptions{.minValue = 0.01});
  run(state, changeRates(), [&](double v) { return formatter.format(v / 100.0); });
}
BENCHMARK(BM_RatioPercentWithMinimum);

void BM_TurnoverAmount(benchmark::State& state) {
  const AmountFormatter formatter = AmountFormatter::turnover();
  run(state, amounts(), [&](double v) { return formatter.format(v); });
}
BENCHMARK(BM_TurnoverAmount);

void BM_VolumeAmount(benchmark::State& state) {
  const auto formatter = AmountFormatter::volume();
  run(state, amounts(), [&](double v) { return formatter.format(std::abs(v)); });
}
BENCHMARK(BM_VolumeAmount);

void BM_FormatNumGrouped(benchmark::State& state) {
  run(state, amounts(), [](double v) { return qorvi::core::formatNum(v, {.fractionDigits = 2}); });
}
BENCHMARK(BM_FormatNumGrouped);

void BM_MissingValue(benchmark::State& state) {
  const PriceFormatter formatter = PriceFormatter::price();
  run(state, std::vector<double>(kValues, std::nan("")), [&](double v) { return formatter.format(v); });
}
BENCHMARK(BM_MissingValue);

}  // namespace

BENCHMARK_MAIN();
