// Order entry steps a price on every key press and the list pages look up
// their last page on every redraw: a price step on a 10-band table should take
// under 1 µs, a list-cache key under 5 µs.
#include "app/quote/http/fetcher/kline_fetch_handler.h"
#include "app/quote/http/fetcher/ranking_fetch_handler.h"

#include <benchmark/benchmark.h>

namespace {

using namespace qorvi::quote;
using qorvi::Json;

void BM_ComputePriceStep(benchmark::State& state) {
  auto& spreads = SpreadFetcher::instance();
  std::vector<StockSpread> bands;
  double low = 0.01;
  for (int i = 0; i < 10; ++i) {
    const double high = low * 3;
    bands.push_back(StockSpread{QStringLiteral("01"), high, low, std::nullopt, 0.001 * (i + 1)});
    low = high;
  }
  spreads.setSpreadsForTesting(MarketType::hk, QStringLiteral("01"), bands);
  const std::optional<QString> category = QStringLiteral("01");
  double price = 9.95;
  for (auto _ : state) {
    benchmark::DoNotOptimize(spreads.computePriceStep(MarketType::hk, category, price));
    price += 0.01;
    if (price > 100) price = 0.02;
  }
}
BENCHMARK(BM_ComputePriceStep);

void BM_ListCacheKey(benchmark::State& state) {
  const Json body = {{"types", {8, 15, 16, 23, 30, 47}}, {"sortType", 1}, {"sortField", "changeRate"}, {"timeMode", 0}};
  const QString path = QStringLiteral("/v1/rank/etf");
  for (auto _ : state) benchmark::DoNotOptimize(listCacheKey(MarketType::us, path, body));
}
BENCHMARK(BM_ListCacheKey);

}  // namespace

BENCHMARK_MAIN();
