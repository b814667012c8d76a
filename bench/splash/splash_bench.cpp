// The splash pre-cache at start-up: a 2880 × 1800 PNG decoded off the UI
// thread and encoded again. Targets: decode plus encode ≤ 200 ms, the event
// loop never busy for more than 2 ms meanwhile (the longest gap between two
// 1 ms ticks, less the tick). Beside that wall-clock gap the bench gives the
// UI thread's own CPU time between two ticks: a loaded machine preempts the
// loop without the loop being busy, which only the second figure tells apart.
#include "app/core/utils/app_utils.h"
#include "app/providers/splash/splash_box.h"
#include "app/providers/splash/splash_screen_manager.h"
#include "app/widgets/utils/image_utils.h"
#include "storage/store.h"

#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QImage>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTimer>
#include <benchmark/benchmark.h>
#include <ctime>

namespace {

using namespace qorvi;

// A picture with detail, so the PNG is as costly as a real photograph's.
QByteArray photoPng() {
  QImage image(2880, 1800, QImage::Format_RGB32);
  QRandomGenerator random(7);
  for (int y = 0; y < image.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < image.width(); ++x) {
      const int noise = int(random.bounded(24));
      line[x] = qRgb((x / 12 + noise) % 256, (y / 8 + noise) % 256, ((x + y) / 20) % 256);
    }
  }
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return png;
}

struct SplashOnDisk {
  QTemporaryDir dir;
  std::shared_ptr<storage::Store> store;
  SplashOnDisk() {
    QDir().mkpath(dir.path() + QStringLiteral("/splash"));
    QFile file(dir.path() + QStringLiteral("/splash/photo.png"));
    file.open(QIODevice::WriteOnly);
    file.write(photoPng());
    file.close();
    store = storage::Store::open(dir.path() + QStringLiteral("/cache.db")).value();
    splash::SplashBox::instance().open(store);
    splash::SplashModel model;
    model.displayTime = 3;
    model.operateTime = 1;
    model.localPath = QStringLiteral("/splash/photo.png");
    splash::SplashBox::instance().setSplashModel(model);
    splash::SplashScreenManagerImp::Hooks hooks;
    hooks.decodeImage = [](QString path) { return ui::ImageUtils::decodeImage(std::move(path)); };
    const QString docs = dir.path();
    hooks.documentsDirectory = [docs] { return docs; };
    splash::SplashScreenManagerImp::setHooks(hooks);
  }
  ~SplashOnDisk() {
    splash::SplashScreenManagerImp::resetInstance();
    splash::SplashBox::instance().close();
  }
};

double threadCpuMs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

struct LoopStall {
  double wallMs = 0;  // the longest gap between two ticks, less the tick
  double cpuMs = 0;   // the most CPU time this thread spent between two ticks
};

// Runs `work` in an event loop ticking every 1 ms.
LoopStall loopStall(const std::function<QCoro::Task<void>()>& work) {
  QEventLoop loop;
  QElapsedTimer since;
  LoopStall stall;
  double cpuAtTick = threadCpuMs();
  QTimer tick;
  tick.setTimerType(Qt::PreciseTimer);
  QObject::connect(&tick, &QTimer::timeout, [&] {
    stall.wallMs = std::max(stall.wallMs, since.nsecsElapsed() / 1e6 - 1.0);
    const double cpu = threadCpuMs();
    stall.cpuMs = std::max(stall.cpuMs, cpu - cpuAtTick);
    cpuAtTick = cpu;
    since.restart();
  });
  bool done = false;
  auto run = [&]() -> QCoro::Task<void> {
    co_await work();
    done = true;
    loop.quit();
  };
  since.start();
  tick.start(1);
  QCoro::Task<void> task = run();
  if (!done) loop.exec();
  return stall;
}

// The same loop with nothing to do for 200 ms: what the machine itself adds.
void BM_IdleLoopReference(benchmark::State& state) {
  LoopStall worst;
  for (auto _ : state) {
    const LoopStall stall = loopStall([]() -> QCoro::Task<void> {
      QEventLoop wait;
      QTimer::singleShot(200, &wait, &QEventLoop::quit);
      wait.exec();
      co_return;
    });
    worst.wallMs = std::max(worst.wallMs, stall.wallMs);
    worst.cpuMs = std::max(worst.cpuMs, stall.cpuMs);
  }
  state.counters["loop_busy_max_ms"] = worst.wallMs;
  state.counters["loop_cpu_max_ms"] = worst.cpuMs;
}
BENCHMARK(BM_IdleLoopReference)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

void BM_PrecacheSplashImage(benchmark::State& state) {
  SplashOnDisk disk;
  LoopStall worst;
  for (auto _ : state) {
    splash::SplashScreenManagerImp::resetInstance();
    const LoopStall stall = loopStall([] { return splash::SplashScreenManagerImp::precacheSplashImage(); });
    worst.wallMs = std::max(worst.wallMs, stall.wallMs);
    worst.cpuMs = std::max(worst.cpuMs, stall.cpuMs);
    if (!splash::SplashScreenManagerImp::instance().hasImage()) state.SkipWithError("the image was not decoded");
  }
  state.counters["loop_busy_max_ms"] = worst.wallMs;
  state.counters["loop_cpu_max_ms"] = worst.cpuMs;
  state.counters["target_loop_busy_ms"] = 2;
  state.counters["target_total_ms"] = 200;
}
BENCHMARK(BM_PrecacheSplashImage)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

}  // namespace
