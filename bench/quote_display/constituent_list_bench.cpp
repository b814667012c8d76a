// The constituent list of an index at 65 rows inside the detail page's sliver
// host, scrolled by one row a frame for 10 s while the simulator's feed, on a
// thread of its own, sends snapshots of all 65 constituents (130 a second:
// most rows in view flash all the time). Every scroll step (the host's
// relayout of the list) and every paint of the rows is timed.
//
// The first pass down the list (every row laid out and its glyphs drawn for
// the first time) is not counted. Reported: the frame (scroll step + paint)
// p50/p99 (target ≤ 2 ms), the
// paint's own CPU time, repaints a second, flashing rows in view, and the
// live-quote registration's in-place updates with the shortest gap between
// two of them while scrolling (target ≥ 250 ms).
//
// QORVI_CONSTITUENT_SECONDS (default 10) and QORVI_CONSTITUENT_RATE (default
// 130) shorten or change the run.
#include "app/module/quotes/pages/asset_detail/constituent/constituent_stocks.h"
#include "app/widgets/quote/visible_quote_subscription.h"
#include "app/widgets/sliver/sliver_scroll_view.h"
#include "app/widgets/table/grid_view.h"
#include "async/blocking_wait.h"
#include "frame/frame_clock.h"
#include "frame/ticker.h"
#include "simulator/http_reply.h"
#include "simulator/market_book_routes.h"
#include "support/live_quotes.h"
#include "support/paint_timer.h"

#include <QElapsedTimer>
#include <QScrollBar>
#include <benchmark/benchmark.h>

namespace {

using namespace qorvi;
using bench::envInt;
using bench::threadCpuSeconds;
using bench::waitFor;

constexpr int kRows = 65;
const QString kIndex = QStringLiteral("HSI.HK");

sim::HttpReply constituentPage(const sim::Simulator& simulator, const sim::RecordedRequest& r) {
  Json body = Json::parse(r.body.toStdString(), nullptr, false);
  const int pageNum = body.value("pageNum", 1);
  const int pageSize = body.value("pageSize", 30);
  Json all = body;
  all["pageNum"] = 1;
  all["pageSize"] = 500;
  const Json full = sim::book_routes::constituents(simulator.universe(), all, QDateTime::currentDateTime());
  const int total = std::min<int>(kRows, static_cast<int>(full["list"].size()));
  Json list = Json::array();
  for (int i = (pageNum - 1) * pageSize; i < std::min(total, pageNum * pageSize); ++i) list.push_back(full["list"][i]);
  return sim::HttpReply::quote(Json{{"total", total}, {"list", list}});
}

void constituentListScrolledUnderFlashes(benchmark::State& state) {
  const int seconds = envInt("QORVI_CONSTITUENT_SECONDS", 10);
  const int rate = envInt("QORVI_CONSTITUENT_RATE", 130);
  sim::SimulatorThread simulator;
  std::optional<QCoro::Task<void>> starting;
  if (const QString error = bench::startLiveHongKongQuotes(simulator, starting); !error.isEmpty()) {
    state.SkipWithError(error.toStdString().c_str());
    return;
  }
  simulator.run([&] {
    sim::Simulator& s = simulator.simulator();
    s.route(sim::Service::quoteHk, QStringLiteral("/v3/index/constituent"),
            [&s](const sim::RecordedRequest& r) { return constituentPage(s, r); });
  });

  ui::SliverScrollView host;
  auto* list = new module::quotes::ConstituentStocks(kIndex, {});
  host.addSection(list);
  host.resize(400, 700);
  host.show();
  using module::quotes::ConstituentStocks;
  const auto idle = [&] { return list->loadingState() != ui::LoadingState::loading; };
  if (!waitFor([&] { return list->rows().size() == 30u && idle(); }, 20000) ||
      !async::blockingWait(list->load({.loadMore = true})) || !async::blockingWait(list->load({.loadMore = true})) ||
      list->rows().size() != static_cast<std::size_t>(kRows)) {
    state.SkipWithError("the 65 constituents did not load");
    return;
  }
  ui::VisibleQuoteSubscription* live = list->subscription();
  table::GridView* view = list->view();
  if (!waitFor([&] { return live->isRegistered(); }, 20000)) {
    state.SkipWithError("the list did not subscribe");
    return;
  }
  bench::PaintTimer paints(view->viewport());
  QStringList symbols;
  for (const auto& row : list->rows()) symbols << row->symbol;
  sim::FeedGenerator::Options options;
  options.rate = rate;
  options.symbols = symbols;
  options.mix = {{sim::FeedKind::snapshot, 1, sim::Market::hk}};
  options.limit = static_cast<qint64>(rate) * seconds;

  for (auto _ : state) {
    paints.paintMs.clear();
    paints.paintCpuMs.clear();
    // The first pass down the list lays out every row and draws every name's
    // glyphs for the first time; the figures are of the scrolling after it.
    bool warm = false;
    std::vector<double> stepMs;
    std::vector<double> flashing;
    const int updatesBefore = live->updateCount();
    int lastUpdates = updatesBefore;
    qint64 lastUpdateAt = -1;
    qint64 shortestGap = -1;
    const double cpuBefore = threadCpuSeconds();
    QElapsedTimer wall;
    wall.start();
    simulator.startGenerator(options);
    QScrollBar* bar = host.verticalScrollBar();
    const int row = 50;
    int direction = 1;
    frame::Ticker scroll(frame::FrameClock::of(&host), [&](std::chrono::milliseconds) {
      const int next = bar->value() + direction * row;
      if (next >= bar->maximum() || next <= 0) direction = -direction;
      QElapsedTimer step;
      step.start();
      bar->setValue(std::clamp(next, 0, bar->maximum()));
      if (!warm) {
        if (direction < 0) warm = paints.recording = true;
        return;
      }
      stepMs.push_back(static_cast<double>(step.nsecsElapsed()) / 1e6);
      const auto [first, last] = view->visibleRange();
      int n = 0;
      for (int r = std::max(0, first); r <= last; ++r) n += list->flashOf(r).has_value();
      flashing.push_back(n);
      if (live->updateCount() != lastUpdates) {
        const qint64 now = wall.elapsed();
        if (lastUpdateAt >= 0 && (shortestGap < 0 || now - lastUpdateAt < shortestGap)) shortestGap = now - lastUpdateAt;
        lastUpdateAt = now;
        lastUpdates = live->updateCount();
      }
    });
    scroll.start();
    waitFor([&] { return simulator.generated() >= options.limit; }, (seconds + 30) * 1000);
    scroll.stop();
    const double elapsed = static_cast<double>(wall.elapsed()) / 1000.0;
    const double cpu = threadCpuSeconds() - cpuBefore;
    simulator.stopGenerator();
    paints.recording = false;

    const double paintP99 = bench::percentile(paints.paintMs, 0.99);
    const double stepP99 = bench::percentile(stepMs, 0.99);
    state.counters["frame_p50_ms"] = bench::percentile(stepMs, 0.5) + bench::percentile(paints.paintMs, 0.5);
    state.counters["frame_p99_ms"] = stepP99 + paintP99;
    state.counters["scroll_step_p99_ms"] = stepP99;
    state.counters["paint_p99_ms"] = paintP99;
    state.counters["paint_cpu_p99_ms"] = bench::percentile(paints.paintCpuMs, 0.99);
    state.counters["repaints_per_s"] = elapsed > 0 ? static_cast<double>(paints.paintMs.size()) / elapsed : 0;
    state.counters["flashing_rows_in_view"] = bench::percentile(flashing, 0.5);
    state.counters["registration_updates"] = live->updateCount() - updatesBefore;
    state.counters["shortest_update_gap_ms"] = static_cast<double>(shortestGap);
    state.counters["main_thread_cpu_%"] = elapsed > 0 ? 100.0 * cpu / elapsed : 0;
    if (state.counters["frame_p99_ms"] > 2 || (shortestGap >= 0 && shortestGap < 250)) state.SetLabel("over the target");
  }
  quote::QuoteService::shared().resetForTesting();
  app_core::request::NetworkEngine::setTrustedCaCertificates({});
}
BENCHMARK(constituentListScrolledUnderFlashes)
    ->Name("quote_display/constituent_list_65_scrolled_under_flashes")
    ->Iterations(1)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();

}  // namespace
