// A 50 MB download from the simulator to disk through AppUtils'
// download client, beside a raw QNetworkAccessManager download of the same
// bytes to a file in the same run. Reported: both wall times, their ratio,
// and the peak resident growth of each (the body is streamed, never held
// whole). Peak resident size is reset before each transfer through
// /proc/self/clear_refs.
#include "app/config/deployment_settings.h"
#include "app/core/utils/download_client.h"
#include "app/core/utils/request/broker_request.h"
#include "app_core/request/network_engine.h"
#include "error_guard/error_guard.h"
#include "simulator/simulator.h"
#include "support/simulated_broker.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <fstream>
#include <string>

using namespace qorvi;

namespace {

constexpr qint64 kBytes = 50LL * 1024 * 1024;

template <typename Pred>
bool spinUntil(Pred done, int timeoutMs = 120000) {
  QDeadlineTimer deadline(timeoutMs);
  while (!done() && !deadline.hasExpired()) {
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
  }
  return done();
}

qint64 statusKb(const char* key) {
  std::ifstream in("/proc/self/status");
  std::string line;
  while (std::getline(in, line)) {
    if (line.rfind(key, 0) == 0) return std::stoll(line.substr(std::string(key).size()));
  }
  return 0;
}

// Resets the peak to the current size; gives the current size in KiB.
qint64 resetPeak() {
  std::ofstream("/proc/self/clear_refs") << "5";
  return statusKb("VmRSS:");
}

struct Fixture {
  sim::Simulator simulator;
  QTemporaryDir dir;
  bool started = false;

  bool start() {
    if (started) return true;
    if (!simulator.start()) return false;
    bench::useSimulatedBroker(simulator);
    started = true;
    return true;
  }

  QString url() const {
    QUrl u = simulator.baseUrl(sim::Service::web);
    u.setPath(QStringLiteral("/downloads/large.bin"));
    u.setQuery(QStringLiteral("bytes=%1").arg(kBytes));
    return u.toString();
  }
};

Fixture& fixture() {
  static auto* f = new Fixture();
  return *f;
}

bool rawDownload(const QString& url, const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return false;
  QNetworkRequest request{QUrl(url)};
  request.setSslConfiguration(app_core::request::NetworkEngine::tlsConfiguration());
  request.setAttribute(QNetworkRequest::Http2AllowedAttribute, false);
  QNetworkReply* reply = app_core::request::NetworkEngine::manager().get(request);
  QObject::connect(reply, &QNetworkReply::readyRead, reply, [reply, &file] { file.write(reply->readAll()); });
  const bool finished = spinUntil([reply] { return reply->isFinished(); });
  file.write(reply->readAll());
  const bool ok = finished && reply->error() == QNetworkReply::NoError;
  reply->deleteLater();
  return ok && file.size() == kBytes;
}

bool clientDownload(const QString& url, const QString& path) {
  bool done = false;
  core::DownloadOutcome outcome;
  auto run = [&]() -> QCoro::Task<void> {
    QCoro::Task<core::DownloadOutcome> t = core::DownloadClient::download({.url = url}, path);
    outcome = co_await std::move(t);
    done = true;
  };
  QCoro::Task<void> task = run();
  spinUntil([&] { return done; });
  return outcome.ok && QFile(path).size() == kBytes;
}

void BM_Download50MBToDisk(benchmark::State& state) {
  Fixture& f = fixture();
  if (!f.start()) {
    state.SkipWithError("simulator did not start");
    return;
  }
  const QString rawPath = f.dir.filePath(QStringLiteral("raw.bin"));
  const QString clientPath = f.dir.filePath(QStringLiteral("client.bin"));
  // Warm the connection and the file system once for both.
  rawDownload(f.url(), rawPath);
  clientDownload(f.url(), clientPath);
  double rawMs = 0;
  double clientMs = 0;
  qint64 growthKb = 0;
  qint64 rawGrowthKb = 0;
  for (auto _ : state) {
    QFile::remove(rawPath);
    QFile::remove(clientPath);
    const qint64 rawBase = resetPeak();
    QElapsedTimer timer;
    timer.start();
    if (!rawDownload(f.url(), rawPath)) {
      state.SkipWithError("raw download failed");
      return;
    }
    rawMs += static_cast<double>(timer.nsecsElapsed()) / 1e6;
    rawGrowthKb = std::max(rawGrowthKb, statusKb("VmHWM:") - rawBase);
    const qint64 base = resetPeak();
    timer.restart();
    if (!clientDownload(f.url(), clientPath)) {
      state.SkipWithError("client download failed");
      return;
    }
    clientMs += static_cast<double>(timer.nsecsElapsed()) / 1e6;
    growthKb = std::max(growthKb, statusKb("VmHWM:") - base);
  }
  const auto n = static_cast<double>(state.iterations());
  state.counters["raw_ms"] = rawMs / n;
  state.counters["client_ms"] = clientMs / n;
  state.counters["ratio"] = clientMs / rawMs;
  state.counters["peak_rss_growth_MB"] = static_cast<double>(growthKb) / 1024.0;
  // The simulator runs in this process: what its sending side buffers shows
  // in both figures.
  state.counters["raw_peak_rss_growth_MB"] = static_cast<double>(rawGrowthKb) / 1024.0;
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * kBytes);
}
BENCHMARK(BM_Download50MBToDisk)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

}  // namespace
