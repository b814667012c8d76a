// A 10,000-row table under push load: 5,000 row updates a second at random
// rows for 5 s on the real frame clock. Reports paint events a second and the
// process CPU share; and the cost of one update of a row out of view.
#include "support/table_bench_model.h"

#include "frame/frame_clock.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QEventLoop>
#include <QRandomGenerator>
#include <QTimer>
#include <benchmark/benchmark.h>
#include <ctime>

namespace {

using namespace qorvi;

class PaintCounter final : public QObject {
public:
  int paints = 0;

protected:
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::Paint) ++paints;
    return false;
  }
};

void BM_TablePushLoad(benchmark::State& state) {
  bench::QuoteRows rows(10000);
  table::GridView view;
  view.setSpec(bench::quoteSpec());
  view.setModel(&rows);
  view.resize(1000, 29 + 40 * 28);
  view.show();
  PaintCounter counter;
  view.viewport()->installEventFilter(&counter);
  for (auto _ : state) {
    counter.paints = 0;
    QRandomGenerator random(7);
    QTimer feed;
    // 5 updates a millisecond.
    QObject::connect(&feed, &QTimer::timeout, [&] {
      for (int i = 0; i < 5; ++i) view.updateRow(static_cast<int>(random.bounded(10000)));
    });
    feed.start(1);
    const std::clock_t cpu0 = std::clock();
    QElapsedTimer wall;
    wall.start();
    QEventLoop loop;
    QTimer::singleShot(5000, &loop, &QEventLoop::quit);
    loop.exec();
    feed.stop();
    const double cpu = static_cast<double>(std::clock() - cpu0) / CLOCKS_PER_SEC;
    const double secs = wall.elapsed() / 1000.0;
    state.counters["paints_per_s"] = counter.paints / secs;
    state.counters["cpu_share"] = cpu / secs;
    state.counters["flushes_per_s"] = static_cast<double>(view.flushCount()) / secs;
  }
}
BENCHMARK(BM_TablePushLoad)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

void BM_TableUpdateOutOfView(benchmark::State& state) {
  bench::QuoteRows rows(10000);
  table::GridView view;
  view.setSpec(bench::quoteSpec());
  view.setModel(&rows);
  view.resize(1000, 29 + 40 * 28);
  int row = 100;
  for (auto _ : state) {
    view.updateRow(row);
    row = row == 9000 ? 100 : row + 1;
  }
}
BENCHMARK(BM_TableUpdateOutOfView);

}  // namespace
