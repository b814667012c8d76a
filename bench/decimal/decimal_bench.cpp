// Cost of showing one price cell: a double from the feed, cut to 3 digits,
// written as text. Decimal against plain double formatting.
#include "decimal/decimal.h"

#include <benchmark/benchmark.h>
#include <charconv>
#include <cmath>
#include <string>
#include <vector>

namespace {

std::vector<double> prices() {
  std::vector<double> out;
  double p = 0.057;
  for (int i = 0; i < 1024; ++i) {
    // Feeds send prices with a few decimals; every fourth is a computed value
    // with a full 17-digit shortest form.
    out.push_back(i % 4 == 3 ? p : std::round(p * 1000.0) / 1000.0);
    p = p * 1.37 + 0.0013;
    if (p > 50000) p = 0.011 + i * 0.001;
  }
  return out;
}

// Decimal path: exact shortest value, half away from zero, fixed text.
void BM_DecimalPriceText(benchmark::State& state) {
  const auto values = prices();
  size_t i = 0;
  for (auto _ : state) {
    const auto d = qorvi::Decimal::fromDouble(values[i++ & 1023]);
    std::string text = d->toStringAsFixed(3);
    benchmark::DoNotOptimize(text);
  }
}
BENCHMARK(BM_DecimalPriceText);

// Same, with a floor cut first (the formatters' floor mode).
void BM_DecimalPriceFloorText(benchmark::State& state) {
  const auto values = prices();
  size_t i = 0;
  for (auto _ : state) {
    const auto d = qorvi::Decimal::fromDouble(values[i++ & 1023]);
    std::string text = d->floor(3).toStringAsFixed(3);
    benchmark::DoNotOptimize(text);
  }
}
BENCHMARK(BM_DecimalPriceFloorText);

// Double path: scale, round on the binary value, fixed text.
void BM_DoublePriceText(benchmark::State& state) {
  const auto values = prices();
  size_t i = 0;
  for (auto _ : state) {
    const double v = std::round(values[i++ & 1023] * 1000.0) / 1000.0;
    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, 3);
    std::string text(buf, res.ptr);
    benchmark::DoNotOptimize(text);
  }
}
BENCHMARK(BM_DoublePriceText);

void BM_ShortestRealText(benchmark::State& state) {
  const auto values = prices();
  size_t i = 0;
  for (auto _ : state) {
    std::string text = qorvi::shortestRealText(values[i++ & 1023]);
    benchmark::DoNotOptimize(text);
  }
}
BENCHMARK(BM_ShortestRealText);

void BM_DecimalParse(benchmark::State& state) {
  size_t i = 0;
  const char* texts[] = {"123.456", "-0.057", "98765.4321", "1e-3"};
  for (auto _ : state) {
    auto d = qorvi::Decimal::parse(std::string_view(texts[i++ & 3]));
    benchmark::DoNotOptimize(d);
  }
}
BENCHMARK(BM_DecimalParse);

}  // namespace

BENCHMARK_MAIN();
