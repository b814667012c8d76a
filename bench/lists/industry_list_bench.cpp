// The industry list grown to 500 plates, scrolled by one row a frame for 10 s
// while the simulator's feed, on a thread of its own, sends 2,000 index-quote
// frames a second over all 500 plates (the server passes on those of the
// plates the list holds). Every paint of the table's viewport is timed.
//
// Reported: viewport repaints a second (≤ 60), paint p50/p99 (p99 < 2 ms), the
// registration's in-place updates and whether it stayed one registration, the
// size of the server's set against the rows in view ± 10 at the end, index
// quotes delivered, and the main thread's CPU share.
//
// QORVI_INDUSTRY_SECONDS (default 10) and QORVI_INDUSTRY_RATE (default 2000)
// shorten or change the run.
#include "app/config/deployment_settings.h"
#include "app/module/quotes/pages/industry_concept_list/industry_concept_list.h"
#include "app/quote/service/quote_service.h"
#include "app/quote/socket/socket_manager.h"
#include "app/quote/socket/web_socket_channel.h"
#include "app/widgets/big_table/big_table2.h"
#include "app/widgets/quote/visible_quote_subscription.h"
#include "app/widgets/table/grid_view.h"
#include "app_core/log/qorv_log.h"
#include "app_core/request/network_engine.h"
#include "app_lifecycle/app_lifecycle.h"
#include "async/blocking_wait.h"
#include "error_guard/error_guard.h"
#include "frame/frame_clock.h"
#include "frame/ticker.h"
#include "simulator/feed_generator.h"
#include "support/bench_loop.h"
#include "support/paint_timer.h"
#include "support/live_quotes.h"
#include "support/table_bench_model.h"

#include <QElapsedTimer>
#include <QEvent>
#include <QScrollBar>
#include <benchmark/benchmark.h>

#include <vector>

namespace {

using namespace qorvi;
using namespace qorvi::quote;
using bench::envInt;
using bench::threadCpuSeconds;
using bench::waitFor;
using bench::PaintTimer;
using bench::percentile;

constexpr int kPlates = 500;
constexpr int kPageSize = module::quotes::IndustryConceptListContent::kPageSize;
const QString kRankPath = QStringLiteral("/v3/rank/industry");

QString plateSymbol(int i) { return QStringLiteral("BK%1.hk").arg(i, 4, 10, QLatin1Char('0')); }

sim::HttpReply platePage(int page) {
  Json list = Json::array();
  for (int i = page * kPageSize; i < (page + 1) * kPageSize && i < kPlates; ++i) {
    list.push_back(Json{{"symbol", plateSymbol(i).toStdString()},
                        {"name", QStringLiteral("板块%1").arg(i).toStdString()},
                        {"changeRate", 5.0 - i * 0.02},
                        {"topStockName", "腾讯控股"},
                        {"topStockSymbol", "00700.hk"}});
  }
  const bool more = (page + 1) * kPageSize < kPlates;
  return sim::HttpReply::quote(Json{{"list", list}, {"hasNextPage", more}, {"total", kPlates}});
}

void industryListScrolledUnderPushes(benchmark::State& state) {
  const int seconds = envInt("QORVI_INDUSTRY_SECONDS", 10);
  const int rate = envInt("QORVI_INDUSTRY_RATE", 2000);
  sim::SimulatorThread simulator;
  std::optional<QCoro::Task<void>> starting;
  if (const QString error = bench::startLiveQuotes(simulator, starting); !error.isEmpty()) {
    state.SkipWithError(error.toStdString().c_str());
    return;
  }
  QuoteService::syncQuoteRightConf(QuoteRightConfig(QStringList(), {{MarketType::hk, QuoteLevel::realtime}}));
  module::quotes::IndustryConceptListContent::setPermissionRefresh([]() -> QCoro::Task<void> { co_return; });

  // The constructor's first page, then the other 24 by the next-page rule.
  simulator.run([&] { simulator.simulator().enqueue(kRankPath, platePage(0)); });
  module::quotes::IndustryConceptListContent list(MarketType::hk, MarketPlateType::industry);
  list.resize(600, 800);
  list.show();
  if (!waitFor([&] { return list.rows().size() >= static_cast<std::size_t>(kPageSize); }, 20000)) {
    state.SkipWithError("the first page did not arrive");
    return;
  }
  for (int page = 1; static_cast<int>(list.rows().size()) < kPlates; ++page) {
    simulator.run([&] { simulator.simulator().enqueue(kRankPath, platePage(page)); });
    if (!async::blockingWait(list.loadMore()).has_value() || page > kPlates) {
      state.SkipWithError("a further page failed");
      return;
    }
  }
  ui::VisibleQuoteSubscription* live = list.subscription();
  table::GridView* view = list.table()->view();
  if (!live || !waitFor([&] { return live->isRegistered(); }, 20000)) {
    state.SkipWithError("the list did not subscribe");
    return;
  }
  PaintTimer paints(view->viewport());

  QStringList all;
  for (int i = 0; i < kPlates; ++i) all << plateSymbol(i);
  sim::FeedGenerator::Options options;
  options.rate = rate;
  options.symbols = all;
  options.mix = {{sim::FeedKind::indexQuote, 1, sim::Market::hk}};
  options.limit = static_cast<qint64>(rate) * seconds;

  for (auto _ : state) {
    paints.paintMs.clear();
    paints.recording = true;
    const int updatesBefore = live->updateCount();
    qint64 sentBefore = simulator.sent();
    const double cpuBefore = threadCpuSeconds();
    QElapsedTimer wall;
    wall.start();
    simulator.startGenerator(options);
    // One row a frame, down to the end and back.
    QScrollBar* bar = view->verticalScrollBar();
    const int row = std::max(1, bar->singleStep());
    int direction = 1;
    // On the window's frame clock, as a wheel's smooth scroll steps.
    frame::Ticker scroll(frame::FrameClock::of(view), [&](std::chrono::milliseconds) {
      int next = bar->value() + direction * row;
      if (next >= bar->maximum() || next <= 0) direction = -direction;
      bar->setValue(std::clamp(next, 0, bar->maximum()));
    });
    scroll.start();
    waitFor([&] { return simulator.generated() >= options.limit; }, (seconds + 30) * 1000);
    scroll.stop();
    const double elapsed = static_cast<double>(wall.elapsed()) / 1000.0;
    const double cpu = threadCpuSeconds() - cpuBefore;
    simulator.stopGenerator();
    paints.recording = false;
    // Settled: the server holds the rows in view and 10 either side.
    waitFor([] { return false; }, 600);
    qsizetype held = 0;
    simulator.run([&] { held = simulator.feed().subscriptionTexts(sim::Market::hk).size(); });

    std::vector<double> samples = paints.paintMs;
    state.counters["repaints_per_s"] = elapsed > 0 ? static_cast<double>(samples.size()) / elapsed : 0;
    state.counters["paint_p50_ms"] = bench::percentile(samples, 0.5);
    state.counters["paint_p99_ms"] = bench::percentile(samples, 0.99);
    state.counters["registration_updates"] = live->updateCount() - updatesBefore;
    state.counters["one_registration"] = live->isRegistered() ? 1 : 0;
    state.counters["server_set"] = static_cast<double>(held);
    state.counters["rows_in_view_pm10"] = static_cast<double>(live->symbols().size());
    state.counters["index_quotes_sent_per_s"] = elapsed > 0 ? static_cast<double>(simulator.sent() - sentBefore) / elapsed : 0;
    state.counters["main_thread_cpu_%"] = elapsed > 0 ? 100.0 * cpu / elapsed : 0;
    if (state.counters["repaints_per_s"] > 60 || state.counters["paint_p99_ms"] >= 2) state.SetLabel("over the target");
  }
  module::quotes::IndustryConceptListContent::setPermissionRefresh({});
  QuoteService::shared().resetForTesting();
  app_core::request::NetworkEngine::setTrustedCaCertificates({});
}
BENCHMARK(industryListScrolledUnderPushes)
    ->Name("lists/industry_500_scrolled_under_pushes")
    ->Iterations(1)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();

}  // namespace
