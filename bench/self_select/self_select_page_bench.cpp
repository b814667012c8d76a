// The self-select page, offscreen.
//
// - BM_TopBarPaint, BM_TopBarPushSecond: the centre's top bar for 00700.HK at
//   1200 × 32: one paint of the bar (code, name, price, arrow, change and
//   rate); and one second of 2,000 changes of the shown quote, each announced
//   as a push would (the repaints counted: at most one per 17-ms frame, so
//   ≤ 60 a second).
// - BM_SwitchSecurity: the whole page at 1600 × 900 (the left lists, the
//   centre column with its K-line and fund flows, the real security detail on
//   the right) against the simulator on its own thread over TLS, switching
//   between 00700.hk and 09988.hk (both quoted once before): from
//   `CurrentStockManager::updateSelectedStock` to the end of the window's
//   first frame that paints the new centre column and right detail, in the
//   main thread's own CPU time (network waits excluded) — target ≤ 50 ms; the
//   wall time beside it; and per switch the Hong Kong socket's subscription
//   updates that changed what it holds (target one update per market).
#include "app/module/quotes/pages/asset_detail/asset_detail_container.h"
#include "app/module/quotes/pages/self_select/index/center_scroll_view.h"
#include "app/module/quotes/pages/self_select/index/center_top_bar.h"
#include "app/module/quotes/pages/self_select/index/right_stock_detail.h"
#include "app/module/quotes/pages/self_select/index/self_select.h"
#include "app/module/quotes/pages/self_select/index/self_select_container.h"
#include "app/module/quotes/pages/self_select/index/self_select_view_model.h"
#include "app/module/utils/current_stock/current_stock_manager.h"
#include "app/module/utils/quotes/detail_page_factories.h"
#include "app/quote/cache/cache_manager.h"
#include "hot_keys/hot_keys_manager.h"
#include "support/bench_loop.h"
#include "support/frame_paints.h"
#include "support/live_quotes.h"
#include "support/no_hot_keys.h"
#include "support/paint_watch.h"
#include "support/paint_timer.h"
#include "support/subscription_requests.h"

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

const QString kFirst = QStringLiteral("00700.hk");
const QString kSecond = QStringLiteral("09988.hk");

// The page shown against the simulator, started once for the process.
class Page final {
public:
  static Page* shared(QString* error) {
    static Page* page = nullptr;
    static QString failure;
    if (!page && failure.isEmpty()) {
      static bench::NoHotKeys platform;
      hot_keys::HotKeysManager::setInstance(std::make_unique<hot_keys::HotKeysManager>(platform));
      sim::SimulatorThread* simulator = bench::sharedLiveQuotes(&failure, [] {
        quote::QuoteService::syncQuoteRightConf(
            quote::QuoteRightConfig(QStringList(), {{quote::MarketType::hk, quote::QuoteLevel::realtime}}));
      });
      if (simulator) {
        page = new Page(*simulator);  // lives as long as the process
        failure = page->start();
        if (!failure.isEmpty()) page = nullptr;
      }
    }
    *error = failure;
    return page;
  }

  // Selects `symbol` and runs the loop to the end of the first window frame
  // that paints its centre column and right detail; false after 5 s.
  bool switchTo(const QString& symbol) {
    bool painted = false;
    cpuMs = wallMs = 0;
    QElapsedTimer wall;
    const double cpu0 = bench::threadCpuMs();
    bench::PaintWatch watch(&root, [&](double, bool frame) {
      if (!frame || painted || !showing(symbol)) return;
      painted = true;
      cpuMs = bench::threadCpuMs() - cpu0;
      wallMs = double(wall.nsecsElapsed()) / 1e6;
    });
    wall.start();
    module::CurrentStockManager::instance().updateSelectedStock(symbol, {.addToRecentlyViewed = false});
    return bench::waitFor([&] { return painted; }, 5000);
  }
  // The loads of the last switch answered and applied.
  void settle() { bench::waitFor([] { return false; }, 1500); }

  double cpuMs = 0;
  double wallMs = 0;
  std::optional<bench::SubscriptionRequests> requests;

private:
  explicit Page(sim::SimulatorThread& simulator) : _simulator(simulator) {}

  QString start() {
    module::DetailPageFactories::bindAssetDetailContainer([](const QString& symbol, bool showKLine, QWidget* parent) {
      return new module::quotes::AssetDetailContainer(symbol, showKLine, parent);
    });
    module::CurrentStockManager::instance().updateSelectedStock(kSecond, {.addToRecentlyViewed = false});
    root.resize(1600, 900);
    (new module::quotes::SelfSelectContainer(&root))->resize(root.size());
    root.show();
    _page = root.findChild<module::quotes::SelfSelect*>();
    if (!_page) return QStringLiteral("no page");
    requests.emplace(_simulator);
    // Both securities quoted and their panes loaded once.
    for (const QString& symbol : {kFirst, kSecond, kFirst}) {
      if (!switchTo(symbol)) return QStringLiteral("a warm-up switch never painted");
      settle();
    }
    return {};
  }
  [[nodiscard]] bool showing(const QString& symbol) const {
    module::quotes::CenterScrollView* column = _page->centre();
    module::quotes::RightStockDetail* right = _page->rightDetail();
    return column && right && right->detail() && column->info().symbol.compare(symbol, Qt::CaseInsensitive) == 0 &&
           module::CurrentStockManager::instance().symbol().compare(symbol, Qt::CaseInsensitive) == 0;
  }

  sim::SimulatorThread& _simulator;
  QWidget root;
  module::quotes::SelfSelect* _page = nullptr;
};

void BM_SwitchSecurity(benchmark::State& state) {
  QString error;
  Page* page = Page::shared(&error);
  if (!page) {
    state.SkipWithError(error.toStdString().c_str());
    return;
  }
  std::vector<double> cpu, wall, hk, hkSent;
  bool second = true;
  for (auto _ : state) {
    const QString& symbol = second ? kSecond : kFirst;
    second = !second;
    const int hk0 = page->requests->of(sim::Market::hk);
    const int hkSent0 = page->requests->requestsOf(sim::Market::hk);
    if (!page->switchTo(symbol)) {
      state.SkipWithError("a switch never painted");
      return;
    }
    cpu.push_back(page->cpuMs);
    wall.push_back(page->wallMs);
    state.SetIterationTime(page->cpuMs / 1000.0);
    state.PauseTiming();
    page->settle();
    hk.push_back(page->requests->of(sim::Market::hk) - hk0);
    hkSent.push_back(page->requests->requestsOf(sim::Market::hk) - hkSent0);
    state.ResumeTiming();
  }
  state.counters["cpu_p50_ms"] = bench::percentile(cpu, 0.5);
  state.counters["cpu_p95_ms"] = bench::percentile(cpu, 0.95);
  state.counters["wall_p50_ms"] = bench::percentile(wall, 0.5);
  state.counters["wall_p95_ms"] = bench::percentile(wall, 0.95);
  state.counters["hk_updates_max"] = *std::max_element(hk.begin(), hk.end());
  state.counters["hk_requests_max"] = *std::max_element(hkSent.begin(), hkSent.end());
}
BENCHMARK(BM_SwitchSecurity)->Iterations(20)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
