// Reading JSON text: one object of n keys against an array of the same n
// values, the baseline the object's key handling is measured by (it should
// cost within twice the array), by the fast reader and by the general one
// (an escape in the text sends it there).
#include "json/json.h"

#include <benchmark/benchmark.h>
#include <string>

namespace {

std::string objectText(int keys, bool escaped) {
  std::string t = "{";
  for (int i = 0; i < keys; ++i) t += "\"key" + std::to_string(i) + "\":" + std::to_string(i * 7) + ",";
  t += escaped ? "\"end\":\"a\\tb\"}" : "\"end\":\"ab\"}";
  return t;
}

std::string arrayText(int values, bool escaped) {
  // The same keys, as strings, so both texts hold the same bytes to read.
  std::string t = "[";
  for (int i = 0; i < values; ++i) t += "\"key" + std::to_string(i) + "\"," + std::to_string(i * 7) + ",";
  t += escaped ? "\"end\",\"a\\tb\"]" : "\"end\",\"ab\"]";
  return t;
}

void read(benchmark::State& state, const std::string& text) {
  for (auto _ : state) {
    std::optional<qorvi::Json> value = qorvi::json::parse(text);
    if (!value) state.SkipWithError("unreadable");
    benchmark::DoNotOptimize(value);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}

void BM_ObjectOfKeys(benchmark::State& state) { read(state, objectText(static_cast<int>(state.range(0)), false)); }
void BM_ArrayOfTheSameValues(benchmark::State& state) {
  read(state, arrayText(static_cast<int>(state.range(0)), false));
}
void BM_ObjectOfKeysGeneralParser(benchmark::State& state) {
  read(state, objectText(static_cast<int>(state.range(0)), true));
}
void BM_ArrayOfTheSameValuesGeneralParser(benchmark::State& state) {
  read(state, arrayText(static_cast<int>(state.range(0)), true));
}

BENCHMARK(BM_ObjectOfKeys)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ArrayOfTheSameValues)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ObjectOfKeysGeneralParser)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ArrayOfTheSameValuesGeneralParser)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
