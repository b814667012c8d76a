// The Hong Kong tab in a shown offscreen window: the market page with its
// four rank cards (40 rows, 50 symbols with the A/H legs), while the
// simulator, on a thread of its own, sends 2,000 snapshots a second over
// those symbols for 30 s through the real socket road. Every paint of the
// four lists is timed; paints of one loop turn make one frame.
//
// Reported: frames that repainted a list a second (target at most 60), paint
// per frame p50/p99 (target p99 < 2 ms), the main thread's share of one core
// (target at most 30 %), and the same tab without pushes as the baseline.
//
// The sweep: a refresh of the filled tab against the local simulator, from
// its start to the first frame that shows every answer (target at most
// 300 ms after the answers), and the longest stall of the UI thread while the
// nine answers arrive (target none above 16 ms).
//
// QORVI_HK_TAB_SECONDS (default 30) and QORVI_HK_TAB_RATE (default 2000)
// change the run.
#include "app/module/_main/pages/market/custom_rank_list_tab.h"
#include "app/module/_main/pages/market/market_page.h"
#include "app/module/_main/pages/market/rank_list_view.h"
#include "app/module/_main/pages/market/stock_hk.h"
#include "app/module/_main/pages/market/stock_hk_model.h"
#include "app/module/_main/pages/market/stock_hk_sections.h"
#include "app/module/_main/pages/market/tab_bar_view_market.h"
#include "app/providers/bottom_tab_manager.h"
#include "app/quote/http/http_manager.h"
#include "app/quote/service/quote_service.h"
#include "app/widgets/tab_bar/tab_bar_view.h"
#include "app_core/request/network_engine.h"
#include "async/spawn.h"
#include "simulator/feed_generator.h"
#include "state/provider_scope.h"
#include "support/bench_loop.h"
#include "support/frame_paints.h"
#include "support/live_quotes.h"
#include "support/paint_timer.h"
#include "support/stall_probe.h"

#include <QElapsedTimer>
#include <QScrollArea>
#include <QTimer>
#include <benchmark/benchmark.h>

namespace {

using namespace qorvi;
using module::main2::market::RankListView;
using module::main2::market::StockHK;
using module::main2::market::StockHKSections;
using bench::envInt;
using bench::FramePaints;
using bench::percentile;
using bench::waitFor;

struct Run {
  double framesPerSecond = 0;
  double p50 = 0;
  double p99 = 0;
  double cpuP50 = 0;
  double cpuP99 = 0;
  double cpu = 0;
};

Run measure(const std::vector<QWidget*>& lists, int seconds) {
  double cpu = 0;
  const bench::FrameRun r = bench::measureFrames({lists}, seconds, &cpu).front();
  return {r.framesPerSecond, r.p50, r.p99, r.cpuP50, r.cpuP99, cpu};
}

struct Tab {
  std::unique_ptr<QWidget> host;
  StockHK* tab = nullptr;
  StockHKSections* sections = nullptr;

  [[nodiscard]] std::vector<RankListView*> lists() const {
    return {sections->hotTabs()->listOf(0), sections->mainList(), sections->ahList(), sections->newList()};
  }
  [[nodiscard]] bool filled() const {
    for (RankListView* l : lists()) {
      if (!l || l->rowCount() == 0) return false;
    }
    return true;
  }
};

Tab showTab() {
  // The module registers the Hong Kong tab with its routes; here by hand.
  module::main2::market::TabBarViewMarket::registerTab(0, [](QWidget* parent) { return new StockHK(parent); });
  Tab t;
  t.host = std::make_unique<QWidget>();
  auto* tabs = new providers::MainTabsManager(t.host.get());
  tabs->setCurrentBottomNavbarIndex(providers::MainTabsManager::kMarketTab);
  state::ProviderScope::of(t.host.get()).provide(tabs);
  auto* page = new module::main2::market::MarketPage(t.host.get());
  // Tall enough that the four cards are on screen at once.
  t.host->resize(420, 2400);
  page->resize(t.host->size());
  t.host->show();
  auto* view = qobject_cast<module::main2::market::TabBarViewMarket*>(page->pageView()->page(0));
  t.tab = view ? qobject_cast<StockHK*>(view->tabView()->page(0)) : nullptr;
  t.sections = t.tab ? qobject_cast<StockHKSections*>(t.tab->scrollArea()->widget()) : nullptr;
  return t;
}

QString start(sim::SimulatorThread& simulator, std::optional<QCoro::Task<void>>& starting) {
  if (QString error = bench::startLiveQuotes(simulator, starting); !error.isEmpty()) return error;
  quote::HttpManager::shared().init(quote::Env::dev);  // the rank answers
  quote::QuoteService::syncQuoteRightConf(quote::QuoteRightConfig(
      QStringList(), {{quote::MarketType::hk, quote::QuoteLevel::realtime}, {quote::MarketType::sh, quote::QuoteLevel::realtime}}));
  return {};
}

void BM_HkTabUnderPushes(benchmark::State& state) {
  const int seconds = envInt("QORVI_HK_TAB_SECONDS", 30);
  const int rate = envInt("QORVI_HK_TAB_RATE", 2000);
  sim::SimulatorThread simulator;
  std::optional<QCoro::Task<void>> starting;
  if (const QString error = start(simulator, starting); !error.isEmpty()) {
    state.SkipWithError(error.toStdString().c_str());
    return;
  }
  Tab t = showTab();
  if (!t.sections || !waitFor([&] { return t.filled(); }, 30000)) {
    qsizetype requests = 0;
    simulator.run([&] { requests = simulator.simulator().requests().size(); });
    const std::string why = "the tab did not fill: " + std::to_string(t.tab ? t.tab->refreshCount() : -1) + " sweeps, " +
                            std::to_string(requests) + " requests";
    state.SkipWithError(why.c_str());
    return;
  }
  QStringList symbols;
  for (RankListView* l : t.lists()) {
    for (int i = 0; i < l->rowCount(); ++i) {
      for (const QString& s : l->rowAt(i).symbols()) {
        if (!symbols.contains(s, Qt::CaseInsensitive)) symbols << s;
      }
    }
  }
  waitFor([] { return false; }, 1500);
  std::vector<QWidget*> painted;
  for (RankListView* l : t.lists()) painted.push_back(l);

  sim::FeedGenerator::Options feed;
  feed.rate = rate;
  feed.mix = {{sim::FeedKind::snapshot, 1, std::nullopt}};
  feed.symbols = symbols;
  Run live;
  Run baseline;
  for (auto _ : state) {
    simulator.startGenerator(feed);
    live = measure(painted, seconds);
    simulator.stopGenerator();
    waitFor([] { return false; }, 2500);  // the last flashes fade
    baseline = measure(painted, seconds);
  }
  state.counters["symbols"] = static_cast<double>(symbols.size());
  state.counters["pushes_sent"] = static_cast<double>(simulator.sent());
  state.counters["frames_per_s"] = live.framesPerSecond;
  state.counters["paint_p50_ms"] = live.p50;
  state.counters["paint_p99_ms"] = live.p99;
  // The same paints in the main thread's own CPU time.
  state.counters["paint_cpu_p50_ms"] = live.cpuP50;
  state.counters["paint_cpu_p99_ms"] = live.cpuP99;
  state.counters["main_cpu_share"] = live.cpu;
  state.counters["baseline_frames_per_s"] = baseline.framesPerSecond;
  state.counters["baseline_main_cpu_share"] = baseline.cpu;
  state.SetLabel("targets: <= 60 frames/s, paint p99 < 2 ms, main thread <= 30 %");
  t.host.reset();
  quote::QuoteService::shared().resetForTesting();
  app_core::request::NetworkEngine::setTrustedCaCertificates({});
}
BENCHMARK(BM_HkTabUnderPushes)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();


void BM_HkTabSweep(benchmark::State& state) {
  sim::SimulatorThread simulator;
  std::optional<QCoro::Task<void>> starting;
  if (const QString error = start(simulator, starting); !error.isEmpty()) {
    state.SkipWithError(error.toStdString().c_str());
    return;
  }
  Tab t = showTab();
  if (!t.sections || !waitFor([&] { return t.filled(); }, 30000)) {
    state.SkipWithError("the tab did not fill");
    return;
  }
  waitFor([] { return false; }, 1000);
  std::vector<double> firstFrame;
  std::vector<double> stalls;
  for (auto _ : state) {
    module::main2::market::StockHKModel& model = t.tab->model();
    bool answered = false;
    QElapsedTimer since;
    double frameAfterAnswers = -1;
    std::vector<QWidget*> lists;
    for (RankListView* l : t.lists()) lists.push_back(l);
    FramePaints paints(lists);
    // The answers have arrived when every loading flag is down again.
    const auto loading = [&] {
      const auto& s = model.store();
      return s.mainRankLoading.value() || s.ahRankLoading.value() || s.newStockLoading.value();
    };
    bench::StallProbe probe;
    QElapsedTimer sweep;
    sweep.start();
    async::spawn(model.refreshPage());
    waitFor([&] { return loading(); }, 2000);
    waitFor([&] { return !loading(); }, 10000);
    answered = true;
    since.start();
    paints.recording = true;
    // Answers equal to what is shown repaint nothing: no frame to wait for.
    if (waitFor([&] { return !paints.frameMs.empty(); }, 500)) {
      frameAfterAnswers = answered ? static_cast<double>(since.nsecsElapsed()) / 1e6 : -1;
      firstFrame.push_back(frameAfterAnswers);
    }
    stalls.push_back(probe.longestMs);
    waitFor([] { return false; }, 300);
  }
  state.counters["first_frame_after_answers_ms_p50"] = percentile(firstFrame, 0.5);
  state.counters["first_frame_after_answers_ms_max"] = percentile(firstFrame, 1.0);
  state.counters["longest_ui_stall_ms_p50"] = percentile(stalls, 0.5);
  state.counters["longest_ui_stall_ms_max"] = percentile(stalls, 1.0);
  state.SetLabel("targets: first frame <= 300 ms after the answers, no stall > 16 ms");
  t.host.reset();
  quote::QuoteService::shared().resetForTesting();
  app_core::request::NetworkEngine::setTrustedCaCertificates({});
}
BENCHMARK(BM_HkTabSweep)->Unit(benchmark::kMillisecond)->Iterations(20)->UseRealTime();

}  // namespace
