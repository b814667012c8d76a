// The bridge's file and request commands beside their bare equivalents in the
// same run: file_save's reading of an 8 MiB byte list against a bare JSON
// parse of the same text, and one "request" through the bridge handler
// against the same BrokerRequest GET called directly, as p50/p99 latencies
// against the simulated broker.
#include "app/config/deployment_settings.h"
#include "app/core/utils/request/broker_request.h"
#include "app/module/utils/webview/bridge/file_save.h"
#include "app/module/utils/webview/bridge/web_request.h"
#include "app_core/request/network_engine.h"
#include "error_guard/error_guard.h"
#include "simulator/simulator.h"
#include "support/simulated_broker.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <random>

using namespace qorvi;

namespace {

constexpr qint64 kFileBytes = 8 * 1024 * 1024;

const std::string& fileSaveText() {
  static const std::string text = [] {
    std::mt19937 random(7);
    std::string out = R"({"name":"statement","ext":"pdf","bytes":[)";
    out.reserve(kFileBytes * 4 + 64);
    for (qint64 i = 0; i < kFileBytes; ++i) {
      if (i) out += ',';
      out += std::to_string(random() % 256);
    }
    out += "]}";
    return out;
  }();
  return text;
}

void BM_FileSaveBareJsonParse(benchmark::State& state) {
  const std::string& text = fileSaveText();
  for (auto _ : state) {
    std::optional<Json> parsed = json::parse(text);
    benchmark::DoNotOptimize(parsed);
  }
  state.counters["textMiB"] = static_cast<double>(text.size()) / (1024.0 * 1024.0);
}
BENCHMARK(BM_FileSaveBareJsonParse)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_FileSaveParseAndBytes(benchmark::State& state) {
  const std::string& text = fileSaveText();
  qint64 held = 0;
  for (auto _ : state) {
    std::optional<webview::FileSaveRequest> parsed = webview::FileSave::parse(text);
    held = parsed ? parsed->bytes.capacity() : 0;
    benchmark::DoNotOptimize(parsed);
  }
  // The only buffer the reading keeps: the byte array, against the text.
  state.counters["heldPerText"] = static_cast<double>(held) / static_cast<double>(text.size());
}
BENCHMARK(BM_FileSaveParseAndBytes)->Unit(benchmark::kMillisecond)->Iterations(5);

template <typename Pred>
bool spinUntil(Pred done, int timeoutMs = 30000) {
  QDeadlineTimer deadline(timeoutMs);
  while (!done() && !deadline.hasExpired()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
  return done();
}

struct Broker {
  sim::Simulator simulator;
  bool started = false;

  bool start() {
    if (started) return true;
    if (!simulator.start()) return false;
    bench::useSimulatedBroker(simulator);
    started = true;
    return true;
  }
};

Broker& broker() {
  static Broker* b = new Broker();
  return *b;
}

// Each request asks a query of its own, so no answer is served again from a cache.
int nextQuery() {
  static int n = 0;
  return ++n;
}

template <typename Start>
void latencies(benchmark::State& state, Start start) {
  if (!broker().start()) {
    state.SkipWithError("simulator did not start");
    return;
  }
  std::vector<double> ms;
  int failed = 0;
  for (auto _ : state) {
    bool done = false;
    QElapsedTimer timer;
    timer.start();
    start(&done, &failed);
    if (!spinUntil([&] { return done; })) {
      state.SkipWithError("request did not finish");
      return;
    }
    ms.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
  }
  std::sort(ms.begin(), ms.end());
  state.counters["p50_ms"] = ms[ms.size() / 2];
  state.counters["p99_ms"] = ms[std::min(ms.size() - 1, ms.size() * 99 / 100)];
  state.counters["failed"] = failed;
}

void BM_RequestDirect(benchmark::State& state) {
  latencies(state, [](bool* done, int* failed) {
    (void)[](bool* flag, int* failures) -> QCoro::Task<void> {
      core::BrokerGetOptions options;
      options.autoErrorToast = false;
      options.originalData = true;
      options.cancelToken = app_core::request::CancelToken::create();
      options.extra = Json{{"fromWeb", true}};
      QCoro::Task<core::Result<Json, core::CError>> sent =
          core::BrokerRequest::get<Json>(QString::fromUtf8(sim::kEchoPath), Json{{"a", nextQuery()}}, options);
      const core::Result<Json, core::CError> result = co_await std::move(sent);
      if (result.isFailure()) ++*failures;
      *flag = true;
    }(done, failed);
  });
}
BENCHMARK(BM_RequestDirect)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(400);

void BM_RequestThroughBridge(benchmark::State& state) {
  const auto page = webview::CefWebViewController::create(QStringLiteral("https://h5.qorvigroup.test/bench"));
  latencies(state, [&](bool* done, int* failed) {
    const Json params = Json::array({Json{{"path", sim::kEchoPath}, {"params", {{"a", nextQuery()}}}}.dump()});
    (void)[](std::shared_ptr<webview::CefWebViewController> c, Json p, bool* flag, int* failures) -> QCoro::Task<void> {
      const Json answer = co_await webview::webRequest(nullptr, std::move(c), std::move(p));
      if (!answer.is_object() || answer.value("code", Json()) != "0") ++*failures;
      *flag = true;
    }(page, params, done, failed);
  });
}
BENCHMARK(BM_RequestThroughBridge)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(400);

}  // namespace
