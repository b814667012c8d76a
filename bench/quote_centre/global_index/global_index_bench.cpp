// The global index tab in a shown window while the simulator, on a thread of
// its own, sends 1,000 index-quote pushes a second (a quarter of them
// snapshots of the US ETFs) over the twelve card symbols for 20 s through the
// real socket road. Every paint of a card's quote line is counted by frame of
// the window's frame clock; every paint of the cards is timed.
//
// Reported: the most paints of one card within one frame of the window's
// frame clock (target 1) and per second (target at most 60); rebuilds per
// card a second; the charts' fresh paints a second across the page (at most
// one a frame); paint per frame p50/p99; the main thread's share of one core
// (target at most 30 %); the same pushes with the mini charts hidden (what the
// cards' own lines cost); and the same window without pushes as the baseline.
//
// QORVI_GLOBAL_INDEX_SECONDS (default 20) and QORVI_GLOBAL_INDEX_RATE
// (default 1000) change the run.
#include "app/module/main/pages/quote/components/kline_overview.h"
#include "app/module/main/pages/quote/components/kline_overview_container.h"
#include "app/module/main/pages/quote/global_index/global_index_container.h"
#include "app/module/main/pages/quote/global_index/global_index_page.h"
#include "app/module/main/pages/quote/global_index/global_index_panels.h"
#include "app/module/utils/kline_chart/component/chart/kline_chart.h"
#include "app/module/utils/market/k_lines.h"
#include "app/module/utils/market/mini_chart_pacer.h"
#include "app/quote/http/http_manager.h"
#include "app/quote/service/quote_service.h"
#include "app_core/request/network_engine.h"
#include "frame/frame_clock.h"
#include "frame/ticker.h"
#include "simulator/feed_generator.h"
#include "support/bench_loop.h"
#include "support/frame_paints.h"
#include "support/live_quotes.h"

#include <QPaintEvent>
#include <QVBoxLayout>
#include <benchmark/benchmark.h>
#include <map>

namespace {

using namespace qorvi;
using bench::envInt;
using bench::waitFor;
using module::main::GlobalIndexContainer;
using module::main::GlobalIndexPanel;
using module::main::KLineOverview;

// The quote-line paints of every card (a paint of the chart's ground under it
// is the chart's), by frame of the window's frame clock.
class CardPaints final : public QObject {
public:
  explicit CardPaints(const std::vector<KLineOverview*>& cards)
      : _ticker(frame::FrameClock::of(cards.front()), [this](std::chrono::milliseconds) { ++_frame; }) {
    for (KLineOverview* c : cards) c->installEventFilter(this);
    _ticker.start();
  }
  bool eventFilter(QObject* object, QEvent* event) override {
    if (!recording || event->type() != QEvent::Paint) return false;
    const auto* paint = static_cast<QPaintEvent*>(event);
    if (!paint->region().intersects(QRect(0, 0, static_cast<QWidget*>(object)->width(), 32))) return false;
    ++_byFrame[{object, _frame}];
    ++_byCard[object];
    return false;
  }
  [[nodiscard]] int mostInAFrame() const {
    int most = 0;
    for (const auto& [key, n] : _byFrame) most = std::max(most, n);
    return most;
  }
  [[nodiscard]] double mostPerSecond(double seconds) const {
    int most = 0;
    for (const auto& [card, n] : _byCard) most = std::max(most, n);
    return double(most) / seconds;
  }
  [[nodiscard]] qint64 frames() const { return _frame; }
  bool recording = false;

private:
  frame::Ticker _ticker;
  qint64 _frame = 0;
  std::map<std::pair<QObject*, qint64>, int> _byFrame;
  std::map<QObject*, int> _byCard;
};

std::vector<KLineOverview*> cardsOf(GlobalIndexContainer& tab) {
  std::vector<KLineOverview*> out;
  for (GlobalIndexPanel* panel : {static_cast<GlobalIndexPanel*>(tab.page()->hkPanel()),
                                  static_cast<GlobalIndexPanel*>(tab.page()->hsPanel()),
                                  static_cast<GlobalIndexPanel*>(tab.page()->usPanel())}) {
    for (auto* c : panel->cards()) out.push_back(c->card());
  }
  return out;
}

void BM_GlobalIndexTabUnderPushes(benchmark::State& state) {
  const int seconds = envInt("QORVI_GLOBAL_INDEX_SECONDS", 20);
  const int rate = envInt("QORVI_GLOBAL_INDEX_RATE", 1000);
  sim::SimulatorThread simulator;
  std::optional<QCoro::Task<void>> starting;
  if (QString error = bench::startLiveQuotes(simulator, starting); !error.isEmpty()) {
    state.SkipWithError(error.toStdString().c_str());
    return;
  }
  quote::HttpManager::shared().init(quote::Env::dev);
  quote::QuoteService::syncQuoteRightConf(quote::QuoteRightConfig(
      QStringList(), {{quote::MarketType::hk, quote::QuoteLevel::realtime},
                      {quote::MarketType::sh, quote::QuoteLevel::realtime},
                      {quote::MarketType::us, quote::QuoteLevel::realtime}}));
  auto host = std::make_unique<QWidget>();
  host->resize(1440, 860);
  auto* column = new QVBoxLayout(host.get());
  column->setContentsMargins(0, 0, 0, 0);
  auto* tab = new GlobalIndexContainer;
  column->addWidget(tab);
  host->show();
  const std::vector<KLineOverview*> cards = cardsOf(*tab);
  if (!waitFor([&] {
        for (KLineOverview* c : cards) {
          if (c->texts().last == QLatin1String("--")) return false;
        }
        return true;
      }, 30000)) {
    state.SkipWithError("the cards did not fill");
    return;
  }
  waitFor([] { return false; }, 2000);

  sim::FeedGenerator::Options feed;
  feed.rate = rate;
  feed.mix = {{sim::FeedKind::indexQuote, 3, std::nullopt}, {sim::FeedKind::snapshot, 1, std::nullopt}};
  // Each kind to the symbols subscribed with it: the index cards' index
  // quotes, the ETF cards' snapshots.
  const std::vector<std::vector<QWidget*>> window{{cards.begin(), cards.end()}};
  std::vector<bench::FrameRun> live;
  double liveCpu = 0;
  double baselineCpu = 0;
  double cardsOnlyCpu = 0;
  int mostInAFrame = 0;
  double mostPerSecond = 0;
  int rebuilds = 0;
  int chartPushes = 0;
  int chartPaints = 0;
  qint64 sent = 0;
  for (auto _ : state) {
    CardPaints paints(cards);
    int rebuilds0 = 0;
    int applied0 = 0;
    int paints0 = 0;
    for (KLineOverview* c : cards) {
      rebuilds0 += c->rebuilds();
      applied0 += c->chart()->chart()->appliedPushes();
      paints0 += c->chart()->pacedSurface().freshPaints();
    }
    simulator.startGenerator(feed);
    paints.recording = true;
    live = bench::measureFrames(window, seconds, &liveCpu);
    paints.recording = false;
    sent = simulator.sent();
    simulator.stopGenerator();
    for (KLineOverview* c : cards) {
      rebuilds += c->rebuilds();
      chartPushes += c->chart()->chart()->appliedPushes();
      chartPaints += c->chart()->pacedSurface().freshPaints();
    }
    rebuilds -= rebuilds0;
    chartPushes -= applied0;
    chartPaints -= paints0;
    mostInAFrame = paints.mostInAFrame();
    mostPerSecond = paints.mostPerSecond(seconds + 1);
    // The same pushes with the mini charts hidden: what the cards themselves cost.
    for (KLineOverview* c : cards) c->chart()->hide();
    waitFor([] { return false; }, 1000);
    simulator.startGenerator(feed);
    (void)bench::measureFrames(window, seconds, &cardsOnlyCpu);
    simulator.stopGenerator();
    for (KLineOverview* c : cards) c->chart()->show();
    waitFor([] { return false; }, 1000);
    (void)bench::measureFrames(window, seconds, &baselineCpu);
  }
  state.counters["pushes_sent"] = static_cast<double>(sent);
  state.counters["card_line_paints_in_one_frame_max"] = mostInAFrame;
  state.counters["card_line_paints_per_s_max"] = mostPerSecond;
  state.counters["card_rebuilds_per_s"] = static_cast<double>(rebuilds) / cards.size() / (seconds + 1);
  // The mini charts lay every push of their security (the landed chart's own road).
  state.counters["chart_pushes_applied_per_s"] = static_cast<double>(chartPushes) / cards.size() / (seconds + 1);
  // The charts of the page paint afresh in turns, one a frame at most.
  state.counters["chart_fresh_paints_per_s"] = static_cast<double>(chartPaints) / (seconds + 1);
  state.counters["frames_per_s"] = live[0].framesPerSecond;
  state.counters["paint_p50_ms"] = live[0].p50;
  state.counters["paint_p99_ms"] = live[0].p99;
  state.counters["main_cpu_share"] = liveCpu;
  state.counters["charts_hidden_main_cpu_share"] = cardsOnlyCpu;
  state.counters["baseline_main_cpu_share"] = baselineCpu;
  state.SetLabel("targets: one paint of a card a frame, <= 60 paints a card a second, main thread <= 30 %");
  host.reset();
  quote::QuoteService::shared().resetForTesting();
  app_core::request::NetworkEngine::setTrustedCaCertificates({});
}
BENCHMARK(BM_GlobalIndexTabUnderPushes)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

}  // namespace
