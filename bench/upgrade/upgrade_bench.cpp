// The installer package: a 100 MB download from the simulator to disk through
// AppPackageDownloader, and the signature check of the same file (streamed
// SHA-256 plus RSA verify on a pool thread, the signature fetched over
// loopback). Reported: MB/s, progress notifications per second, and the
// longest gap of the event loop while each runs (a 1-ms timer measures it).
#include "app/config/deployment_settings.h"
#include "app/core/utils/request/broker_request.h"
#include "app/module/main/upgrade/app_package_downloader.h"
#include "app/module/main/upgrade/package_installer.h"
#include "app_core/request/network_engine.h"
#include "error_guard/error_guard.h"
#include "simulator/download_routes.h"
#include "simulator/simulator.h"
#include "simulator/upgrade_routes.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <benchmark/benchmark.h>

using namespace qorvi;

namespace {

constexpr qint64 kBytes = 100LL * 1024 * 1024;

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

// The simulator runs on a thread of its own, so its sending side (TLS
// included) does not show in this thread's loop gaps.
struct Fixture {
  QThread thread;
  QObject* home = nullptr;
  sim::Simulator* sim = nullptr;
  QTemporaryDir dir;
  bool started = false;

  ~Fixture() = delete;  // lives until the process ends

  bool start() {
    if (started) return true;
    thread.start();
    home = new QObject;
    home->moveToThread(&thread);
    bool ok = false;
    QMetaObject::invokeMethod(
        home,
        [this, &ok] {
          sim = new sim::Simulator;
          ok = sim->start();
          if (ok) sim->upgrade().setGeneratedPackage(kBytes);
        },
        Qt::BlockingQueuedConnection);
    if (!ok) return false;
    sim::Simulator& simulator = *sim;
    ErrorGuard::instance().setWindowFlag(QStringLiteral("main"));
    auto loaded = config::DeploymentSettings::fromJsonText(json::toBytes(simulator.localSettings()),
                                                           simulator.stateDir(), QStringLiteral("sim"));
    config::DeploymentSettings::setShared(loaded.settings);
    app_core::request::NetworkEngine::setTrustedCaCertificates({simulator.caCertificate()});
    upgrade::AppPackageDownloader::setDownloadFolderForTesting(dir.path());
    started = true;
    return true;
  }
  QString url() const {
    QUrl u = sim->baseUrl(sim::Service::web);
    u.setPath(QString::fromLatin1(sim::kUpgradePackagePath));
    return u.toString();
  }
  QString path() const { return dir.filePath(QStringLiteral("qorvi_1376.deb")); }
};

Fixture& fixture() {
  static auto* f = new Fixture();
  return *f;
}

// Progress notifications and whether it completed.
std::pair<int, bool> download(Fixture& f) {
  upgrade::AppPackageDownloader downloader;
  bool done = false;
  bool ok = false;
  int notifications = 0;
  downloader.download(
      f.url(), QStringLiteral("qorvi_1376.deb"), [&] { done = true; }, [&](const QString&) { done = true; },
      [&](double) { ++notifications; },
      [&](const QString&) {
        ok = true;
        done = true;
      });
  spinUntil([&] { return done; });
  return {notifications, ok};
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
  double perSecond = 0;
  for (auto _ : state) {
    // Deleting the last 100 MB is the file system's time, not the download's.
    QFile::remove(f.path());
    LoopGap gap;
    QElapsedTimer timer;
    timer.start();
    const auto [notifications, ok] = download(f);
    const double elapsed = static_cast<double>(timer.nsecsElapsed()) / 1e6;
    if (!ok || QFile(f.path()).size() != kBytes) {
      state.SkipWithError("download failed");
      return;
    }
    ms += elapsed;
    worstGap = std::max(worstGap, gap.worstMs());
    perSecond = std::max(perSecond, notifications / (elapsed / 1000.0));
  }
  const auto n = static_cast<double>(state.iterations());
  state.counters["MB_per_s"] = (static_cast<double>(kBytes) / (1024.0 * 1024.0)) / (ms / n / 1000.0);
  state.counters["progress_per_s"] = perSecond;
  state.counters["worst_loop_gap_ms"] = worstGap;
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * kBytes);
}
BENCHMARK(BM_PackageDownload100MB)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

void BM_PackageVerify100MB(benchmark::State& state) {
  Fixture& f = fixture();
  if (!f.start()) {
    state.SkipWithError("simulator did not start");
    return;
  }
  if (!download(f).second) {
    state.SkipWithError("download failed");
    return;
  }
  const QString key = upgrade::PackageInstaller::publisherKey();
  double worstGap = 0;
  for (auto _ : state) {
    LoopGap gap;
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
    worstGap = std::max(worstGap, gap.worstMs());
  }
  state.counters["worst_loop_gap_ms"] = worstGap;
}
BENCHMARK(BM_PackageVerify100MB)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

}  // namespace
