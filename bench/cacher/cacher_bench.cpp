// The quote cacher as the market-data feed drives it: capacity 1,000, disk
// mirror on, keys cycling over 5,000 symbols so that writes also evict (and
// delete from disk). Reads and writes per second, and the longest the event
// loop stalls while 5,000 writes a second arrive.
#include "app/core/cacher/in_memory_cacher_impl.h"

#include "async/blocking_wait.h"
#include "storage/store.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTimer>
#include <benchmark/benchmark.h>

using namespace qorvi;
using namespace std::chrono_literals;

namespace {

using QuoteCacher = cacher::InMemoryCacherImpl<QString, QByteArray>;

constexpr int kCapacity = 1000;
constexpr int kSymbols = 5000;
// A quote-sized record.
const QByteArray kValue(400, 'q');

const std::vector<QString>& symbols() {
  static const std::vector<QString> all = [] {
    std::vector<QString> out;
    for (int i = 0; i < kSymbols; ++i) {
      out.push_back(QStringLiteral("%1.HK").arg(i, 5, 10, QLatin1Char('0')));
    }
    return out;
  }();
  return all;
}

const QString& symbol(int i) { return symbols()[std::size_t(i % kSymbols)]; }

struct Fixture {
  explicit Fixture(std::chrono::milliseconds writeWindow)
      : cacher("com.quote.cache.qorv", kCapacity, options(writeWindow)) {
    storage::Store::Options o;
    o.cache = true;
    store = *storage::Store::open(dir.filePath(QStringLiteral("cache.db")), o);
    async::blockingWait(cacher.init(store));
    async::SharedFuture<void> filled;
    for (int i = 0; i < kCapacity; ++i) {
      filled = cacher.set(symbol(i), kValue);
    }
    async::blockingWait(filled.task());
  }
  static cacher::DiskMirror::Options options(std::chrono::milliseconds writeWindow) {
    cacher::DiskMirror::Options o;
    o.writeWindow = writeWindow;
    return o;
  }
  QTemporaryDir dir;
  std::shared_ptr<storage::Store> store;
  QuoteCacher cacher;
};

void BM_GetHit(benchmark::State& state) {
  Fixture f(16ms);
  int i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(f.cacher.get(symbol(i++ % kCapacity)));
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_GetHit);

// Writes with the disk batches included: the loop runs every 64 writes, as
// it would between feed messages; a due batch is written then.
void BM_Set(benchmark::State& state) {
  Fixture f(std::chrono::milliseconds(state.range(0)));
  int i = kCapacity;
  for (auto _ : state) {
    (void)f.cacher.set(symbol(i++), kValue);
    if ((i & 63) == 0) {
      QCoreApplication::processEvents();
    }
  }
  f.cacher.disk().flush();
  state.SetItemsProcessed(state.iterations());
  state.SetLabel(state.range(0) == 0 ? "batch per loop turn" : "16 ms write window");
  if (!f.cacher.diskUsable()) {
    state.SkipWithError("disk switched off");
  }
}
BENCHMARK(BM_Set)->Arg(0)->Arg(16);

// 5 writes every millisecond for two seconds; a zero-interval probe timer
// runs on every loop turn, so the largest gap between its runs is the
// longest the loop was busy with anything else.
void BM_LoopStallAt5000SetsPerSecond(benchmark::State& state) {
  for (auto _ : state) {
    Fixture f(std::chrono::milliseconds(std::max<qint64>(0, state.range(0))));
    int i = kCapacity;
    QTimer producer;
    producer.setTimerType(Qt::PreciseTimer);
    producer.setInterval(1);
    QObject::connect(&producer, &QTimer::timeout, [&] {
      for (int n = 0; n < 5; ++n) {
        if (state.range(0) >= 0) (void)f.cacher.set(symbol(i), kValue);
        ++i;
      }
    });
    QElapsedTimer clock;
    qint64 last = 0;
    qint64 longest = 0;
    QTimer probe;
    probe.setInterval(0);
    QObject::connect(&probe, &QTimer::timeout, [&] {
      const qint64 now = clock.nsecsElapsed();
      longest = std::max(longest, now - last);
      last = now;
    });
    QEventLoop loop;
    QTimer::singleShot(2000, &loop, &QEventLoop::quit);
    clock.start();
    producer.start();
    probe.start();
    loop.exec();
    f.cacher.disk().flush();
    state.counters["longest_stall_ms"] = double(longest) / 1e6;
    state.counters["sets_per_s"] = double(i - kCapacity) / 2.0;
    if (!f.cacher.diskUsable()) {
      state.SkipWithError("disk switched off");
    }
  }
  state.SetLabel(state.range(0) < 0    ? "no writes: the machine's noise floor"
                 : state.range(0) == 0 ? "batch per loop turn"
                                       : "16 ms write window");
}
BENCHMARK(BM_LoopStallAt5000SetsPerSecond)->Arg(0)->Arg(16)->Arg(-1)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
