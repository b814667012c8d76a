// The security detail page of 00700.hk, shown offscreen, against the simulator
// on its own thread over TLS.
//
// The process's user has ten-level Hong Kong quotes (the demo users' rights).
//
// BM_DetailPageFeed: first the page with no feed (the same run's baseline),
// then the simulator feeds the page's security 20 snapshots,
// 10 books, 5 broker queues, 200 trades, 1 capital-flow minute and 1 premium
// update a second,
// and 2,000 snapshots a second of other securities that only a counter of
// this process subscribed. First the other securities alone (what they cost
// the page: its paints and section rebuilds), then both. Reports the main
// thread's share of one core, the longest turn of the UI thread (with the
// thread's own CPU time in it, which tells a loaded machine from the
// application's work) and the page's repaints.
//
// BM_DetailPageOpen: with the quote cached, the route's page (the loader)
// made and shown to its first frame; the embedded page switched to another
// security to its first frame; the page's full load (every section and
// extra load) against the local simulator.
//
// BM_DetailPageLoadStall: the page opened and loaded again and again (the
// route's page made and shown, every section and extra load, the answers
// that land after it): per load the longest single turn of the window
// thread (the gap between turns of a 1 ms timer), with the thread's own CPU
// time in it, and the same probe over as long a stretch with the page shown
// and idle before each load as the baseline (what the machine's scheduler
// alone costs). Target: the load's longest turn <= 16 ms at p99.
//
// The process runs at 10:30 in Hong Kong on the last trading day, whatever
// the hour it is started at: the chart, its breathing light and the tick
// panel are live as during the session.
//
// QORVI_DETAIL_SECONDS (default 10) sets the measured time of each phase,
// QORVI_DETAIL_LOADS (default 100) the loads of BM_DetailPageLoadStall.
#include "app/module/quotes/pages/asset_detail/asset_detail_container.h"
#include "app/module/quotes/pages/asset_detail/asset_detail_loader.h"
#include "app/module/quotes/pages/asset_detail/asset_detail_view_model.h"
#include "app/module/quotes/pages/asset_detail/dynamic_tab_asset_detail.h"
#include "app/module/quotes/pages/asset_detail/header/top_stock_info.h"
#include "app/module/utils/quotes/dashboard/asset_dashboard.h"
#include "app/providers/permission/permission_manager.h"
#include "app/quote/cache/cache_manager.h"
#include "app/quote/http/fetcher/quote_fetch_handler.h"
#include "async/blocking_wait.h"
#include "clock/shifted_clock.h"
#include "hot_keys/hot_keys_manager.h"
#include "simulator/feed_generator.h"
#include "simulator/universe.h"
#include "support/live_quotes.h"
#include "support/no_hot_keys.h"
#include "support/paint_timer.h"
#include "support/stall_probe.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <benchmark/benchmark.h>
#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <optional>

namespace {

using namespace qorvi;
using module::quotes::AssetDetailContainer;
using module::quotes::AssetDetailLoader;
using module::quotes::DynamicTabAssetDetail;

const QString kSymbol = QStringLiteral("00700.hk");

// Paints of every widget below `root` while `recording`.
class SubtreePaints final : public QObject {
public:
  explicit SubtreePaints(QWidget* root) : _root(root) { qApp->installEventFilter(this); }
  ~SubtreePaints() override { qApp->removeEventFilter(this); }
  bool eventFilter(QObject* object, QEvent* event) override {
    if (recording && event->type() == QEvent::Paint) {
      auto* w = qobject_cast<QWidget*>(object);
      if (w && (w == _root || _root->isAncestorOf(w))) {
        ++paints;
        // A plain widget is told by its parent (and its name, when it has one).
        QString name = QString::fromLatin1(w->metaObject()->className());
        if (name == u"QWidget" && w->parentWidget()) {
          name += u'<' + QString::fromLatin1(w->parentWidget()->metaObject()->className()) + u'>' + w->objectName();
        }
        ++byClass[name];
      }
    }
    return false;
  }
  bool recording = false;
  qint64 paints = 0;
  std::map<QString, qint64> byClass;

  // The classes that painted most, "Name=count" joined.
  [[nodiscard]] std::string top(int n) const {
    std::vector<std::pair<qint64, QString>> sorted;
    for (const auto& [name, count] : byClass) sorted.emplace_back(count, name);
    std::sort(sorted.rbegin(), sorted.rend());
    QStringList out;
    for (int i = 0; i < n && i < int(sorted.size()); ++i) {
      out << QStringLiteral("%1=%2").arg(sorted[std::size_t(i)].second).arg(sorted[std::size_t(i)].first);
    }
    return out.join(u' ').toStdString();
  }

private:
  QWidget* _root;
};

// Time from now to the first paint of a widget `find` names.
template <class Find>
double msToFirstPaint(QElapsedTimer& since, Find find) {
  double at = -1;
  bench::waitFor(
      [&] {
        QWidget* w = find();
        if (!w || !w->isVisible()) return false;
        at = static_cast<double>(since.nsecsElapsed()) / 1e6;
        return true;
      },
      5000);
  return at;
}

struct Started {
  sim::SimulatorThread* simulator = nullptr;
  QString error;
};

// 10:30 in Hong Kong on today's trading day there, or the last one before.
QDateTime hongKongTradingHour() {
  const QTimeZone hk = clock::timeZone(clock::kHongKong);
  QDate day = QDateTime::currentDateTimeUtc().toTimeZone(hk).date();
  while (!sim::Universe::isTradingDay(day)) day = day.addDays(-1);
  return QDateTime(day, QTime(10, 30), hk).toUTC();
}

Started& started() {
  static Started s = [] {
    Started made;
    // Never destroyed: the simulator's thread reads the clock until the process ends.
    clock::setDefaultClock(new clock::ShiftedClock(hongKongTradingHour()));
    static bench::NoHotKeys platform;
    hot_keys::HotKeysManager::setInstance(std::make_unique<hot_keys::HotKeysManager>(platform));
    made.simulator = bench::sharedLiveQuotes(&made.error, [] {
      quote::QuoteService::syncQuoteRightConf(
          quote::QuoteRightConfig(QStringList(), {{quote::MarketType::hk, quote::QuoteLevel::realtime}}));
    });
    // A user with ten-level Hong Kong quotes, as the demo users: the whole
    // order-book tab with brokers and ticks.
    providers::QuotePermissionArea area;
    area.mainland.hk = providers::QuotePermission::level2;
    area.nonMainland = area.mainland;
    providers::PermissionManager::shared().setPermissionV2(area);
    return made;
  }();
  return s;
}

std::unique_ptr<DynamicTabAssetDetail> openPage() {
  DynamicTabAssetDetail::Params params;
  params.assetId = kSymbol;
  params.marketType = quote::MarketType::hk;
  auto page = std::make_unique<DynamicTabAssetDetail>(params);
  page->resize(480, 1000);
  page->show();
  return page;
}

void BM_DetailPageFeed(benchmark::State& state) {
  Started& s = started();
  if (!s.error.isEmpty()) {
    state.SkipWithError(s.error.toStdString().c_str());
    return;
  }
  const int seconds = bench::envInt("QORVI_DETAIL_SECONDS", 10);
  sim::SimulatorThread& simulator = *s.simulator;
  // Other securities, subscribed by a counter of this process only.
  QStringList others;
  simulator.run([&] {
    for (const sim::Security& stock : simulator.simulator().universe().securities(sim::Exchange::hk)) {
      if (stock.kind != sim::SecurityKind::stock || stock.symbol.startsWith(QStringLiteral("00700")) ||
          stock.symbol.startsWith(QStringLiteral("80700"))) {
        continue;
      }
      others << stock.symbol;
      if (others.size() == 60) break;
    }
  });
  auto counter = std::make_shared<bench::SnapshotPushCounter>(others);
  quote::ObserverToken counting = quote::QuoteService::addObserver(counter);

  auto page = openPage();
  auto* header = qobject_cast<module::quotes::TopStockInfo*>(page->part(QStringLiteral("header")));
  if (!bench::waitFor([&] { return header->layout().price.text != QStringLiteral("--"); }, 20000)) {
    state.SkipWithError("the page did not load");
    return;
  }
  bench::waitFor([] { return false; }, 1500);

  // What the page holds on the server for its security.
  QStringList held;
  simulator.run([&] {
    for (const sim::FeedSubscription& sub : simulator.feed().subscriptions(sim::Market::hk)) {
      if (sub.symbol.compare(kSymbol, Qt::CaseInsensitive) == 0) held << QString::number(int(sub.kind));
    }
  });
  std::fprintf(stderr, "kinds the page subscribed for %s: %s\n", qPrintable(kSymbol), qPrintable(held.join(u',')));
  std::unique_ptr<sim::FeedGenerator> mine;
  std::unique_ptr<sim::FeedGenerator> rest;
  simulator.run([&] {
    sim::FeedGenerator::Options own;
    own.rate = 237;
    own.mix = *sim::FeedGenerator::parseMix(
        QStringLiteral("snapshot@hk:20,order@hk:10,broker@hk:5,trade@hk:200,capitalFlow@hk:1,marketPremium@hk:1"));
    own.symbols = {kSymbol.toUpper()};
    mine = std::make_unique<sim::FeedGenerator>(simulator.feed(), own);
    sim::FeedGenerator::Options other;
    other.rate = 2000;
    other.mix = *sim::FeedGenerator::parseMix(QStringLiteral("snapshot@hk:1"));
    for (const QString& symbol : others) other.symbols << symbol.toUpper();
    rest = std::make_unique<sim::FeedGenerator>(simulator.feed(), other);
  });
  const auto sentBy = [&](const std::unique_ptr<sim::FeedGenerator>& g) {
    qint64 n = 0;
    simulator.run([&] { n = g->sent(); });
    return n;
  };

  std::string lastIdle;
  std::string lastOthers;
  std::string lastBoth;
  for (auto _ : state) {
    // Phase 0, the baseline: no feed at all.
    SubtreePaints paints(page.get());
    paints.recording = true;
    const bench::LiveRun idle = bench::measureLive(page->part(QStringLiteral("header")), seconds);
    paints.recording = false;
    state.counters["idle_page_paints_per_s"] = static_cast<double>(paints.paints) / seconds;
    state.counters["idle_main_cpu_share"] = idle.cpu;
    const std::string idlePainters = paints.top(6);
    paints.paints = 0;
    paints.byClass.clear();

    // Phase 1: only the other securities.
    simulator.run([&] { rest->start(); });
    bench::waitFor([] { return false; }, 500);
    const qint64 rest0 = sentBy(rest);
    counter->recording = true;
    counter->pushes = 0;
    paints.recording = true;
    const bench::LiveRun othersOnly = bench::measureLive(page->part(QStringLiteral("header")), seconds);
    paints.recording = false;
    state.counters["others_sent_per_s"] = static_cast<double>(sentBy(rest) - rest0) / seconds;
    state.counters["others_received_per_s"] = static_cast<double>(counter->pushes) / seconds;
    state.counters["others_only_page_paints_per_s"] = static_cast<double>(paints.paints) / seconds;
    state.counters["others_only_header_paints_per_s"] = othersOnly.paintsPerSecond;
    state.counters["others_only_main_cpu_share"] = othersOnly.cpu;
    const std::string othersPainters = paints.top(6);
    paints.byClass.clear();

    // Phase 2: the page's security as well.
    simulator.run([&] { mine->start(); });
    bench::waitFor([] { return false; }, 500);
    const qint64 mine0 = sentBy(mine);
    bench::StallProbe probe;
    paints.paints = 0;
    paints.recording = true;
    const bench::LiveRun both = bench::measureLive(page->part(QStringLiteral("header")), seconds);
    paints.recording = false;
    state.counters["page_sent_per_s"] = static_cast<double>(sentBy(mine) - mine0) / seconds;
    state.counters["page_paints_per_s"] = static_cast<double>(paints.paints) / seconds;
    state.counters["main_cpu_share"] = both.cpu;
    state.counters["longest_turn_ms"] = probe.longestMs;
    state.counters["cpu_in_longest_turn_ms"] = probe.cpuInLongestMs;
    state.counters["longest_cpu_stretch_ms"] = probe.longestCpuMs;
    lastOthers = othersPainters;
    lastIdle = idlePainters;
    lastBoth = paints.top(6);
    simulator.run([&] {
      mine->stop();
      rest->stop();
    });
  }
  state.SetLabel("targets: main_cpu_share <= 0.30, longest turn <= 8 ms, others cost no page paint");
  std::fprintf(stderr, "painters, idle: %s\n", lastIdle.c_str());
  std::fprintf(stderr, "painters, others only: %s\n", lastOthers.c_str());
  std::fprintf(stderr, "painters, both: %s\n", lastBoth.c_str());
  simulator.run([&] {
    mine.reset();
    rest.reset();
  });
  counting.dispose();
  page.reset();
  bench::waitFor([] { return false; }, 200);
}
BENCHMARK(BM_DetailPageFeed)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

void BM_DetailPageOpen(benchmark::State& state) {
  Started& s = started();
  if (!s.error.isEmpty()) {
    state.SkipWithError(s.error.toStdString().c_str());
    return;
  }
  const QString other = QStringLiteral("00005.hk");
  // The quotes cached, as after a visit.
  async::blockingWait(quote::QuoteFetchHandler::getStockQuoteList(QStringList{kSymbol, other}));
  std::vector<double> opens;
  std::vector<double> switches;
  std::vector<double> loads;
  for (auto _ : state) {
    QWidget window;
    window.resize(480, 1000);
    window.show();
    bench::waitFor([] { return false; }, 100);

    // The route's page to its first frame.
    QElapsedTimer since;
    since.start();
    AssetDetailLoader::Arguments arguments;
    arguments.assetId = kSymbol;
    arguments.marketType = quote::MarketType::hk;
    auto* loader = new AssetDetailLoader(arguments, &window);
    loader->resize(window.size());
    loader->show();
    bool painted = false;
    struct FirstPaint final : QObject {
      bool* flag;
      explicit FirstPaint(bool* f) : flag(f) {}
      bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint) *flag = true;
        return false;
      }
    };
    FirstPaint watcher(&painted);
    loader->detail()->page()->part(QStringLiteral("header"))->installEventFilter(&watcher);
    bench::waitFor([&] { return painted; }, 5000);
    opens.push_back(static_cast<double>(since.nsecsElapsed()) / 1e6);

    // Every section loaded.
    since.restart();
    async::blockingWait(loader->detail()->page()->loadData());
    loads.push_back(static_cast<double>(since.nsecsElapsed()) / 1e6);
    delete loader;

    // The embedded page switched to another security.
    auto* container = new AssetDetailContainer(kSymbol, true, &window);
    container->resize(window.size());
    container->show();
    bench::waitFor([] { return false; }, 300);
    since.restart();
    container->viewModel().updateAssetId(other, core::AssetTargetType::stock);
    painted = false;
    auto* next = qobject_cast<AssetDetailLoader*>(container->page());
    if (next && next->detail()) next->detail()->page()->part(QStringLiteral("header"))->installEventFilter(&watcher);
    bench::waitFor([&] { return painted; }, 5000);
    switches.push_back(static_cast<double>(since.nsecsElapsed()) / 1e6);
    delete container;
    bench::waitFor([] { return false; }, 100);
  }
  state.counters["route_to_first_frame_ms_p50"] = bench::percentile(opens, 0.5);
  state.counters["route_to_first_frame_ms_max"] = bench::percentile(opens, 1.0);
  state.counters["switch_to_first_frame_ms_p50"] = bench::percentile(switches, 0.5);
  state.counters["switch_to_first_frame_ms_max"] = bench::percentile(switches, 1.0);
  state.counters["all_sections_loaded_ms_p50"] = bench::percentile(loads, 0.5);
  state.counters["all_sections_loaded_ms_max"] = bench::percentile(loads, 1.0);
  state.SetLabel("targets: route <= 150 ms, switch <= 100 ms, all sections <= 1000 ms");
}
BENCHMARK(BM_DetailPageOpen)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

void BM_DetailPageLoadStall(benchmark::State& state) {
  Started& s = started();
  if (!s.error.isEmpty()) {
    state.SkipWithError(s.error.toStdString().c_str());
    return;
  }
  async::blockingWait(quote::QuoteFetchHandler::getStockQuoteList(QStringList{kSymbol}));
  const int loads = bench::envInt("QORVI_DETAIL_LOADS", 100);
  QWidget window;
  window.resize(480, 1000);
  window.show();
  bench::waitFor([] { return false; }, 300);
  // Per load: the longest gap on the wall clock, the thread's CPU in it, the
  // longest stretch of CPU between two turns; the same of the idle stretch.
  std::vector<double> gap, gapCpu, stretch, idleGap, idleStretch, loadMs;
  for (auto _ : state) {
    for (int i = 0; i < loads; ++i) {
      QElapsedTimer since;
      since.start();
      auto* loader = [&] {
        bench::StallProbe probe;
        AssetDetailLoader::Arguments arguments;
        arguments.assetId = kSymbol;
        arguments.marketType = quote::MarketType::hk;
        auto* made = new AssetDetailLoader(arguments, &window);
        made->resize(window.size());
        made->show();
        async::blockingWait(made->detail()->page()->loadData());
        // Answers the page asked on its own that land after its load.
        bench::waitFor([] { return false; }, 250);
        gap.push_back(probe.longestMs);
        gapCpu.push_back(probe.cpuInLongestMs);
        stretch.push_back(probe.longestCpuMs);
        return made;
      }();
      const double took = static_cast<double>(since.nsecsElapsed()) / 1e6;
      loadMs.push_back(took);
      delete loader;
      bench::waitFor([] { return false; }, 100);
      // The baseline: the window idle for as long as the load took.
      bench::StallProbe idle;
      bench::waitFor([] { return false; }, static_cast<int>(took));
      idleGap.push_back(idle.longestMs);
      idleStretch.push_back(idle.longestCpuMs);
    }
  }
  using bench::percentile;
  state.counters["loads"] = static_cast<double>(gap.size());
  state.counters["longest_turn_ms_p50"] = percentile(gap, 0.5);
  state.counters["longest_turn_ms_p99"] = percentile(gap, 0.99);
  state.counters["cpu_in_longest_turn_ms_p99"] = percentile(gapCpu, 0.99);
  state.counters["longest_cpu_stretch_ms_p50"] = percentile(stretch, 0.5);
  state.counters["longest_cpu_stretch_ms_p99"] = percentile(stretch, 0.99);
  state.counters["idle_longest_turn_ms_p50"] = percentile(idleGap, 0.5);
  state.counters["idle_longest_turn_ms_p99"] = percentile(idleGap, 0.99);
  state.counters["idle_longest_cpu_stretch_ms_p99"] = percentile(idleStretch, 0.99);
  state.counters["load_ms_p50"] = percentile(loadMs, 0.5);
  state.SetLabel("target: longest turn <= 16 ms at p99");
}
BENCHMARK(BM_DetailPageLoadStall)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

}  // namespace
