// Reading a page of loosely typed quote rows, and one tick of the market clocks.
#include "app/core/utils/clock_manager.h"
#include "app/core/utils/safe_convert.h"

#include <benchmark/benchmark.h>

namespace {

using namespace qorvi;

Json quoteRows(int count) {
  Json rows = Json::array();
  for (int i = 0; i < count; ++i) {
    rows.push_back(Json{{"symbol", std::to_string(700 + i) + ".hk"},
                        {"price", "123.45"},
                        {"volume", 1000000 + i},
                        {"change", -0.25},
                        {"suspended", "false"},
                        {"lotSize", "100"}});
  }
  return rows;
}

void BM_ReadQuoteRows(benchmark::State& state) {
  const Json rows = quoteRows(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    double sum = 0;
    for (const Json& row : rows) {
      sum += core::asDouble(row, "price") + static_cast<double>(core::asInt(row, "volume")) +
             core::asDouble(row, "change") + static_cast<double>(core::asInt(row, "lotSize"));
      benchmark::DoNotOptimize(core::asString(row, "symbol"));
      benchmark::DoNotOptimize(core::asBool(row, "suspended"));
    }
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ReadQuoteRows)->Arg(1000);

// Six texts for three zones, four times a second while a clock is shown.
void BM_ClockTickTexts(benchmark::State& state) {
  const QDateTime now = QDateTime::currentDateTime();
  for (auto _ : state) {
    benchmark::DoNotOptimize(core::ClockManager::createTimeFormatResult(core::TimeArea::beijing, now));
    benchmark::DoNotOptimize(core::ClockManager::createTimeFormatResult(core::TimeArea::usEast, now));
    benchmark::DoNotOptimize(core::ClockManager::createTimeFormatResult(core::TimeArea::usCentral, now));
  }
}
BENCHMARK(BM_ClockTickTexts);

}  // namespace
