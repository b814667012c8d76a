// The market tab with six live rank lists: one window shows the Hong Kong
// tab (its four cards), another the US tab (the China-concept list and the
// chosen ranking), about 70 rows and 80 symbols, while the simulator, on a
// thread of its own, sends 2,000 snapshots a second over those symbols for
// 30 s through the real socket road. Every paint of the six lists is timed;
// paints of one loop turn in one window make that window's frame.
//
// Reported per window: frames that repainted a list a second (target at
// most 60) and paint per frame p50/p99 (target p99 < 2 ms); the main
// thread's share of one core (target at most 30 %); then the same pushes
// with both market pages hidden (target: no row work, no repaint: the rows'
// registrations are withdrawn, so the server stops sending their symbols)
// and no pushes at all as the baseline.
//
// Run twice: the sockets read on the window thread (the baseline, arg 0) and
// on the socket thread (arg 1).
//
// QORVI_MARKET_TAB_SECONDS (default 30) and QORVI_MARKET_TAB_RATE (default
// 2000) change the run.
#include "app/module/_main/pages/market/custom_rank_list_tab.h"
#include "app/module/_main/pages/market/market_page.h"
#include "app/module/_main/pages/market/rank_list_view.h"
#include "app/module/_main/pages/market/stock_hk.h"
#include "app/module/_main/pages/market/stock_hk_sections.h"
#include "app/module/_main/pages/market/tab_bar_view_market.h"
#include "app/module/_main/pages/market/us_market.h"
#include "app/module/_main/pages/market/us_market_sections.h"
#include "app/providers/bottom_tab_manager.h"
#include "app/quote/http/http_manager.h"
#include "app/quote/service/quote_service.h"
#include "app/quote/socket/socket_thread.h"
#include "app/widgets/stack/tab_controller.h"
#include "app/widgets/tab_bar/tab_bar_view.h"
#include "app_core/request/network_engine.h"
#include "simulator/feed_generator.h"
#include "state/provider_scope.h"
#include "support/bench_loop.h"
#include "support/frame_paints.h"
#include "support/live_quotes.h"

#include <QScrollArea>
#include <benchmark/benchmark.h>

namespace {

using namespace qorvi;
using module::main2::market::RankListView;
using module::main2::market::StockHK;
using module::main2::market::StockHKSections;
using module::main2::market::TabBarViewMarket;
using module::main2::market::USMarket;
using bench::envInt;
using bench::waitFor;

struct Window {
  std::unique_ptr<QWidget> host;
  TabBarViewMarket* view = nullptr;
};

// A market page in a window of its own showing inner tab `index`.
Window showMarket(int index) {
  Window w;
  w.host = std::make_unique<QWidget>();
  auto* tabs = new providers::MainTabsManager(w.host.get());
  tabs->setCurrentBottomNavbarIndex(providers::MainTabsManager::kMarketTab);
  state::ProviderScope::of(w.host.get()).provide(tabs);
  auto* page = new module::main2::market::MarketPage(w.host.get());
  // Tall enough that every list of the tab is on screen at once.
  w.host->resize(420, 2400);
  page->resize(w.host->size());
  w.host->show();
  w.view = qobject_cast<TabBarViewMarket*>(page->pageView()->page(0));
  if (w.view) w.view->tabController()->setIndex(index);
  return w;
}

std::vector<RankListView*> hkLists(const Window& w) {
  auto* tab = w.view ? qobject_cast<StockHK*>(w.view->tabView()->page(0)) : nullptr;
  auto* s = tab ? qobject_cast<StockHKSections*>(tab->scrollArea()->widget()) : nullptr;
  if (!s) return {};
  return {s->hotTabs()->listOf(0), s->mainList(), s->ahList(), s->newList()};
}

std::vector<RankListView*> usLists(const Window& w) {
  auto* us = w.view ? qobject_cast<USMarket*>(w.view->tabView()->page(2)) : nullptr;
  if (!us) return {};
  auto* ranking = us->topRankings()->ranking(us->topRankings()->tabController()->index());
  return {us->chinaConcept()->rows(), ranking ? ranking->rows() : nullptr};
}

bool filled(const std::vector<RankListView*>& lists, std::size_t n) {
  if (lists.size() != n) return false;
  for (RankListView* l : lists) {
    if (!l || l->rowCount() == 0) return false;
  }
  return true;
}

int repaintFrames(const std::vector<RankListView*>& lists) {
  int n = 0;
  for (RankListView* l : lists) n += l->repaintFrames();
  return n;
}

void BM_MarketTabUnderPushes(benchmark::State& state) {
  const int seconds = envInt("QORVI_MARKET_TAB_SECONDS", 30);
  const int rate = envInt("QORVI_MARKET_TAB_RATE", 2000);
  quote::setSocketsReadOnOwnerThread(state.range(0) == 0);
  sim::SimulatorThread simulator;
  std::optional<QCoro::Task<void>> starting;
  if (QString error = bench::startLiveQuotes(simulator, starting); !error.isEmpty()) {
    state.SkipWithError(error.toStdString().c_str());
    return;
  }
  quote::HttpManager::shared().init(quote::Env::dev);  // the rank answers
  quote::QuoteService::syncQuoteRightConf(quote::QuoteRightConfig(
      QStringList(), {{quote::MarketType::hk, quote::QuoteLevel::realtime},
                      {quote::MarketType::sh, quote::QuoteLevel::realtime},
                      {quote::MarketType::us, quote::QuoteLevel::realtime}}));
  // The module registers the market tabs with its routes; here by hand.
  TabBarViewMarket::registerTab(0, [](QWidget* parent) { return new StockHK(parent); });
  TabBarViewMarket::registerTab(2, [](QWidget* parent) { return new USMarket(parent); });
  Window hk = showMarket(0);
  Window us = showMarket(2);
  if (!waitFor([&] { return filled(hkLists(hk), 4) && filled(usLists(us), 2); }, 30000)) {
    state.SkipWithError("the tabs did not fill");
    return;
  }
  const std::vector<RankListView*> hkRows = hkLists(hk);
  const std::vector<RankListView*> usRows = usLists(us);
  QStringList symbols;
  int rows = 0;
  for (const auto* lists : {&hkRows, &usRows}) {
    for (RankListView* l : *lists) {
      rows += l->rowCount();
      for (int i = 0; i < l->rowCount(); ++i) {
        for (const QString& s : l->rowAt(i).symbols()) {
          if (!symbols.contains(s, Qt::CaseInsensitive)) symbols << s;
        }
      }
    }
  }
  waitFor([] { return false; }, 1500);
  const std::vector<std::vector<QWidget*>> windows{{hkRows.begin(), hkRows.end()}, {usRows.begin(), usRows.end()}};

  sim::FeedGenerator::Options feed;
  feed.rate = rate;
  feed.mix = {{sim::FeedKind::snapshot, 1, std::nullopt}};
  feed.symbols = symbols;
  std::vector<bench::FrameRun> live;
  std::vector<bench::FrameRun> hidden;
  double liveCpu = 0;
  double hiddenCpu = 0;
  double baselineCpu = 0;
  int hiddenRepaints = 0;
  qint64 sentLive = 0;
  qint64 sentHidden = 0;
  for (auto _ : state) {
    simulator.startGenerator(feed);
    live = bench::measureFrames(windows, seconds, &liveCpu);
    sentLive = simulator.sent();
    // Both market pages off screen: their rows withdraw.
    hk.host->hide();
    us.host->hide();
    waitFor([] { return false; }, 2500);
    const int before = repaintFrames(hkRows) + repaintFrames(usRows);
    hidden = bench::measureFrames(windows, seconds, &hiddenCpu);
    hiddenRepaints = repaintFrames(hkRows) + repaintFrames(usRows) - before;
    sentHidden = simulator.sent() - sentLive;
    simulator.stopGenerator();
    waitFor([] { return false; }, 1000);
    (void)bench::measureFrames(windows, seconds, &baselineCpu);
  }
  state.counters["rows"] = rows;
  state.counters["symbols"] = static_cast<double>(symbols.size());
  state.counters["pushes_sent_shown"] = static_cast<double>(sentLive);
  state.counters["hk_frames_per_s"] = live[0].framesPerSecond;
  state.counters["hk_paint_p50_ms"] = live[0].p50;
  state.counters["hk_paint_p99_ms"] = live[0].p99;
  state.counters["hk_paint_cpu_p99_ms"] = live[0].cpuP99;
  state.counters["us_frames_per_s"] = live[1].framesPerSecond;
  state.counters["us_paint_p50_ms"] = live[1].p50;
  state.counters["us_paint_p99_ms"] = live[1].p99;
  state.counters["us_paint_cpu_p99_ms"] = live[1].cpuP99;
  state.counters["main_cpu_share"] = liveCpu;
  state.counters["hidden_pushes_sent"] = static_cast<double>(sentHidden);
  state.counters["hidden_frames_per_s"] = hidden[0].framesPerSecond + hidden[1].framesPerSecond;
  state.counters["hidden_row_repaints"] = hiddenRepaints;
  state.counters["hidden_main_cpu_share"] = hiddenCpu;
  state.counters["baseline_main_cpu_share"] = baselineCpu;
  state.SetLabel("targets: <= 60 frames/s a window, paint p99 < 2 ms, main thread <= 30 %; hidden: no repaint");
  hk.host.reset();
  us.host.reset();
  quote::QuoteService::shared().resetForTesting();
  app_core::request::NetworkEngine::setTrustedCaCertificates({});
  quote::setSocketsReadOnOwnerThread(false);
}
BENCHMARK(BM_MarketTabUnderPushes)
    ->ArgName("socket_thread")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kSecond)
    ->Iterations(1)
    ->UseRealTime();

}  // namespace
