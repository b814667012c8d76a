// The tick lists under a live tape: a compact list holding 5,000 ticks in a
// shown offscreen window, fed 200 trades a second on the real frame clock
// (rows laid out per push, window repaints a second, memory once the cap
// holds), the cost of one push (key, insert, row layout), the paint of the
// 200-px panel, an older page of 20 put in front, and the full list with its
// 40-px rows at the same rate (frame of a 600-px list). The same compact list
// then takes the simulator's burst: its trades at 200 a second from the
// simulator's own thread, through the TLS socket and the quote service as the
// main window receives them, against the same list with the burst stopped.
//
// QORVI_TICKS_SECONDS (default 60) sets the measured time of the burst.
#include "app/module/utils/ticks/ticks.h"
#include "app/module/utils/ticks/ticks_detail.h"
#include "app/quote/service/quote_service.h"
#include "app/widgets/table/grid_view.h"
#include "simulator/tick_tape.h"
#include "support/live_quotes.h"
#include "support/paint_timer.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QTimer>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <ctime>
#include <malloc.h>
#include <sys/resource.h>
#include <vector>

namespace {

using namespace qorvi;
using module::ticks::Ticks;
using module::ticks::TicksDetail;
using quote::TradeModel;
using bench::percentile;

TradeModel trade(qint64 id) {
  TradeModel t;
  t.tickerId = id;
  const qint64 second = id / 7;  // several trades a second
  t.time = QStringLiteral("2026-12-18 %1:%2:%3")
               .arg(9 + second / 3600 % 14, 2, 10, QLatin1Char('0'))
               .arg(second / 60 % 60, 2, 10, QLatin1Char('0'))
               .arg(second % 60, 2, 10, QLatin1Char('0'));
  t.price = 320.0 + (id % 11) * 0.2;
  t.volume = 100 * (1 + id % 37);
  t.directionCode = id % 3 == 0 ? QStringLiteral("B") : id % 3 == 1 ? QStringLiteral("S") : QStringLiteral("-");
  t.symbol = QStringLiteral("00700.hk");
  t.typeCode = QStringLiteral("0");
  return t;
}

// Answers no page: the bench feeds the list itself.
module::ticks::TradeListFetch noFetch() {
  return [](QString, quote::USTradePhaseType, int, std::optional<QString>,
            std::optional<QString>) -> QCoro::Task<quote::QuoteResult<std::vector<TradeModel>>> {
    co_return app_core::Failure<quote::QuoteError>{quote::QuoteError::message(QStringLiteral("bench"))};
  };
}

double threadCpuNs() {
  timespec ts{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) * 1e9 + static_cast<double>(ts.tv_nsec);
}

// Bytes the heap hands out now (RSS also counts pages the allocator keeps
// after a free).
double heapInUseKb() {
  const struct mallinfo2 info = mallinfo2();
  return static_cast<double>(info.uordblks + info.hblkhd) / 1024.0;
}

long rssKb() {
  QFile f(QStringLiteral("/proc/self/statm"));
  if (!f.open(QIODevice::ReadOnly)) return 0;
  const auto parts = f.readAll().split(' ');
  return parts.size() > 1 ? parts[1].toLong() * 4 : 0;
}

class PaintCounter final : public QObject {
public:
  int paints = 0;

protected:
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::Paint) ++paints;
    return false;
  }
};

void pump(int ms) {
  QEventLoop loop;
  QTimer::singleShot(ms, &loop, &QEventLoop::quit);
  loop.exec();
}

// 200 pushes a second for `seconds` at the newest end of a full list.
template <class List>
void feed(benchmark::State& state, List& list, int height, int seconds) {
  auto* view = list.view();
  PaintCounter paints;
  view->viewport()->installEventFilter(&paints);
  qint64 next = 1;
  for (int i = 0; i < 5000; ++i) list.applyPush(trade(next++));
  // A row gets its element when it first shows; a list that showed every
  // push as it came has laid out every tick it holds, so each is shown once
  // here before memory is measured (else the first 5,000 pushes would count
  // the held rows' elements as growth). Painting needs the window exposed.
  pump(100);
  for (int top = 0; top <= view->maxVerticalOffset(); top += std::max(1, view->bodyHeight())) {
    view->setVerticalOffset(top);
    view->viewport()->repaint();
  }
  view->setVerticalOffset(view->maxVerticalOffset());
  pump(50);
  const auto laidOut = view->layoutCount();
  const long rssAtCap = rssKb();
  const double heapAtCap = heapInUseKb();
  const auto layouts0 = view->layoutCount();
  paints.paints = 0;
  QElapsedTimer clock;
  clock.start();
  int pushed = 0;
  QTimer timer;
  timer.setTimerType(Qt::PreciseTimer);
  QObject::connect(&timer, &QTimer::timeout, [&] {
    const qint64 due = clock.elapsed() * 200 / 1000;
    while (pushed < due) {
      list.applyPush(trade(next++));
      ++pushed;
    }
  });
  timer.start(5);
  pump(seconds * 1000);
  timer.stop();
  const double elapsed = static_cast<double>(clock.elapsed());
  pump(50);
  state.counters["pushes_per_s"] = pushed * 1000.0 / elapsed;
  state.counters["rows_laid_out_per_push"] = static_cast<double>(view->layoutCount() - layouts0) / std::max(1, pushed);
  state.counters["repaints_per_s"] = paints.paints * 1000.0 / elapsed;
  state.counters["held"] = list.ticks().size();
  state.counters["rows_laid_out_before"] = static_cast<double>(laidOut);
  state.counters["rss_growth_kb"] = static_cast<double>(rssKb() - rssAtCap);
  state.counters["heap_growth_kb"] = heapInUseKb() - heapAtCap;
  // The frame: the whole list painted (and on the thread's own clock, which
  // leaves out the time other processes take the core away).
  std::vector<double> frames;
  std::vector<double> frameCpu;
  for (int i = 0; i < 1000; ++i) {
    QElapsedTimer t;
    const double cpu0 = threadCpuNs();
    t.start();
    view->viewport()->repaint();
    frames.push_back(static_cast<double>(t.nsecsElapsed()) / 1e6);
    frameCpu.push_back((threadCpuNs() - cpu0) / 1e6);
  }
  state.counters["frame_p50_ms"] = percentile(frames, 0.5);
  state.counters["frame_p99_ms"] = percentile(frames, 0.99);
  state.counters["frame_cpu_p99_ms"] = percentile(frameCpu, 0.99);
  state.counters["list_height_px"] = height;
}

void BM_TicksLiveFeed(benchmark::State& state) {
  const int seconds = static_cast<int>(state.range(0));
  for (auto _ : state) {
    Ticks list(QStringLiteral("00700.hk"), std::nullopt, nullptr, noFetch());
    list.resize(240, 200);
    list.show();
    feed(state, list, 200, seconds);
  }
}
BENCHMARK(BM_TicksLiveFeed)->Arg(60)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_TicksDetailLiveFeed(benchmark::State& state) {
  const int seconds = static_cast<int>(state.range(0));
  for (auto _ : state) {
    TicksDetail list(QStringLiteral("00700.hk"), std::nullopt, std::vector<TradeModel>{trade(0)}, nullptr, noFetch());
    list.resize(360, 634);  // 34 header + 600 of rows
    list.show();
    feed(state, list, 600, seconds);
  }
}
BENCHMARK(BM_TicksDetailLiveFeed)->Arg(20)->Iterations(1)->Unit(benchmark::kMillisecond);

// What the thread went through while a part of a push ran: switched out
// (another process took the core) or a page faulted in (the allocator took
// fresh memory). A push with either is reported apart, so the tail shows
// whether it is the push's own work.
struct Disturbances {
  long switches = 0;
  long faults = 0;
};
Disturbances disturbances() {
  rusage ru{};
  getrusage(RUSAGE_THREAD, &ru);
  return {ru.ru_nvcsw + ru.ru_nivcsw, ru.ru_minflt + ru.ru_majflt};
}

// One push: its key and insert (applyPush), then the layout of its row once
// the view shows it (what the next paint does first; the view's move to the
// newest row is left out, it is the frame's, not the push's). Pushes come in
// runs of `run` between two frames of the list, untimed: `frame` gives them.
// The first push after a frame runs with the caches the frame's painting left
// (its glyph blits, the scroll of the backing store): it is reported apart,
// as is a push that follows another. The ticks are made before the clock
// starts.
template <class Frame>
void timePushes(benchmark::State& state, Ticks& list, int run, qint64& next, Frame frame) {
  table::GridView* view = list.view();
  const qreal rowHeight = view->viewport()->height() - view->rowRect(list.ticks().size() - 1).top();
  std::vector<double> insert, total, afterFrame, afterPush, undisturbed;
  int switched = 0, faulted = 0;
  const auto layouts0 = view->layoutCount();
  int pushes = 0;
  std::vector<TradeModel> ticks(static_cast<std::size_t>(run));
  std::vector<double> insertUs(static_cast<std::size_t>(run));
  std::vector<Disturbances> during(static_cast<std::size_t>(run));
  const auto timed = [](auto&& part, double& us, Disturbances& seen) {
    const Disturbances before = disturbances();
    const auto start = std::chrono::steady_clock::now();
    part();
    us = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
    const Disturbances after = disturbances();
    seen.switches += after.switches - before.switches;
    seen.faults += after.faults - before.faults;
  };
  for (auto _ : state) {
    for (auto& t : ticks) t = trade(next++);
    for (int i = 0; i < run; ++i) {
      const auto at = static_cast<std::size_t>(i);
      during[at] = {};
      timed([&] { list.applyPush(ticks[at]); }, insertUs[at], during[at]);
    }
    state.PauseTiming();
    view->setVerticalOffset(view->maxVerticalOffset());
    state.ResumeTiming();
    for (int i = 0; i < run; ++i) {
      const auto at = static_cast<std::size_t>(i);
      // The run's rows from its oldest, at the bottom of the view.
      const QPointF row(view->viewport()->width() / 2.0,
                        view->viewport()->height() - rowHeight * (run - i) + rowHeight / 2);
      double layoutUs = 0;
      timed([&] { (void)view->hitTest(row); }, layoutUs, during[at]);  // lays the row out
      const double us = insertUs[at] + layoutUs;
      insert.push_back(insertUs[at]);
      total.push_back(us);
      (i == 0 ? afterFrame : afterPush).push_back(us);
      if (during[at].switches > 0) ++switched;
      if (during[at].faults > 0) ++faulted;
      if (during[at].switches == 0 && during[at].faults == 0) undisturbed.push_back(us);
      ++pushes;
    }
    state.PauseTiming();
    frame();
    state.ResumeTiming();
  }
  state.counters["insert_p50_us"] = percentile(insert, 0.5);
  state.counters["insert_p99_us"] = percentile(insert, 0.99);
  state.counters["push_p50_us"] = percentile(total, 0.5);
  state.counters["push_p99_us"] = percentile(total, 0.99);
  state.counters["after_frame_p50_us"] = percentile(afterFrame, 0.5);
  state.counters["after_frame_p99_us"] = percentile(afterFrame, 0.99);
  if (!afterPush.empty()) {
    state.counters["after_push_p50_us"] = percentile(afterPush, 0.5);
    state.counters["after_push_p99_us"] = percentile(afterPush, 0.99);
  }
  // The pushes the thread ran through alone, and the shares that were not.
  state.counters["undisturbed_p99_us"] = percentile(undisturbed, 0.99);
  state.counters["switched_share"] = static_cast<double>(switched) / std::max(1, pushes);
  state.counters["faulted_share"] = static_cast<double>(faulted) / std::max(1, pushes);
  state.counters["rows_laid_out_per_push"] = static_cast<double>(view->layoutCount() - layouts0) / std::max(1, pushes);
  state.counters["held"] = list.ticks().size();
}

// Runs of `state.range(0)` pushes between two whole repaints of the list: 1
// puts a frame before every push, the worst case; 4 is the live rate (200
// pushes a second, 50 frames).
void BM_TicksPushCost(benchmark::State& state) {
  Ticks list(QStringLiteral("00700.hk"), std::nullopt, nullptr, noFetch());
  list.resize(240, 200);
  list.show();
  qint64 next = 1;
  for (int i = 0; i < 5000; ++i) list.applyPush(trade(next++));
  pump(20);
  table::GridView* view = list.view();
  timePushes(state, list, static_cast<int>(state.range(0)), next, [view] { view->viewport()->repaint(); });
}
BENCHMARK(BM_TicksPushCost)->Arg(1)->Arg(4)->Iterations(2500)->Unit(benchmark::kMicrosecond);

// The live rate with the frames the window itself makes: four pushes, then
// 20 ms of the window's own loop (the move to the newest row, the new rows'
// highlight, the paint of what changed), as at 200 pushes a second.
void BM_TicksPushCostLiveFrames(benchmark::State& state) {
  Ticks list(QStringLiteral("00700.hk"), std::nullopt, nullptr, noFetch());
  list.resize(240, 200);
  list.show();
  qint64 next = 1;
  for (int i = 0; i < 5000; ++i) list.applyPush(trade(next++));
  pump(20);
  timePushes(state, list, 4, next, [] { pump(20); });
}
BENCHMARK(BM_TicksPushCostLiveFrames)->Iterations(1000)->Unit(benchmark::kMicrosecond);

// An older page of 20 in front while the user reads: no row in view laid out.
void BM_TicksOlderPage(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    Ticks list(QStringLiteral("00700.hk"), std::nullopt, nullptr,
               [](QString, quote::USTradePhaseType, int, std::optional<QString> id,
                  std::optional<QString>) -> QCoro::Task<quote::QuoteResult<std::vector<TradeModel>>> {
                 std::vector<TradeModel> page;
                 const qint64 from = id ? id->toLongLong() : 100000;
                 for (int i = 0; i < 20; ++i) page.push_back(trade(from - i));
                 co_return app_core::Success<std::vector<TradeModel>>{std::move(page)};
               });
    list.resize(240, 200);
    list.show();
    for (qint64 i = 100000; i < 100200; ++i) list.applyPush(trade(i));
    pump(20);
    list.view()->setVerticalOffset(100);  // reading older ticks
    list.view()->viewport()->repaint();
    const auto layouts0 = list.view()->layoutCount();
    state.ResumeTiming();
    auto loading = list._loadMoreData();
    state.PauseTiming();
    list.view()->viewport()->repaint();
    state.counters["rows_laid_out_in_view"] = static_cast<double>(list.view()->layoutCount() - layouts0);
    state.counters["offset_after"] = list.view()->verticalOffset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_TicksOlderPage)->Iterations(20)->Unit(benchmark::kMicrosecond);

// The simulator's burst through the real road: 00700.hk's trades pushed at
// 200 a second by the simulator's thread over TLS into a compact list that
// has reached its cap.
void BM_TicksSimulatorBurst(benchmark::State& state) {
  const int seconds = bench::envInt("QORVI_TICKS_SECONDS", 60);
  const QString symbol = QStringLiteral("00700.hk");
  sim::SimulatorThread simulator;
  std::optional<QCoro::Task<void>> starting;
  if (const QString error = bench::startLiveHongKongQuotes(simulator, starting); !error.isEmpty()) {
    state.SkipWithError(error.toStdString().c_str());
    return;
  }
  auto list = std::make_unique<Ticks>(symbol, std::nullopt);
  list->resize(240, 200);
  list->show();
  const auto subscribed = [&] {
    bool held = false;
    simulator.run([&] {
      for (const auto& s : simulator.feed().subscriptions(sim::Market::hk)) {
        held = held || (s.kind == sim::FeedKind::trade && s.symbol.compare(symbol, Qt::CaseInsensitive) == 0);
      }
    });
    return held;
  };
  if (!bench::waitFor([&] { return subscribed() && list->ticks().size() >= 20; }, 30000)) {
    state.SkipWithError("the list was not loaded and subscribed");
    return;
  }
  std::unique_ptr<sim::TradePusher> pusher;
  simulator.run([&] {
    pusher = std::make_unique<sim::TradePusher>(simulator.feed());
    pusher->setRate(200);
  });
  const auto sent = [&] {
    qint64 n = 0;
    simulator.run([&] { n = pusher->pushed(); });
    return n;
  };
  // Up to the cap first (25 s at 200 a second).
  if (!bench::waitFor([&] { return list->ticks().size() >= list->ticks().cap(); }, 90000)) {
    state.SkipWithError("the burst did not fill the list");
    return;
  }
  table::GridView* view = list->view();
  int applied = 0;
  QObject::connect(list.get(), &Ticks::ticksChanged, [&] { ++applied; });
  bench::LiveRun live;
  bench::LiveRun idle;
  long rssGrowthKb = 0;
  double layoutsPerPush = 0;
  double sentPerSecond = 0;
  double appliedPerSecond = 0;
  for (auto _ : state) {
    const long rss0 = rssKb();
    const auto layouts0 = view->layoutCount();
    const qint64 sent0 = sent();
    applied = 0;
    live = bench::measureLive(view->viewport(), seconds);
    rssGrowthKb = rssKb() - rss0;
    layoutsPerPush = static_cast<double>(view->layoutCount() - layouts0) / std::max(1, applied);
    sentPerSecond = static_cast<double>(sent() - sent0) / seconds;
    appliedPerSecond = static_cast<double>(applied) / seconds;
    simulator.run([&] { pusher->setRate(0); });
    bench::waitFor([] { return false; }, 500);
    idle = bench::measureLive(view->viewport(), std::min(seconds, 20));
  }
  state.counters["pushes_sent_per_s"] = sentPerSecond;
  state.counters["pushes_applied_per_s"] = appliedPerSecond;
  state.counters["held"] = list->ticks().size();
  state.counters["rows_laid_out_per_push"] = layoutsPerPush;
  state.counters["repaints_per_s"] = live.paintsPerSecond;
  state.counters["paint_p50_ms"] = live.p50;
  state.counters["paint_p99_ms"] = live.p99;
  state.counters["main_cpu_share"] = live.cpu;
  // The simulator runs in this process: its day tape grows with every trade.
  state.counters["rss_growth_with_simulator_kb"] = static_cast<double>(rssGrowthKb);
  state.counters["baseline_repaints_per_s"] = idle.paintsPerSecond;
  state.counters["baseline_main_cpu_share"] = idle.cpu;
  state.SetLabel("targets: 1 row laid out a push, <= 60 repaints/s");
  simulator.run([&] { pusher.reset(); });
  list.reset();
  quote::QuoteService::shared().resetForTesting();
  app_core::request::NetworkEngine::setTrustedCaCertificates({});
}
BENCHMARK(BM_TicksSimulatorBurst)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
