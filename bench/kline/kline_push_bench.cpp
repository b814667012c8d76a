// UI-thread cost of the chart's own work against the simulated broker, through
// the chart component itself (the simulator on a thread of its own):
//
// - BM_AcceptedPush: one accepted snapshot push on a one-minute chart holding
//   about 1,000 bars and on one holding about 20,000 (loaded, then paged
//   back), in turn: the handler's checks, the period rule and the placement,
//   the tail handed to the indicator worker, the answer installed and the
//   repaint requested; the paint is not counted (the charts are not shown).
//   Each chart's pushes come a frame apart, as one security's feed does.
//   The figures are the UI thread's CPU time per push (the worker's own is
//   not). Budget ≤ 100 µs with 1,000 bars and ≤ 1.5 × that with 20,000.
//   Argument 1: the newest bar's indicators computed on the UI thread, as
//   the chart does; 0, the baseline of the same run: every push's tail sent
//   to the worker and its answer awaited.
// - BM_LoadMoreOf500: the user reaches the left edge: 500 older bars fetched,
//   prepended, their indicators computed over the whole list on the worker,
//   installed, and the window shifted onto the same bars. UI-thread CPU per
//   load-more ≤ 5 ms.
// - BM_PeriodSwitchToFrame: the settings record names another period; the
//   chart reloads over TLS and paints the new bars. Wall time to the painted
//   frame ≤ 150 ms ("real" time), of which ≤ 20 ms on the UI thread ("ui_ms").
#include "app/core/profile/kline_setting_model.h"
#include "app/module/utils/kline_chart/component/chart/kline_chart.h"
#include "app/module/utils/kline_chart/component/chart/stock_price_chart.h"
#include "app/module/utils/kline_chart/component/event/kline_action_controller_impl.h"
#include "app/module/utils/kline_chart/model/stock_chart_model.h"
#include "app/module/utils/kline_chart/model/stock_price_model.h"
#include "app/quote/cache/cache_manager.h"
#include "app/quote/service/quote_service.h"
#include "async/spawn.h"
#include "support/bench_loop.h"
#include "support/live_quotes.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <benchmark/benchmark.h>

#include <memory>
#include <optional>

namespace {

using namespace qorvi;
using namespace qorvi::kline;
using bench::threadCpuSeconds;
using bench::waitFor;
using profile::KLineSettingModel;
using profile::KLineType;

const QString kSymbol = QStringLiteral("00700.hk");

KLineSettingModel settingsOf(KLineType type) {
  KLineSettingModel::Fields f;
  f.kLineType = type;
  f.kLineSecondaryIndices = std::vector{profile::ChartIndex::mavol, profile::ChartIndex::macd};
  return KLineSettingModel(f);
}

// The simulator on its own thread, this process pointed at it; one per process.
sim::SimulatorThread* broker(QString* error) { return bench::sharedLiveQuotes(error); }

// Deletions and answers of a chart that went.
void test_drain() {
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  bench::waitFor([] { return false; }, 200);
}

// Counts the lists a chart installs.
class DataWatch final {
public:
  explicit DataWatch(KlineChart& chart) {
    _connection = QObject::connect(&chart, &KlineChart::dataChanged, [this] { ++changes; });
    // Wakes the loop now and then so a wait can give up.
    _tick.start(250);
  }
  ~DataWatch() { QObject::disconnect(_connection); }
  // Runs the loop until the chart has installed more than `seen` lists, or
  // `timeoutMs`; the loop blocks meanwhile, so the waiting costs the UI
  // thread nothing and makes no timer of its own.
  bool waitPast(int seen, int timeoutMs = 10000) {
    QElapsedTimer t;
    t.start();
    while (changes <= seen) {
      if (t.elapsed() > timeoutMs) return false;
      QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    return true;
  }
  int changes = 0;

private:
  QMetaObject::Connection _connection;
  QTimer _tick;
};

struct LoadedChart {
  explicit LoadedChart(KLineType period, QString symbol = kSymbol, bool shown = false) {
    stream = std::make_shared<streams::ReplayLatestSubject<KLineSettingModel>>(settingsOf(period));
    stream->setDistinct(true);
    KlineChart::Params p;
    p.symbol = std::move(symbol);
    p.targetType = core::AssetTargetType::stock;
    p.market = core::MarketType::hk;
    p.klineSettings = stream;
    window = std::make_unique<QWidget>();
    window->resize(1200, 700);
    chart = new KlineChart(std::move(p), window.get());
    chart->resize(window->size());
    if (shown) window->show();
  }
  [[nodiscard]] bool ready() {
    return waitFor([&] { return chart->isPrepared() && lastRealIndex(chart->klineData()) > 10; }, 20000);
  }
  // Pages back until the chart holds at least `bars` bars with their indicators.
  [[nodiscard]] bool pageBackTo(int bars) {
    DataWatch data(*chart);
    while (int(chart->baseList().size()) < bars) {
      StockChartModel& m = *chart->chartModel();
      m.state.startIndex = 0;
      m.state.endIndex = 800;  // asks for the most a page may hold
      const std::size_t before = chart->baseList().size();
      const int seen = data.changes;
      async::spawn([](QCoro::Task<KlineList> t) -> QCoro::Task<void> { (void)co_await std::move(t); }(
          chart->handleLoadMore(m.state.klineReq)));
      if (!data.waitPast(seen, 20000) || chart->baseList().size() <= before) return false;
    }
    return true;
  }

  std::shared_ptr<streams::ReplayLatestSubject<KLineSettingModel>> stream;
  std::unique_ptr<QWidget> window;
  KlineChart* chart = nullptr;
};

// One push laid on a loaded chart, and its UI-thread CPU time.
class Pusher final {
public:
  explicit Pusher(KlineChart& chart) : _chart(chart), _data(chart) {
    const KlineList& base = chart.baseList();
    const int last = lastRealIndex(base);
    // Inside the newest bar's minute: each push replaces that bar. The cached
    // quote carries the same time, as the socket leaves it before the chart
    // sees the push; the first push reloads once (a new quote minute).
    const QString time = base[std::size_t(last)]->time.addSecs(-40).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    const QString symbol = chart.klineReq().symbol;
    quote::CacheManager::shared().getSnapshot(symbol)->time = time;
    _snapshot = std::make_shared<quote::SnapshotModel>();
    _snapshot->symbol = symbol;
    _snapshot->time = time;
    _snapshot->volume = 123456;
    _snapshot->amount = 1.2e7;
    _snapshot->circulationShares = 9'000'000'000;
    _push.cmd = quote::MessageRespCmd::snapshot;
    _push.symbol = symbol;
    _close = base[std::size_t(last)]->close;
    _price = _close;
    lay();
    bench::waitFor([&] { return !chart.isRefreshing(); }, 10000);
    _cpuNs = 0;
    _pushes = 0;
    _applied = chart.appliedPushes();
  }
  // Lays the next push and waits until the chart installed it. Pushes come a
  // frame apart at least, as one security's feed does: pushes within a frame
  // of the last one laid wait for the next frame and are laid once together.
  bool lay() {
    if (_sinceLaid.isValid()) bench::waitFor([&] { return _sinceLaid.elapsed() >= kFrameMs; }, 1000);
    _sinceLaid.start();
    _price = _price > _close * 1.05 ? _close : _price + 0.01;
    _snapshot->last = _price;
    _push.data = _snapshot;
    const int seen = _data.changes;
    const double before = threadNs();
    _chart.handleQuoteChanged(_push);
    const bool laid = _data.waitPast(seen, 5000);
    _cpuNs += threadNs() - before;
    ++_pushes;
    return laid;
  }
  [[nodiscard]] double microsPerPush() const { return _pushes ? _cpuNs / 1e3 / double(_pushes) : 0; }
  [[nodiscard]] int applied() const { return _chart.appliedPushes() - _applied; }

private:
  static double threadNs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e9 + double(t.tv_nsec);
  }
  static constexpr qint64 kFrameMs = 17;
  KlineChart& _chart;
  DataWatch _data;
  QElapsedTimer _sinceLaid;
  std::shared_ptr<quote::SnapshotModel> _snapshot;
  quote::Dispatcher _push;
  double _close = 0;
  double _price = 0;
  double _cpuNs = 0;
  int _pushes = 0;
  int _applied = 0;
};

// The two charts take their pushes in turn, so both see the same machine.
void BM_AcceptedPush(benchmark::State& state) {
  QString error;
  if (!broker(&error)) return state.SkipWithError(error.toStdString().c_str());
  // Two securities: the worker keeps one history per security and period.
  LoadedChart small(KLineType::minute, QStringLiteral("00005.hk"));
  LoadedChart large(KLineType::minute, kSymbol);
  if (!small.ready() || !small.pageBackTo(1000) || !large.ready() || !large.pageBackTo(20000)) {
    return state.SkipWithError("the charts did not load");
  }
  const bool here = state.range(0) == 1;
  small.chart->setTailComputedHere(here);
  large.chart->setTailComputedHere(here);
  Pusher a(*small.chart);
  Pusher b(*large.chart);
  int lost = 0;
  for (auto _ : state) {
    lost += a.lay() ? 0 : 1;
    lost += b.lay() ? 0 : 1;
  }
  state.counters["us_per_push_1000"] = a.microsPerPush();
  state.counters["us_per_push_20000"] = b.microsPerPush();
  state.counters["ratio"] = a.microsPerPush() > 0 ? b.microsPerPush() / a.microsPerPush() : 0;
  state.counters["bars_small"] = double(small.chart->baseList().size());
  state.counters["bars_large"] = double(large.chart->baseList().size());
  state.counters["applied"] = a.applied() + b.applied();
  state.counters["lost"] = lost;
  state.SetLabel("UI-thread CPU per push: target <= 100 us at 1,000 bars, ratio <= 1.5 at 20,000");
}
BENCHMARK(BM_AcceptedPush)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->Iterations(2000);

void BM_LoadMoreOf500(benchmark::State& state) {
  QString error;
  if (!broker(&error)) return state.SkipWithError(error.toStdString().c_str());
  // Each time a chart as it opens (150 bars), or one the user has paged back
  // `state.range(0)` times already.
  std::int64_t shifted = 0;
  double bars = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto c = std::make_unique<LoadedChart>(KLineType::minute);
    if (!c->ready() || !c->pageBackTo(150 + 500 * int(state.range(0)))) {
      return state.SkipWithError("the chart did not load");
    }
    KlineChart& chart = *c->chart;
    DataWatch data(chart);
    StockChartModel& m = *chart.chartModel();
    m.state.startIndex = 0;
    m.state.endIndex = 800;
    const int seen = data.changes;
    state.ResumeTiming();
    async::spawn(chart.actionController()->handleLoadMore());
    // The older bars first, then the list with their indicators.
    if (!data.waitPast(seen, 20000)) return state.SkipWithError("no older bars came");
    state.PauseTiming();
    shifted += chart.chartModel()->state.startIndex;
    bars += double(chart.baseList().size());
    c.reset();
    test_drain();
    state.ResumeTiming();
  }
  state.counters["bars_per_page"] = double(shifted) / double(state.iterations());
  state.counters["bars_after"] = bars / double(state.iterations());
  state.SetLabel("CPU: UI thread per load-more; target <= 5 ms");
}
BENCHMARK(BM_LoadMoreOf500)->Arg(0)->Arg(10)->Unit(benchmark::kMillisecond)->Iterations(10);

// Notes the first paint of the chart's surface that shows the period asked for.
class NewPeriodPainted final : public QObject {
public:
  explicit NewPeriodPainted(KlineChart& chart) : _chart(chart) {}
  std::optional<KlineType> wanted;
  KlineBarsPtr before;
  bool painted = false;
  QEventLoop* loop = nullptr;

protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::Paint || !wanted || painted || _inside) return false;
    StockPriceChart* surface = _chart.surface();
    if (!surface || watched != surface->paintArea()) return false;
    const KlineReq req = _chart.klineReq();
    const KlineBarsPtr shown = _chart.priceModel()->state.klineData;
    if (req.type != *wanted || req.isLoading || shown == before || shown->empty()) return false;
    // The frame counts once it is painted.
    _inside = true;
    QCoreApplication::sendEvent(watched, event);
    _inside = false;
    painted = true;
    if (loop) loop->quit();
    return true;
  }

private:
  KlineChart& _chart;
  bool _inside = false;
};

void BM_PeriodSwitchToFrame(benchmark::State& state) {
  QString error;
  if (!broker(&error)) return state.SkipWithError(error.toStdString().c_str());
  LoadedChart c(KLineType::dayKLine, kSymbol, true);
  if (!c.ready()) return state.SkipWithError("the chart did not load");
  KlineChart& chart = *c.chart;
  NewPeriodPainted probe(chart);
  qApp->installEventFilter(&probe);
  const std::pair<KLineType, KlineType> periods[] = {{KLineType::weekKLine, KlineType::week},
                                                     {KLineType::minute5, KlineType::minute5},
                                                     {KLineType::dayKLine, KlineType::day},
                                                     {KLineType::minute60, KlineType::minute60}};
  std::size_t next = 0;
  double uiSeconds = 0;
  for (auto _ : state) {
    const auto [setting, type] = periods[next++ % std::size(periods)];
    probe.wanted = type;
    probe.before = chart.priceModel()->state.klineData;
    probe.painted = false;
    const double cpu0 = threadCpuSeconds();
    QElapsedTimer wall;
    wall.start();
    c.stream->add(settingsOf(setting));
    QEventLoop loop;
    probe.loop = &loop;
    QTimer::singleShot(10000, &loop, &QEventLoop::quit);
    loop.exec();
    probe.loop = nullptr;
    state.SetIterationTime(double(wall.nsecsElapsed()) / 1e9);
    uiSeconds += threadCpuSeconds() - cpu0;
    if (!probe.painted) {
      state.SkipWithError("the new period never painted");
      break;
    }
    // The periodic refresh and late answers of this switch settle first.
    waitFor([] { return false; }, 300);
  }
  qApp->removeEventFilter(&probe);
  state.counters["ui_ms"] = state.iterations() ? uiSeconds * 1000 / double(state.iterations()) : 0;
  state.SetLabel("real: to the painted frame, target <= 150 ms; ui_ms: UI thread, target <= 20 ms");
}
BENCHMARK(BM_PeriodSwitchToFrame)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(24);

}  // namespace
