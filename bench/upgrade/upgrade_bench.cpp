// The installer package: a 100 MB download from the simulator to disk through
// AppPackageDownloader, and the signature check of the same file (streamed
// SHA-256 plus RSA verify on a pool thread, the signature fetched over
// loopback; the simulator runs as a peer process). Reported, each beside its target (and on stderr as met/missed):
//   download  MB_per_s >= 100, progress_per_s <= 60, worst_chunk_ms <= 4 (the
//             longest UI-thread handler of one chunk, wall clock) and
//             worst_chunk_cpu_ms (the same in the thread's CPU time, which
//             leaves out what a loaded machine's scheduler gave to others),
//             worst_loop_gap_ms (a 1-ms timer's longest interval, scheduler
//             delays included);
//   verify    verify_ms <= 400, worst_loop_gap_ms <= 16.
#include "app/config/deployment_settings.h"
#include "app/core/utils/request/broker_request.h"
#include "app/module/main/upgrade/app_package_downloader.h"
#include "app/module/main/upgrade/package_installer.h"
#include "app_core/request/network_engine.h"
#include "error_guard/error_guard.h"
#include "simulator/upgrade_routes.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>
#include <benchmark/benchmark.h>
#include <cstdio>

using namespace qorvi;

namespace {

constexpr qint64 kBytes = 100LL * 1024 * 1024;

void verdict(const char* figure, double value, double target, bool atLeast) {
  const bool met = atLeast ? value >= target : value <= target;
  std::fprintf(stderr, "%-28s %10.2f  target %s %g  %s\n", figure, value, atLeast ? ">=" : "<=", target,
               met ? "met" : "MISSED");
}

template <typename Pred>
bool spinUntil(Pred done, int timeoutMs = 120000) {
  QDeadlineTimer deadline(timeoutMs);
  while (!done() && !deadline.hasExpired()) {
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
  }
  return done();
}

// The longest interval between two ticks of a 1-ms timer while it lives.
class LoopGap {
public:
  LoopGap() {
    _since.start();
    _timer.setTimerType(Qt::PreciseTimer);
    _timer.setInterval(1);
    QObject::connect(&_timer, &QTimer::timeout, [this] {
      _worstMs = std::max(_worstMs, static_cast<double>(_since.nsecsElapsed()) / 1e6);
      _since.restart();
    });
    _timer.start();
  }
  [[nodiscard]] double worstMs() const { return _worstMs; }

private:
  QTimer _timer;
  QElapsedTimer _since;
  double _worstMs = 0;
};

// The simulator is a process of its own, as the broker is: its sending side
// (TLS included) and its memory traffic do not show in this process's
// figures.
struct Fixture {
  QProcess process;
  QTemporaryDir dir;
  QUrl web;
  bool started = false;

  ~Fixture() = delete;  // lives until the process ends; the simulator dies with it

  bool start() {
    if (started) return true;
    const QString program = QCoreApplication::applicationDirPath() + QStringLiteral("/qorvi-simulator");
    const QString stateDir = dir.filePath(QStringLiteral("sim"));
    process.setProgram(program);
    process.setArguments({QStringLiteral("--state-dir"), stateDir, QStringLiteral("--no-mqtt"),
                          QStringLiteral("--feed-rate"), QStringLiteral("0"), QStringLiteral("--upgrade-package-bytes"),
                          QString::number(kBytes)});
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start();
    if (!process.waitForStarted(10000)) return false;
    QString settingsPath;
    QDeadlineTimer deadline(60000);
    while (settingsPath.isEmpty() && !deadline.hasExpired()) {
      if (!process.canReadLine() && !process.waitForReadyRead(static_cast<int>(deadline.remainingTime()))) break;
      while (process.canReadLine()) {
        const QString line = QString::fromUtf8(process.readLine()).trimmed();
        static const QRegularExpression webAt(QStringLiteral("\\bweb (https://[^,\\s]+)"));
        if (const auto m = webAt.match(line); m.hasMatch()) web = QUrl(m.captured(1));
        if (line.startsWith(QStringLiteral("ready "))) settingsPath = line.mid(6);
      }
    }
    QFile settingsFile(settingsPath);
    if (settingsPath.isEmpty() || !web.isValid() || !settingsFile.open(QIODevice::ReadOnly)) return false;
    ErrorGuard::instance().setWindowFlag(QStringLiteral("main"));
    auto loaded = config::DeploymentSettings::fromJsonText(settingsFile.readAll(), stateDir, QStringLiteral("sim"));
    config::DeploymentSettings::setShared(loaded.settings);
    app_core::request::NetworkEngine::setTrustedCaCertificates(loaded.settings.trustedCaCertificates());
    upgrade::AppPackageDownloader::setDownloadFolderForTesting(dir.path());
    started = true;
    return true;
  }
  QString url() const {
    QUrl u = web;
    u.setPath(QString::fromLatin1(sim::kUpgradePackagePath));
    return u.toString();
  }
  QString path() const { return dir.filePath(QStringLiteral("qorvi_1376.deb")); }
};

Fixture& fixture() {
  static auto* f = new Fixture();
  return *f;
}

struct Run {
  bool ok = false;
  int notifications = 0;
  upgrade::AppPackageDownloader::Figures figures;
};

Run download(Fixture& f) {
  upgrade::AppPackageDownloader downloader;
  bool done = false;
  Run run;
  downloader.download(
      f.url(), QStringLiteral("qorvi_1376.deb"), [&] { done = true; }, [&](const QString&) { done = true; },
      [&](double) { ++run.notifications; },
      [&](const QString&) {
        run.ok = true;
        done = true;
      });
  spinUntil([&] { return done; });
  run.figures = downloader.figures();
  return run;
}

void BM_PackageDownload100MB(benchmark::State& state) {
  Fixture& f = fixture();
  if (!f.start()) {
    state.SkipWithError("simulator did not start");
    return;
  }
  QFile::remove(f.path());
  download(f);  // warm the connection and the file system
  double ms = 0;
  double worstGap = 0;
  double worstChunk = 0;
  double worstChunkCpu = 0;
  double perSecond = 0;
  for (auto _ : state) {
    // Deleting the last 100 MB is the file system's time, not the download's.
    QFile::remove(f.path());
    LoopGap gap;
    QElapsedTimer timer;
    timer.start();
    const Run run = download(f);
    const double elapsed = static_cast<double>(timer.nsecsElapsed()) / 1e6;
    if (!run.ok || QFile(f.path()).size() != kBytes) {
      state.SkipWithError("download failed");
      return;
    }
    ms += elapsed;
    worstGap = std::max(worstGap, gap.worstMs());
    worstChunk = std::max(worstChunk, static_cast<double>(run.figures.worstHandlerNs) / 1e6);
    worstChunkCpu = std::max(worstChunkCpu, static_cast<double>(run.figures.worstHandlerCpuNs) / 1e6);
    perSecond = std::max(perSecond, run.notifications / (elapsed / 1000.0));
  }
  const auto n = static_cast<double>(state.iterations());
  const double mbPerSecond = (static_cast<double>(kBytes) / (1024.0 * 1024.0)) / (ms / n / 1000.0);
  state.counters["MB_per_s"] = mbPerSecond;
  state.counters["progress_per_s"] = perSecond;
  state.counters["worst_chunk_ms"] = worstChunk;
  state.counters["worst_chunk_cpu_ms"] = worstChunkCpu;
  state.counters["worst_loop_gap_ms"] = worstGap;
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * kBytes);
  verdict("download MB/s", mbPerSecond, 100, true);
  verdict("download progress/s", perSecond, 60, false);
  verdict("download worst chunk ms", worstChunk, 4, false);
  verdict("download worst chunk cpu ms", worstChunkCpu, 4, false);
  std::fprintf(stderr, "%-28s %10.2f  (scheduler included)\n", "download worst loop gap ms", worstGap);
}
BENCHMARK(BM_PackageDownload100MB)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

void BM_PackageVerify100MB(benchmark::State& state) {
  Fixture& f = fixture();
  if (!f.start()) {
    state.SkipWithError("simulator did not start");
    return;
  }
  if (!download(f).ok) {
    state.SkipWithError("download failed");
    return;
  }
  const QString key = upgrade::PackageInstaller::publisherKey();
  double worstGap = 0;
  double worstMs = 0;
  for (auto _ : state) {
    LoopGap gap;
    QElapsedTimer timer;
    timer.start();
    bool done = false;
    bool verified = false;
    auto run = [&]() -> QCoro::Task<void> {
      verified = co_await upgrade::PackageInstaller::verify(f.path(), QUrl(f.url()), key);
      done = true;
    };
    QCoro::Task<void> task = run();
    spinUntil([&] { return done; });
    if (!verified) {
      state.SkipWithError("signature did not verify");
      return;
    }
    worstMs = std::max(worstMs, static_cast<double>(timer.nsecsElapsed()) / 1e6);
    worstGap = std::max(worstGap, gap.worstMs());
  }
  state.counters["worst_verify_ms"] = worstMs;
  state.counters["worst_loop_gap_ms"] = worstGap;
  verdict("verify worst ms", worstMs, 400, false);
  verdict("verify worst loop gap ms", worstGap, 16, false);
}
BENCHMARK(BM_PackageVerify100MB)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

}  // namespace
