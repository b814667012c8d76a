// The self-select centre's top bar for 00700.HK, offscreen at 1200 × 32:
// one paint of the bar (code, name, price, arrow, change and rate); and one
// second of 2,000 changes of the shown quote, each announced as a push would
// (the repaints counted: at most one per 17-ms frame, so ≤ 60 a second).
#include "app/module/quotes/pages/self_select/index/center_top_bar.h"
#include "app/module/quotes/pages/self_select/index/self_select_view_model.h"
#include "app/module/utils/current_stock/current_stock_manager.h"
#include "app/quote/cache/cache_manager.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPixmap>
#include <benchmark/benchmark.h>

namespace {

using namespace qorvi;

struct Bar {
  module::quotes::SelfSelectViewModel model;
  QWidget root;
  module::quotes::CenterTopBar* bar = nullptr;
  quote::QuoteModelPtr cached;

  Bar() {
    module::CurrentStockManager::instance().updateSelectedStock(QStringLiteral("00700.HK"),
                                                                {.addToRecentlyViewed = false});
    cached = quote::CacheManager::shared().getQuoteModel(QStringLiteral("00700.HK"));
    if (!cached->snapshot) cached->snapshot = std::make_shared<quote::SnapshotModel>();
    cached->snapshot->change = 3.4;
    cached->snapshot->changeRate = 0.0089;
    root.resize(1200, 32);
    bar = new module::quotes::CenterTopBar(model, &root);
    bar->resize(1200, 32);
    root.show();
    QApplication::processEvents();
  }
};

void BM_TopBarPaint(benchmark::State& state) {
  Bar b;
  QPixmap target(b.bar->size());
  for (auto _ : state) {
    b.bar->render(&target);
    benchmark::DoNotOptimize(target);
  }
}
BENCHMARK(BM_TopBarPaint)->Unit(benchmark::kMicrosecond);

void BM_TopBarPushSecond(benchmark::State& state) {
  Bar b;
  for (auto _ : state) {
    const int before = b.bar->repaints();
    QElapsedTimer clock;
    clock.start();
    for (int i = 0; i < 2000; ++i) {
      // One push each half millisecond, the loop running between them.
      while (clock.nsecsElapsed() < qint64(i) * 500'000) QApplication::processEvents();
      b.cached->snapshot->change = 3.4 + (i % 50) * 0.02;
      b.bar->refreshQuote();
    }
    while (clock.elapsed() < 1000 + 2 * module::quotes::CenterTopBar::kFrameMs) QApplication::processEvents();
    state.counters["repaints_per_s"] = b.bar->repaints() - before;
  }
}
BENCHMARK(BM_TopBarPushSecond)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
