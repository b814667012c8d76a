// Window channel costs with a real child process: the latency of one call
// answered by the child, beside the same bytes crossing a bare socketpair to
// a bare process in the same run; frame throughput at 1 KB and 200 KB; and
// the payload codecs the channel could use.
#include "raw_socket_peer.h"
#include "support/built_file.h"
#include "window_channel/frame.h"
#include "window_channel/payload.h"
#include "window_channel/window_hub.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QTimer>
#include <benchmark/benchmark.h>
#include <sys/resource.h>

using namespace qorvi;
using namespace qorvi::wc;

namespace {

// One hub and one ready echo child for the whole run.
struct Fixture {
  WindowHub hub{qorvi::bench_support::builtFile(QStringLiteral(WINDOW_CHANNEL_BENCH_CHILD)),
                {QStringLiteral("multi_window")}};
  qint64 id = -1;

  bool start() {
    bool ready = false;
    QObject::connect(&hub, &WindowHub::windowReady, [&] { ready = true; });
    id = hub.createWindow(Json::object());
    return spinUntil([&] { return ready; }, 10000);
  }

  template <typename Pred>
  static bool spinUntil(Pred done, int timeoutMs) {
    QDeadlineTimer deadline(timeoutMs);
    // Sleeps until something happens (the timed processEvents would spin and
    // take a core from the processes being measured); the tick bounds the wait.
    QTimer tick;
    tick.start(50);
    while (!done()) {
      if (deadline.hasExpired()) {
        return false;
      }
      QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    }
    return true;
  }
};

Fixture* fixture = nullptr;

// range(0): the size of the text echoed, 0 for a small quote.
void BM_CallRoundTrip(benchmark::State& state) {
  const auto size = static_cast<std::size_t>(state.range(0));
  const Json payload = size == 0 ? Json{{"echo", true}, {"data", {{"symbol", "00700.HK"}, {"price", 321.4}}}}
                                 : Json{{"echo", true}, {"data", std::string(size, 'x')}};
  for (auto _ : state) {
    bool answered = false;
    fixture->hub.call(fixture->id, payload, [&](CallResult r) { answered = r.ok(); });
    if (!Fixture::spinUntil([&] { return answered; }, 10000)) {
      state.SkipWithError("no answer");
      return;
    }
  }
}
BENCHMARK(BM_CallRoundTrip)->ArgName("bytes")->Arg(0)->Arg(1024)->UseRealTime();

// The floor under BM_CallRoundTrip: the same bytes both ways between two
// processes over a socketpair, blocking reads and nothing else.
void BM_RawSocketpairRoundTrip(benchmark::State& state) {
  const auto size = static_cast<std::size_t>(state.range(0));
  channel_bench::RawSocketPeer peer(size, size);
  const std::vector<char> bytes(size, 'x');
  if (!peer.ok()) {
    state.SkipWithError("no peer");
    return;
  }
  for (auto _ : state) {
    if (!peer.send(bytes.data()) || !peer.receive()) {
      state.SkipWithError("the peer went away");
      return;
    }
  }
}
BENCHMARK(BM_RawSocketpairRoundTrip)->ArgName("bytes")->Arg(1024)->UseRealTime();

// Frames of the given size to the child, a window of calls in flight; the
// child answers each with null (or echoes it back with range(1) set).
void BM_FrameThroughput(benchmark::State& state) {
  const auto size = static_cast<std::size_t>(state.range(0));
  const bool echo = state.range(1) != 0;
  const Json payload{{"echo", echo}, {"data", std::string(size, 'x')}};
  constexpr int kInFlight = 16;
  int outstanding = 0;
  bool failed = false;
  auto onReply = [&](CallResult r) {
    --outstanding;
    failed = failed || !r.ok();
  };
  for (auto _ : state) {
    while (outstanding >= kInFlight) {
      QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    }
    ++outstanding;
    fixture->hub.call(fixture->id, payload, onReply);
  }
  if (!Fixture::spinUntil([&] { return outstanding == 0; }, 30000) || failed) {
    state.SkipWithError("calls failed");
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(size) * (echo ? 2 : 1));
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FrameThroughput)
    ->ArgNames({"bytes", "echo"})
    ->Args({1024, 0})
    ->Args({1024, 1})
    ->Args({200 * 1024, 0})
    ->Args({200 * 1024, 1})
    ->UseRealTime();

// The codecs a payload could travel in, on the two shapes that matter: a
// state share (a JSON object carrying about 200 KB of JSON text) and a small
// call of about 1 KB.
enum Codec { kText, kCbor, kMessagePack };

Json shareShaped() {
  Json rows = Json::array();
  for (std::size_t size = 2; size < 200 * 1024;) {
    const auto i = static_cast<int>(rows.size());
    Json row{{"symbol", std::to_string(i) + ".HK"}, {"name", "騰訊控股有限公司"}, {"price", 321.4 + i},
             {"volume", 12345678 + i}, {"open", true}};
    size += row.dump().size() + 1;
    rows.push_back(std::move(row));
  }
  const Json state{{"version", 1}, {"rows", rows}};
  return Json{{"call", "method"},
              {"args", {{"name", "share"}, {"group", "ChangeNotifierShared"},
                        {"data", {{"handle", "bench_state"}, {"sharedData", state.dump()}}}}}};
}

Json callShaped() {
  Json quotes = Json::array();
  for (int i = 0; quotes.dump().size() < 1000; ++i) {
    quotes.push_back(Json{{"symbol", std::to_string(i) + ".HK"}, {"price", 321.4 + i}, {"change", -0.0125}});
  }  // a few dozen rows: redoing the text is cheap here
  return Json{{"call", "method"}, {"args", {{"name", "quotes"}, {"group", "main"}, {"data", quotes}}}};
}

std::vector<std::uint8_t> encodeWith(Codec codec, const Json& value) {
  switch (codec) {
  case kText: {
    const std::string text = value.dump();
    return {text.begin(), text.end()};
  }
  case kCbor:
    return Json::to_cbor(value);
  case kMessagePack:
    return Json::to_msgpack(value);
  }
  return {};
}

Json decodeWith(Codec codec, const std::vector<std::uint8_t>& bytes) {
  switch (codec) {
  case kText:
    return Json::parse(bytes.begin(), bytes.end());
  case kCbor:
    return Json::from_cbor(bytes);
  case kMessagePack:
    return Json::from_msgpack(bytes);
  }
  return {};
}

// range(0): the codec; range(1): 1 for the share, 0 for the small call.
void BM_PayloadEncode(benchmark::State& state) {
  const auto codec = static_cast<Codec>(state.range(0));
  const Json value = state.range(1) != 0 ? shareShaped() : callShaped();
  std::size_t size = 0;
  for (auto _ : state) {
    const std::vector<std::uint8_t> bytes = encodeWith(codec, value);
    size = bytes.size();
    benchmark::DoNotOptimize(bytes.data());
  }
  state.counters["bytes"] = static_cast<double>(size);
}

void BM_PayloadDecode(benchmark::State& state) {
  const auto codec = static_cast<Codec>(state.range(0));
  const std::vector<std::uint8_t> bytes = encodeWith(codec, state.range(1) != 0 ? shareShaped() : callShaped());
  for (auto _ : state) {
    Json value = decodeWith(codec, bytes);
    benchmark::DoNotOptimize(value);
  }
}

// The channel's own decoder (CBOR, with its nesting limit), on the same shapes.
void BM_PayloadDecodeBounded(benchmark::State& state) {
  const Payload payload = Payload::encode(state.range(0) != 0 ? shareShaped() : callShaped());
  for (auto _ : state) {
    std::optional<Json> value = payload.decode();
    benchmark::DoNotOptimize(value);
  }
}

// One flat object of range(0) keys, as a hostile window might send it: the
// channel's decoder stays linear in the keys, nlohmann's ordered object
// scans every key so far on each insert (range(1) set: nlohmann's decoder).
void BM_PayloadDecodeWideMap(benchmark::State& state) {
  Json wide = Json::object();
  for (int64_t i = 0; i < state.range(0); ++i) {
    wide[std::to_string(i)] = i;
  }
  const Payload payload = Payload::encode(wide);
  const std::vector<std::uint8_t> bytes(payload.bytes().begin(), payload.bytes().end());
  for (auto _ : state) {
    if (state.range(1) != 0) {
      Json value = Json::from_cbor(bytes);
      benchmark::DoNotOptimize(value);
    } else {
      std::optional<Json> value = payload.decode();
      benchmark::DoNotOptimize(value);
    }
  }
}
BENCHMARK(BM_PayloadDecodeWideMap)
    ->ArgNames({"keys", "nlohmann"})
    ->Args({10000, 0})
    ->Args({40000, 0})
    ->Args({10000, 1})
    ->Args({40000, 1})
    ->Unit(benchmark::kMillisecond);

// A full frame of empty arrays (16 M values of one byte each): refused once
// it passes the value cap. Reports the time to refuse and how much the
// process's peak resident size grew over the runs (the values themselves
// would take about a gigabyte).
void BM_PayloadDecodeFlood(benchmark::State& state) {
  const auto count = static_cast<std::uint64_t>(kMaxFramePayload - 9);
  QByteArray bytes(9, '\0');
  bytes[0] = '\x9b';
  for (int i = 0; i < 8; ++i) bytes[8 - i] = static_cast<char>((count >> (8 * i)) & 0xff);
  bytes.append(QByteArray(static_cast<qsizetype>(count), '\x80'));
  const Payload payload(bytes);
  rusage before{};
  getrusage(RUSAGE_SELF, &before);
  for (auto _ : state) {
    QString why;
    std::optional<Json> value = payload.decode(&why);
    if (value) state.SkipWithError("a flood was decoded");
    benchmark::DoNotOptimize(value);
  }
  rusage after{};
  getrusage(RUSAGE_SELF, &after);
  state.counters["peakGrowthMiB"] = static_cast<double>(after.ru_maxrss - before.ru_maxrss) / 1024.0;
}
BENCHMARK(BM_PayloadDecodeFlood)->Unit(benchmark::kMillisecond)->Iterations(5);

void codecArgs(benchmark::internal::Benchmark* b) {
  b->ArgNames({"codec", "share"});
  for (int codec : {kText, kCbor, kMessagePack}) {
    for (int share : {0, 1}) {
      b->Args({codec, share});
    }
  }
}
BENCHMARK(BM_PayloadEncode)->Apply(codecArgs)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PayloadDecode)->Apply(codecArgs)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PayloadDecodeBounded)->ArgName("share")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  Fixture f;
  if (!f.start()) {
    std::fprintf(stderr, "window_channel_bench: the child never got ready\n");
    return 1;
  }
  fixture = &f;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  fixture = nullptr;
  return 0;
}
