// A share of 5,000 security names must reach five sub-windows and be applied
// within 50 ms. The main window forms its share and encodes it once, as the
// window channel does; each sub-window takes its copy out of the channel's
// payload, applies it and notifies a listener. The channel's transport
// between processes is measured in window_channel.
//
// Each case runs every road in the same run, so the ratios are what to read
// on a loaded machine (argument = road):
//   0 kept   the kept share text, read straight into the layers (as shipped
//            for a second share of one state, and for every window's pull);
//   1 formed the share text formed anew (as shipped for a change of names);
//   2 tree   the road before: a JSON value of the layers dumped to text and
//            parsed back into a value before the layers are read from it;
//   3 cbor   the bench's earlier model: the layers' value as CBOR;
//   4 none   (processes only) the kept share sent, nothing applied: what
//            the pipes and the processes' wake-ups cost.
// The five sub-windows as processes of their own, as they run, give the
// figure the user sees; the five one after another in this process are the
// upper bound of a single core.
#include "app/core/window/change_notifier_w_method.h"
#include "app/core/window/w_method.h"
#include "app/providers/l10n/asset_name_provider.h"
#include "app/providers/l10n/asset_name_sharing.h"
#include "async/blocking_wait.h"
#include "support/built_file.h"
#include "window_channel/payload.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTimer>
#include <benchmark/benchmark.h>
#include <algorithm>
#include <array>
#include <memory>

namespace {

using namespace qorvi;
using l10n::AssetNameProvider;
using window::ChangeNotifierWMethod;

constexpr int kNames = 5000;
constexpr int kWindows = 5;

enum Road { kKept, kFormed, kTree, kCbor, kNone };

const char* roadName(int road) {
  static const char* const names[] = {"kept", "formed", "tree", "cbor", "none"};
  return names[road];
}

// The stand-in window's argument for a road.
const char* windowRoad(int road) {
  return road == kNone ? "none" : road == kCbor ? "tree-cbor" : road == kTree ? "tree-text" : "text";
}

Json fiveThousandNames() {
  Json layer = Json::object();
  for (int i = 0; i < kNames; ++i) {
    const std::string code = QStringLiteral("%1.hk").arg(i, 5, 10, QLatin1Char('0')).toStdString();
    layer[code] = Json{{"code", code}, {"hans", "名称" + code}, {"hant", "名稱" + code}, {"type", "1"}, {"us", code}};
  }
  layer["appversion"] = nullptr;
  return Json{{"temp_layer", Json::object()}, {"persistence_layer", layer}};
}

// What the main window sends on `road`.
wc::Payload formAndEncode(const AssetNameProvider& main, int road) {
  switch (road) {
  case kKept:
  case kNone:
    return ChangeNotifierWMethod::sharePayload(AssetNameProvider::kHandle, main.sharedText());
  case kFormed:
    return ChangeNotifierWMethod::sharePayload(AssetNameProvider::kHandle, main.formSharedText());
  case kTree:
    return ChangeNotifierWMethod::sharePayload(AssetNameProvider::kHandle, json::dump(main.sharedData()));
  default:
    return wc::Payload::encode(main.sharedData());
  }
}

// One sub-window in this process, taking a payload as on `road`.
class InProcessWindow {
public:
  InProcessWindow() : _holder(l10n::makeAssetNameHolder(_provider)) {
    _provider.listen(&_provider, [this] { ++applied; });
  }

  void take(const wc::Payload& payload, int road) {
    const std::optional<Json> received = wc::Payload(payload.bytes()).decode();
    if (road == kCbor) {
      _provider.onDataShared(*received);
      _provider.notifyListeners();
      return;
    }
    const window::WMethod method = window::WMethod::fromJson(received->value("args", Json()));
    if (road == kTree) {
      _provider.onDataShared(*json::parse(method.data.value("sharedData", std::string())));
      _provider.notifyListeners();
      return;
    }
    // The window method group finds the handler registered last.
    ChangeNotifierWMethod::registerHandler(AssetNameProvider::kHandle, _holder.get());
    async::blockingWait(ChangeNotifierWMethod().onCall(0, method.name, method.data));
    ChangeNotifierWMethod::unregisterHandler(AssetNameProvider::kHandle, _holder.get());
  }

  int applied = 0;

private:
  AssetNameProvider _provider;
  std::unique_ptr<window::SharedStateHolder> _holder;
};

// The five windows one after another on one core: an upper bound, as the
// sub-windows are processes of their own that decode and apply side by side.
// (Threads in one process do not model that: they share one allocator.)
void BM_ShareToFiveSubWindows(benchmark::State& state) {
  const int road = int(state.range(0));
  state.SetLabel(roadName(road));
  AssetNameProvider main;
  main.onDataShared(fiveThousandNames());
  std::array<InProcessWindow, kWindows> windows;
  for (auto _ : state) {
    const wc::Payload payload = formAndEncode(main, road);
    for (auto& w : windows) w.take(payload, road);
  }
  if (windows[0].applied != int(state.iterations())) state.SkipWithError("a share was not applied");
  state.counters["bytes"] = static_cast<double>(formAndEncode(main, road).size());
}
BENCHMARK(BM_ShareToFiveSubWindows)->DenseRange(kKept, kCbor)->Unit(benchmark::kMillisecond);

// From forming the share in the main window to the last of five sub-window
// processes having applied it: each decodes and applies its copy side by
// side with the others, on however many cores there are.
void BM_ShareToFiveSubWindowProcesses(benchmark::State& state) {
  const int road = int(state.range(0));
  state.SetLabel(roadName(road));
  AssetNameProvider main;
  main.onDataShared(fiveThousandNames());
  std::array<std::unique_ptr<QProcess>, kWindows> windows;
  for (auto& w : windows) {
    w = std::make_unique<QProcess>();
    w->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    w->start(bench_support::builtFile(QStringLiteral(QORVI_ASSET_NAMES_WINDOW)), {QString::fromLatin1(windowRoad(road))});
    if (!w->waitForStarted(10000)) {
      state.SkipWithError("a sub-window process did not start");
      return;
    }
  }
  for (auto _ : state) {
    const wc::Payload payload = formAndEncode(main, road);
    const QByteArray& bytes = payload.bytes();
    const auto length = static_cast<quint32>(bytes.size());
    const char size[4] = {char(length & 0xff), char(length >> 8 & 0xff), char(length >> 16 & 0xff),
                          char(length >> 24 & 0xff)};
    for (auto& w : windows) {
      w->write(size, 4);
      w->write(bytes);
    }
    // The loop feeds every pipe as its reader drains it, as the channel does,
    // and sleeps in between: the overload with a time limit never waits, and
    // its spinning took a core from the windows.
    QElapsedTimer waited;
    waited.start();
    QTimer deadline;
    deadline.start(10000);
    const auto allApplied = [&windows] {
      return std::all_of(windows.begin(), windows.end(), [](const auto& w) { return w->bytesAvailable() > 0; });
    };
    while (!allApplied() && waited.elapsed() < 10000) {
      QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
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
BENCHMARK(BM_ShareToFiveSubWindowProcesses)->DenseRange(kKept, kNone)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

namespace {

// Where the time of one share goes.
void BM_PartSharedData(benchmark::State& state) {
  AssetNameProvider main;
  main.onDataShared(fiveThousandNames());
  for (auto _ : state) benchmark::DoNotOptimize(main.sharedData());
}
BENCHMARK(BM_PartSharedData)->Unit(benchmark::kMillisecond);

void BM_PartDumpTree(benchmark::State& state) {
  const Json data = fiveThousandNames();
  for (auto _ : state) benchmark::DoNotOptimize(json::dump(data));
}
BENCHMARK(BM_PartDumpTree)->Unit(benchmark::kMillisecond);

void BM_PartFormText(benchmark::State& state) {
  AssetNameProvider main;
  main.onDataShared(fiveThousandNames());
  for (auto _ : state) benchmark::DoNotOptimize(main.formSharedText());
}
BENCHMARK(BM_PartFormText)->Unit(benchmark::kMillisecond);

void BM_PartEnvelope(benchmark::State& state) {
  const std::string text = json::dump(fiveThousandNames());
  for (auto _ : state) benchmark::DoNotOptimize(ChangeNotifierWMethod::sharePayload(AssetNameProvider::kHandle, text));
}
BENCHMARK(BM_PartEnvelope)->Unit(benchmark::kMillisecond);

void BM_PartOpenEnvelope(benchmark::State& state) {
  const wc::Payload payload =
      ChangeNotifierWMethod::sharePayload(AssetNameProvider::kHandle, json::dump(fiveThousandNames()));
  for (auto _ : state) {
    const std::optional<Json> received = payload.decode();
    benchmark::DoNotOptimize(window::WMethod::fromJson(received->value("args", Json())));
  }
}
BENCHMARK(BM_PartOpenEnvelope)->Unit(benchmark::kMillisecond);

void BM_PartParseTree(benchmark::State& state) {
  const std::string text = json::dump(fiveThousandNames());
  for (auto _ : state) benchmark::DoNotOptimize(json::parse(text));
}
BENCHMARK(BM_PartParseTree)->Unit(benchmark::kMillisecond);

void BM_PartApplyTree(benchmark::State& state) {
  const Json data = fiveThousandNames();
  AssetNameProvider window;
  for (auto _ : state) window.onDataShared(data);
}
BENCHMARK(BM_PartApplyTree)->Unit(benchmark::kMillisecond);

void BM_PartApplyText(benchmark::State& state) {
  const std::string text = json::dump(fiveThousandNames());
  AssetNameProvider window;
  for (auto _ : state) {
    if (!window.onDataSharedText(text)) state.SkipWithError("the share was refused");
  }
}
BENCHMARK(BM_PartApplyText)->Unit(benchmark::kMillisecond);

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

// The entries of one share read from their values: in one pass over each
// entry's members, against the same-run baseline of a look-up per field.
// Out of line, so that a profile counts it apart.
[[gnu::noinline]] dynamic_i18n::MultiLanguageModel twoLookupsPerField(const Json& json) {
  auto field = [&](const char* key) {
    return json.is_object() && json.contains(key) ? dynamic_i18n::tolerantText(json[key]) : QString();
  };
  return dynamic_i18n::MultiLanguageModel{field("code").toLower(), field("hans"), field("hant"), field("type"),
                                          field("us")};
}

void BM_PartEntries(benchmark::State& state) {
  const bool onePass = state.range(0) == 1;
  state.SetLabel(onePass ? "one pass" : "a look-up per field");
  const Json layer = fiveThousandNames()["persistence_layer"];
  for (auto _ : state) {
    for (const auto& [code, value] : layer.items()) {
      benchmark::DoNotOptimize(onePass ? dynamic_i18n::MultiLanguageModel::fromJson(value) : twoLookupsPerField(value));
    }
  }
}
BENCHMARK(BM_PartEntries)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
