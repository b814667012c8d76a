// The relay's per-push work outside the channel: a 1 KB frame's text form
// made and read back must take at most 2 µs; the whole push map as JSON text
// and back is measured alongside for comparison.
#include "app/quote/relay/relay_maps.h"

#include <benchmark/benchmark.h>

namespace {

using namespace qorvi::quote;

QByteArray frameOf(int size) {
  QByteArray frame;
  frame.reserve(size);
  for (int i = 0; i < size; ++i) frame.push_back(static_cast<char>((i * 37 + 11) & 0xFF));
  return frame;
}

void BM_OriginDataRoundTrip1KB(benchmark::State& state) {
  const QByteArray frame = frameOf(1024);
  for (auto _ : state) {
    const std::string text = OriginData::encode(frame);
    const QByteArray back = OriginData::decode(text);
    benchmark::DoNotOptimize(back.data());
  }
  state.SetBytesProcessed(state.iterations() * frame.size());
}
BENCHMARK(BM_OriginDataRoundTrip1KB);

void BM_DispatcherMapThroughJsonText1KB(benchmark::State& state) {
  Dispatcher d;
  d.cmd = MessageRespCmd::snapshot;
  d.market = MarketType::hk;
  d.originData = frameOf(1024);
  for (auto _ : state) {
    const std::string text = qorvi::json::dump(DispatcherMap::toMap(d));
    const auto map = qorvi::json::parse(text);
    const QByteArray back = OriginData::decode((*map)["originData"].get_ref<const std::string&>());
    benchmark::DoNotOptimize(back.data());
  }
}
BENCHMARK(BM_DispatcherMapThroughJsonText1KB);

}  // namespace
