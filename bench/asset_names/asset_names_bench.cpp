// A share of 5,000 security names must reach five sub-windows and be applied
// within 50 ms. Measured end to end in one process: the main window forms its
// shared data and encodes it once, as the window channel does; each of five
// sub-window providers decodes its copy, applies it and notifies a listener.
// The channel's transport between processes is measured in window_channel.
#include "app/providers/l10n/asset_name_provider.h"
#include "window_channel/payload.h"

#include <benchmark/benchmark.h>
#include <array>
#include <memory>

namespace {

using namespace qorvi;

constexpr int kNames = 5000;
constexpr int kWindows = 5;

Json fiveThousandNames() {
  Json layer = Json::object();
  for (int i = 0; i < kNames; ++i) {
    const std::string code = QStringLiteral("%1.hk").arg(i, 5, 10, QLatin1Char('0')).toStdString();
    layer[code] = Json{{"code", code}, {"hans", "名称" + code}, {"hant", "名稱" + code}, {"type", "1"}, {"us", code}};
  }
  layer["appversion"] = nullptr;
  return Json{{"temp_layer", Json::object()}, {"persistence_layer", layer}};
}

// The five windows one after another on one core: an upper bound, as the
// sub-windows are processes of their own that decode and apply side by side.
// (Threads in one process do not model that: they share one allocator.)
void BM_ShareToFiveSubWindows(benchmark::State& state) {
  l10n::AssetNameProvider main;
  main.onDataShared(fiveThousandNames());
  std::array<std::unique_ptr<l10n::AssetNameProvider>, kWindows> windows;
  int applied = 0;
  for (auto& w : windows) {
    w = std::make_unique<l10n::AssetNameProvider>();
    w->listen(w.get(), [&applied] { ++applied; });
  }
  for (auto _ : state) {
    const wc::Payload payload = wc::Payload::encode(main.sharedData());
    for (auto& w : windows) {
      std::optional<Json> received = wc::Payload(payload.bytes()).decode();
      w->onDataShared(*received);
      w->notifyListeners();
    }
  }
  benchmark::DoNotOptimize(applied);
  state.counters["bytes"] = static_cast<double>(wc::Payload::encode(main.sharedData()).size());
}
BENCHMARK(BM_ShareToFiveSubWindows)->Unit(benchmark::kMillisecond);

}  // namespace

namespace {

// Where the time of one share goes.
void BM_PartSharedData(benchmark::State& state) {
  l10n::AssetNameProvider main;
  main.onDataShared(fiveThousandNames());
  for (auto _ : state) benchmark::DoNotOptimize(main.sharedData());
}
BENCHMARK(BM_PartSharedData)->Unit(benchmark::kMillisecond);

void BM_PartEncode(benchmark::State& state) {
  const Json data = fiveThousandNames();
  for (auto _ : state) benchmark::DoNotOptimize(wc::Payload::encode(data));
}
BENCHMARK(BM_PartEncode)->Unit(benchmark::kMillisecond);

void BM_PartDecode(benchmark::State& state) {
  const wc::Payload payload = wc::Payload::encode(fiveThousandNames());
  for (auto _ : state) benchmark::DoNotOptimize(payload.decode());
}
BENCHMARK(BM_PartDecode)->Unit(benchmark::kMillisecond);

void BM_PartApply(benchmark::State& state) {
  const Json data = fiveThousandNames();
  l10n::AssetNameProvider window;
  for (auto _ : state) window.onDataShared(data);
}
BENCHMARK(BM_PartApply)->Unit(benchmark::kMillisecond);

}  // namespace
