// The US ranking with 10,000 places and pages of 48, scrolled from top to
// bottom at 3,000 px/s on a fake clock: region loads a simulated second
// (target at most four, each at most five pages), the time a frame takes
// (target 4 ms) and what the places cost beyond the quote models (target
// 2 MB). The US ETF list replacing 1,000 rows (target 3 ms).
#include "app/module/quotes/pages/stock_ranking/stock_ranking_content.h"
#include "app/module/quotes/pages/us_etf/us_etf_list.h"
#include "app/quote/http/http_manager.h"
#include "app/quote/models/snapshot_model.h"
#include "app/quote/service/quote_service.h"
#include "app/widgets/table/grid_view.h"
#include "clock/fake_clock.h"

#include <QApplication>
#include <QElapsedTimer>
#include <benchmark/benchmark.h>

namespace {

using namespace qorvi;
using module::quotes::StockRankingContent;

quote::QuoteModels models(int from, int count) {
  quote::QuoteModels out;
  out.reserve(static_cast<std::size_t>(count));
  for (int i = from; i < from + count; ++i) {
    auto m = std::make_shared<quote::QuoteModel>(QStringLiteral("B%1.us").arg(i, 5, 10, QChar(u'0')));
    m->snapshot = std::make_shared<quote::SnapshotModel>();
    m->snapshot->last = 10 + i % 100;
    m->snapshot->change = i % 2 ? -0.5 : 0.5;
    m->snapshot->changeRate = i % 2 ? -1.5 : 1.5;
    m->snapshot->amount = 1.2e8;
    m->snapshot->turnoverRate = 2.5;
    m->snapshot->volume = 123456;
    m->snapshot->totalAsset = 5e9;
    out.push_back(std::move(m));
  }
  return out;
}

void BM_RankingScroll(benchmark::State& state) {
  constexpr int kPlaces = 10000;
  constexpr int kPage = 48;
  clock::FakeClock clock;
  QWidget window;
  window.resize(800, 800);
  StockRankingContent::Options o;
  o.pageSize = kPage;
  auto* list = new StockRankingContent(o, &window, clock);
  list->resize(800, 800);
  window.show();
  for (int p = 0; p * kPage < kPlaces; ++p) {
    (void)list->applyPage(p, quote::RankPage{models(p * kPage, kPage), kPlaces});
  }
  QCoreApplication::processEvents();
  table::GridView* view = list->view();
  const int max = view->maxVerticalOffset();
  // 3,000 px/s at 60 frames a second.
  constexpr int kStep = 50;
  double worstMs = 0;
  double totalMs = 0;
  int frames = 0;
  int loads = 0;
  int slow = 0;
  for (auto _ : state) {
    view->setVerticalOffset(0);
    const int before = list->regionLoads();
    QElapsedTimer timer;
    for (int y = 0; y <= max; y += kStep) {
      timer.start();
      view->setVerticalOffset(y);
      view->viewport()->repaint();
      QCoreApplication::processEvents();
      const double ms = timer.nsecsElapsed() / 1e6;
      // The jump back to the top that starts each pass is no scrolling frame.
      if (y > 0) worstMs = std::max(worstMs, ms);
      if (y > 0 && ms > 4) ++slow;
      totalMs += ms;
      ++frames;
      clock.advance(std::chrono::milliseconds(1000 / 60));
    }
    loads += list->regionLoads() - before;
  }
  const double seconds = double(max) / 3000.0 * double(state.iterations());
  state.counters["region_loads_per_s"] = loads / seconds;
  state.counters["frame_ms_mean"] = totalMs / frames;
  state.counters["frame_ms_worst"] = worstMs;
  state.counters["frames"] = frames;
  state.counters["frames_over_4ms"] = slow;
  state.counters["places_kib"] = double(list->rows().capacity() * sizeof(quote::QuoteModelPtr)) / 1024.0;
  const auto region = StockRankingContent::regionFor(5000, 5016, kPage, kPlaces);
  state.counters["pages_per_region"] = region ? region->second - region->first + 1 : 0;
}
BENCHMARK(BM_RankingScroll)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_EtfReplaceRows(benchmark::State& state) {
  QWidget window;
  window.resize(900, 800);
  auto* list = new module::quotes::USEtfList({std::nullopt, 3}, &window);
  list->resize(900, 800);
  window.show();
  const quote::RankPage first{models(0, 1000), 2000};
  const quote::RankPage second{models(1000, 1000), 2000};
  QCoreApplication::processEvents();
  bool flip = false;
  double paintMs = 0;
  QElapsedTimer timer;
  for (auto _ : state) {
    list->apply((flip = !flip) ? first : second);
    timer.start();
    list->view()->viewport()->repaint();
    paintMs += timer.nsecsElapsed() / 1e6;
  }
  // Of the time, what painting the rows on screen took.
  state.counters["paint_ms"] = paintMs / double(state.iterations());
}
BENCHMARK(BM_EtfReplaceRows)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  // The lists' requests go nowhere here; they only need the service set up.
  quote::QuoteService::shared().initialize(quote::Env::dev);
  quote::HttpManager::shared().init(quote::Env::dev);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
