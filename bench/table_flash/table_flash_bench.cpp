// 500 cells flashing at once: the cost of a frame that paints them, the
// repaints a second, and that the frame clock stops once the last flash ends.
#include "support/table_bench_model.h"

#include "app_theme/app_theme.h"
#include "frame/frame_clock.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QEventLoop>
#include <QImage>
#include <QTimer>
#include <benchmark/benchmark.h>

namespace {

using namespace qorvi;

void BM_Table500Flashes(benchmark::State& state) {
  bench::QuoteRows rows(10000);
  table::GridView view;
  auto spec = bench::quoteSpec();
  spec.pinnedColumns = 0;
  view.setSpec(spec);
  view.setModel(&rows);
  view.resize(1000, 29 + 40 * 28);
  view.show();
  table::FlashLook look;
  look.rise = Qt::red;
  look.fall = Qt::green;
  QImage frame(view.viewport()->size(), QImage::Format_ARGB32_Premultiplied);
  for (auto _ : state) {
    // 40 rows x 12.5 columns: 500 cells, each noted twice to flash.
    int n = 0;
    for (int r = 0; r < 40 && n < 500; ++r) {
      for (int c = 2; c < 15 && n < 500; ++c, ++n) {
        view.noteValue(r, c, 10.0, look);
        view.noteValue(r, c, 10.5 + n, look);
      }
    }
    const auto before = view.flushCount();
    std::vector<double> costs;
    QElapsedTimer wall;
    wall.start();
    QElapsedTimer t;
    // Each frame of the clock: time the paint it asks for.
    QEventLoop loop;
    QTimer sampler;
    QObject::connect(&sampler, &QTimer::timeout, [&] {
      t.start();
      view.viewport()->render(&frame);
      costs.push_back(t.nsecsElapsed() / 1e6);
      if ((view.flashes().empty() && wall.elapsed() > 1600) || wall.elapsed() > 3000) loop.quit();
    });
    sampler.start(16);
    loop.exec();
    const double secs = wall.elapsed() / 1000.0;
    state.counters["frame_p50_ms"] = bench::percentile(costs, 0.5);
    state.counters["repaints_per_s"] = static_cast<double>(view.flushCount() - before) / secs;
    const auto frames = frame::FrameClock::of(&view).frameCount();
    QElapsedTimer idle;
    idle.start();
    QEventLoop wait;
    QTimer::singleShot(300, &wait, &QEventLoop::quit);
    wait.exec();
    (void)idle;
    state.counters["frames_after_end"] = static_cast<double>(frame::FrameClock::of(&view).frameCount() - frames);
  }
}
BENCHMARK(BM_Table500Flashes)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace
