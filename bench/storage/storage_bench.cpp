// Box throughput: single puts (one transaction each) against puts batched in
// one transaction, in cache files and in user-data files (which sync harder),
// and point reads.
#include "storage/store.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace qorvi::storage;

namespace {

struct Fixture {
  explicit Fixture(bool cache) {
    Store::Options o;
    o.cache = cache;
    store = *Store::open(dir.filePath(QStringLiteral("bench.db")), o);
    box = *store->box(QStringLiteral("bench"));
  }
  QTemporaryDir dir;
  std::shared_ptr<Store> store;
  Box box;
};

// A quote-sized record.
const QByteArray kValue(400, 'q');

void BM_PutEach(benchmark::State& state) {
  Fixture f(state.range(0) != 0);
  qint64 i = 0;
  for (auto _ : state) {
    if (!f.box.put(QStringLiteral("%1.hk").arg(i++ % 5000, 5, 10, QLatin1Char('0')), kValue).ok()) {
      state.SkipWithError("put failed");
    }
  }
  state.SetItemsProcessed(state.iterations());
  state.SetLabel(state.range(0) ? "cache file" : "user file");
}
BENCHMARK(BM_PutEach)->Arg(1)->Arg(0);

void BM_PutBatched(benchmark::State& state) {
  Fixture f(true);
  const qint64 batch = state.range(0);
  qint64 i = 0;
  for (auto _ : state) {
    Status s = f.store->transaction([&] {
      for (qint64 n = 0; n < batch; ++n) {
        f.box.put(QStringLiteral("%1.hk").arg(i++ % 5000, 5, 10, QLatin1Char('0')), kValue);
      }
    });
    if (!s.ok()) {
      state.SkipWithError("transaction failed");
    }
  }
  state.SetItemsProcessed(state.iterations() * batch);
}
BENCHMARK(BM_PutBatched)->Arg(10)->Arg(100)->Arg(1000);

void BM_Get(benchmark::State& state) {
  Fixture f(true);
  const int n = 5000;
  (void)f.store->transaction([&] {
    for (int i = 0; i < n; ++i) {
      f.box.put(QStringLiteral("%1.hk").arg(i, 5, 10, QLatin1Char('0')), kValue);
    }
  });
  quint32 x = 12345;
  for (auto _ : state) {
    x = x * 1664525u + 1013904223u;
    auto v = f.box.get(QStringLiteral("%1.hk").arg(int(x % n), 5, 10, QLatin1Char('0')));
    benchmark::DoNotOptimize(v);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Get);

// The statistics queue: append under automatic keys, take the oldest 300.
void BM_AddAndTakeOldest(benchmark::State& state) {
  Fixture f(true);
  const QString record = QString(800, u'r');
  for (auto _ : state) {
    (void)f.store->transaction([&] {
      for (int i = 0; i < 300; ++i) {
        f.box.add(record);
      }
    });
    auto oldest = f.box.entries(300);
    std::vector<Key> keys;
    for (const auto& e : *oldest) {
      keys.push_back(e.first);
    }
    (void)f.box.removeAll(keys);
  }
  state.SetItemsProcessed(state.iterations() * 300);
}
BENCHMARK(BM_AddAndTakeOldest);

}  // namespace

BENCHMARK_MAIN();
