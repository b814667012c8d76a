// A share of 5,000 security names must reach five sub-windows and be applied
// within 50 ms. Measured end to end in one process: the main window forms its
// shared data and encodes it once, as the window channel does; each of five
// sub-window providers decodes its copy, applies it and notifies a listener.
// The channel's transport between processes is measured in window_channel.
// The five sub-windows as processes of their own, as they run, give the
// figure the user sees; the five one after another in this process are the
// upper bound of a single core.
#include "app/providers/l10n/asset_name_provider.h"
#include "support/built_file.h"
#include "window_channel/payload.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <benchmark/benchmark.h>
#include <algorithm>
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

// From forming the share in the main window to the last of five sub-window
// processes having applied it: each decodes and applies its copy side by
// side with the others, on however many cores there are.
void BM_ShareToFiveSubWindowProcesses(benchmark::State& state) {
  l10n::AssetNameProvider main;
  main.onDataShared(fiveThousandNames());
  std::array<std::unique_ptr<QProcess>, kWindows> windows;
  for (auto& w : windows) {
    w = std::make_unique<QProcess>();
    w->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    w->start(bench_support::builtFile(QStringLiteral(QORVI_ASSET_NAMES_WINDOW)), {});
    if (!w->waitForStarted(10000)) {
      state.SkipWithError("a sub-window process did not start");
      return;
    }
  }
  for (auto _ : state) {
    const wc::Payload payload = wc::Payload::encode(main.sharedData());
    const QByteArray& bytes = payload.bytes();
    const auto length = static_cast<quint32>(bytes.size());
    const char size[4] = {char(length & 0xff), char(length >> 8 & 0xff), char(length >> 16 & 0xff),
                          char(length >> 24 & 0xff)};
    for (auto& w : windows) {
      w->write(size, 4);
      w->write(bytes);
    }
    // The loop feeds every pipe as its reader drains it, as the channel does.
    QElapsedTimer waited;
    waited.start();
    const auto allApplied = [&windows] {
      return std::all_of(windows.begin(), windows.end(), [](const auto& w) { return w->bytesAvailable() > 0; });
    };
    while (!allApplied() && waited.elapsed() < 10000) {
      QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 10);
    }
    for (auto& w : windows) {
      if (w->read(1) != "a") {
        state.SkipWithError("a sub-window process did not apply the share");
        return;
      }
    }
  }
  for (auto& w : windows) {
    w->closeWriteChannel();
    w->waitForFinished(5000);
  }
}
BENCHMARK(BM_ShareToFiveSubWindowProcesses)->Unit(benchmark::kMillisecond)->UseRealTime();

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
