// The landscape watchlist on group 1 holding 500 securities (13 columns: the
// name corner, the mini chart and the eleven quote fields), in a 1440 × 860
// window, network excluded (the quotes and mini series come from the cache):
// opening the page to its first painted frame, and one scroll frame (the
// offset moved by a row and what that left painted) after the entry
// animation ended.
//
// Targets: first frame at most 100 ms, a scroll frame at most 4 ms.
#include "app/module/watchlist/pages/landscape/watch_stocks_landscape.h"
#include "app/widgets/simple_table/simple_table.h"
#include "app/widgets/table/grid_model.h"
#include "app/widgets/table/grid_view.h"
#include "support/bench_loop.h"
#include "support/paint_timer.h"
#include "watchlist/cached_group.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

using namespace qorvi;
using namespace qorvi::module::watchlist;

constexpr int kRows = 500;
const QSize kWindow(1440, 860);

// Tells when the widget finished its first paint.
class FirstPaint final : public QObject {
public:
  explicit FirstPaint(QWidget* w) : _w(w) { w->installEventFilter(this); }
  bool eventFilter(QObject* o, QEvent* e) override {
    if (o != _w || e->type() != QEvent::Paint || _inside) return false;
    _inside = true;
    QCoreApplication::sendEvent(_w, e);
    _inside = false;
    painted = true;
    return true;
  }
  bool painted = false;

private:
  QWidget* _w;
  bool _inside = false;
};

void BM_LandscapeOpenToFirstFrame(benchmark::State& state) {
  const QStringList ids = bench::cachedGroupSymbols(kRows);
  bench::loadCachedGroupOne(ids);
  std::vector<double> ms;
  for (auto _ : state) {
    QWidget window;
    window.resize(kWindow);
    window.show();
    QCoreApplication::processEvents();
    QElapsedTimer t;
    t.start();
    auto* page = new WatchStocksLandscapeContainer(kAllGroupId, &window);
    page->setGeometry(window.rect());
    FirstPaint first(page->page()->table()->view()->viewport());
    page->show();
    bench::waitFor([&] { return first.painted; }, 5000);
    ms.push_back(static_cast<double>(t.nsecsElapsed()) / 1e6);
    state.PauseTiming();
    delete page;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    state.ResumeTiming();
  }
  state.counters["first_frame_p50_ms"] = bench::percentile(ms, 0.5);
  state.counters["first_frame_max_ms"] = ms.empty() ? 0 : *std::max_element(ms.begin(), ms.end());
  state.SetLabel("target: first frame <= 100 ms");
}
BENCHMARK(BM_LandscapeOpenToFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(20)->UseRealTime();

// Down by a row: the view moves its pixels and paints the row it uncovers.
// (At 1440 wide every column fits: the table does not scroll sideways.)
void BM_LandscapeScrollFrame(benchmark::State& state) {
  const QStringList ids = bench::cachedGroupSymbols(kRows);
  bench::loadCachedGroupOne(ids);
  QWidget window;
  window.resize(kWindow);
  auto* page = new WatchStocksLandscapeContainer(kAllGroupId, &window);
  page->setGeometry(window.rect());
  window.show();
  WatchStocksLandscape* landscape = page->page();
  bench::waitFor([&] { return landscape->animationValue() >= 1.0; }, 5000);
  table::GridView* view = landscape->table()->view();
  // The table's model holds its top inset as a row of its own.
  if (view->model() == nullptr || view->model()->rowCount() < kRows) {
    state.SkipWithError("the table did not fill");
    return;
  }
  bench::waitFor([] { return false; }, 200);
  const int step = WatchStocksLandscape::kRowHeight;
  const int span = view->maxVerticalOffset();
  bench::PaintTimer paints(view->viewport());
  paints.recording = true;
  std::vector<double> ms;
  int at = 0;
  int direction = 1;
  for (auto _ : state) {
    // Back and forth across the table, a step at a time.
    if (at + direction * step > span || at + direction * step < 0) direction = -direction;
    at += direction * step;
    QElapsedTimer t;
    t.start();
    view->setVerticalOffset(at);
    // The frame: the window paints what the step left to paint.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
    ms.push_back(static_cast<double>(t.nsecsElapsed()) / 1e6);
  }
  state.counters["scroll_frame_p50_ms"] = bench::percentile(ms, 0.5);
  state.counters["scroll_frame_p99_ms"] = bench::percentile(ms, 0.99);
  // One paint a frame: the figures are of frames that painted.
  state.counters["paints"] = static_cast<double>(paints.paintMs.size());
  state.counters["columns_fit"] = view->maxHorizontalOffset() == 0 ? 1 : 0;
  state.SetLabel("target: a scroll frame <= 4 ms");
}
BENCHMARK(BM_LandscapeScrollFrame)->Unit(benchmark::kMillisecond)->Iterations(600);

}  // namespace
