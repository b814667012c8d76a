// Costs of the snapshot's copies and forms. Every push and HTTP result for a
// security goes through its snapshot, and the cache writes every changed
// snapshot to disk: a copy should take well under half a microsecond, the JSON
// round trip under 20 µs and the disk record round trip under 5 µs.
#include "app/quote/models/snapshot_model.h"
#include "app/quote/models/snapshot_model_adapter.h"

#include <benchmark/benchmark.h>

namespace {

using qorvi::quote::SnapshotField;
using qorvi::quote::SnapshotFieldKind;
namespace SnapshotFields = qorvi::quote::SnapshotFields;
using qorvi::quote::SnapshotModel;
using qorvi::quote::SnapshotModelAdapter;

// Every field present, as for a security that every source has filled.
SnapshotModel fullSnapshot() {
  SnapshotModel m(QStringLiteral("00700.HK"));
  for (const SnapshotField& f : SnapshotFields::all()) {
    switch (f.kind) {
      case SnapshotFieldKind::text: m.*f.text = QStringLiteral("腾讯控股 %1").arg(f.storeIndex); break;
      case SnapshotFieldKind::real: m.*f.real = 380.2 + f.storeIndex; break;
      case SnapshotFieldKind::integer: m.*f.integer = 12'345'678 + f.storeIndex; break;
    }
  }
  return m;
}

void BM_SnapshotClone(benchmark::State& state) {
  const SnapshotModel source = fullSnapshot();
  for (auto _ : state) {
    SnapshotModel copy = source.clone();
    benchmark::DoNotOptimize(copy);
  }
}
BENCHMARK(BM_SnapshotClone);

void BM_SnapshotJsonRoundTrip(benchmark::State& state) {
  const SnapshotModel source = fullSnapshot();
  for (auto _ : state) {
    SnapshotModel back = SnapshotModel::fromJson(source.toJson());
    benchmark::DoNotOptimize(back);
  }
}
BENCHMARK(BM_SnapshotJsonRoundTrip);

void BM_SnapshotRecordRoundTrip(benchmark::State& state) {
  const SnapshotModel source = fullSnapshot();
  for (auto _ : state) {
    auto back = SnapshotModelAdapter::read(SnapshotModelAdapter::write(source));
    benchmark::DoNotOptimize(back);
  }
}
BENCHMARK(BM_SnapshotRecordRoundTrip);

void BM_SnapshotRecordWrite(benchmark::State& state) {
  const SnapshotModel source = fullSnapshot();
  for (auto _ : state) {
    QByteArray bytes = SnapshotModelAdapter::write(source);
    benchmark::DoNotOptimize(bytes);
  }
}
BENCHMARK(BM_SnapshotRecordWrite);

void BM_SnapshotRecordRead(benchmark::State& state) {
  const QByteArray bytes = SnapshotModelAdapter::write(fullSnapshot());
  for (auto _ : state) {
    auto back = SnapshotModelAdapter::read(bytes);
    benchmark::DoNotOptimize(back);
  }
}
BENCHMARK(BM_SnapshotRecordRead);

void BM_SnapshotSet(benchmark::State& state) {
  SnapshotModel m = fullSnapshot();
  const qorvi::Json value = 381.5;
  for (auto _ : state) {
    m.set("changeRate", value, true);
    benchmark::DoNotOptimize(m);
  }
}
BENCHMARK(BM_SnapshotSet);

}  // namespace

BENCHMARK_MAIN();
