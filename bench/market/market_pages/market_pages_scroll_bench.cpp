// A scrolling frame of the market tab's two long route pages against the
// simulator: the A/H premium page grown to 200 rows (ten scripted pages)
// scrolled a row down or 30 px sideways, and the warrant statistics page
// with 60 ranking rows scrolled one row. Reported: the step from the new
// offset to the frame painted, p50 and p99 (target ≤ 2 ms), the paint alone
// in the main thread's CPU time, and the share of the view a frame paints.
#include "app/module/_main/pages/market/ah_page.h"
#include "app/module/_main/pages/market/ah_page_model.h"
#include "app/module/_main/pages/market/derivative_page.h"
#include "app/providers/permission/permission_manager.h"
#include "app/widgets/simple_table/simple_table.h"
#include "app/widgets/table/grid_view.h"
#include "async/blocking_wait.h"
#include "simulator/http_reply.h"
#include "support/live_quotes.h"
#include "support/paint_timer.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QPaintEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <benchmark/benchmark.h>
#include <vector>

namespace {

using namespace qorvi;

const QString kPremium = QStringLiteral("/v3/rank/market/premium");
const QString kWarrantRank = QStringLiteral("/v3/warrant/trade/rank");

sim::HttpReply premiumPage(int page) {
  Json list = Json::array();
  for (int i = 0; i < 20; ++i) {
    const int n = page * 20 + i;
    list.push_back({{"hkSymbol", QStringLiteral("%1.hk").arg(n + 1, 5, 10, QChar(u'0')).toStdString()},
                    {"hkName", "中国东方航空股份"}, {"hkPrice", 3.456 + n * 0.01}, {"hkChange", n % 3 - 1.0},
                    {"hkChangeRate", 2.5 - n * 0.02}, {"cnSymbol", QStringLiteral("60%1.sh").arg(n, 4, 10, QChar(u'0')).toStdString()},
                    {"cnPrice", 5.67 + n * 0.01}, {"cnChange", 0.12}, {"cnChangeRate", -1.25 + n * 0.01},
                    {"ahPremiumRate", 120.0 - n * 0.5}});
  }
  return sim::HttpReply::quote(Json{{"isLastPage", page == 9}, {"list", list}});
}

sim::HttpReply warrantPage(int page) {
  Json list = Json::array();
  for (int i = 0; i < 20; ++i) {
    const int n = page * 20 + i;
    list.push_back({{"symbol", QStringLiteral("%1.hk").arg(n + 1, 5, 10, QChar(u'0')).toStdString()},
                    {"name", "腾讯控股"}, {"ownerAmount", 1.2e9 - n * 1e6}, {"warrantAmount", 3.4e8 - n * 1e6},
                    {"longPositionRate", 55.5}, {"shortPositionRate", 44.5}});
  }
  return sim::HttpReply::quote(Json{{"hasNextPage", true}, {"list", list}});
}

// The share of the viewport each paint covers.
class PaintedArea final : public QObject {
public:
  explicit PaintedArea(QWidget* w) : _w(w) { w->installEventFilter(this); }
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) {
      const QRect r = static_cast<QPaintEvent*>(event)->region().boundingRect();
      shares.push_back(double(r.width()) * r.height() / std::max(1.0, double(_w->width()) * _w->height()));
    }
    return false;
  }
  std::vector<double> shares;

private:
  QWidget* _w;
};

// Steps `move` and runs the loop until `viewport` has painted; the step's time.
template <class Move>
double frame(QWidget* viewport, bench::PaintTimer& paints, Move move) {
  const std::size_t before = paints.paintMs.size();
  QElapsedTimer timer;
  timer.start();
  move();
  for (int i = 0; i < 100 && paints.paintMs.size() == before; ++i) {
    QCoreApplication::sendPostedEvents();
    if (paints.paintMs.size() == before) QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
  }
  return static_cast<double>(timer.nsecsElapsed()) / 1e6;
}

void report(benchmark::State& state, const std::vector<double>& frames, const bench::PaintTimer& paints) {
  state.counters["frame_p50_ms"] = bench::percentile(frames, 0.5);
  state.counters["frame_p99_ms"] = bench::percentile(frames, 0.99);
  state.counters["paint_cpu_p50_ms"] = bench::percentile(paints.paintCpuMs, 0.5);
  state.counters["paint_cpu_p99_ms"] = bench::percentile(paints.paintCpuMs, 0.99);
  if (bench::percentile(frames, 0.99) > 2) state.SetLabel("over the target");
}

sim::SimulatorThread* simulator(benchmark::State& state) {
  QString error;
  sim::SimulatorThread* s = bench::sharedLiveQuotes(&error);
  if (!s) state.SkipWithError(error.toStdString().c_str());
  return s;
}

// arg 0: a row down; arg 1: 30 px sideways.
void ahPageScrollFrame(benchmark::State& state) {
  sim::SimulatorThread* sim = simulator(state);
  if (!sim) return;
  providers::QuotePermissionArea area;
  area.mainland.hk = providers::QuotePermission::level1;
  area.nonMainland = area.mainland;
  providers::PermissionManager::shared().setPermissionV2(area);
  sim->run([&] { sim->simulator().enqueue(kPremium, premiumPage(0)); });
  auto* model = new module::main2::market::AHPageModel([]() -> QCoro::Task<void> { co_return; });
  module::main2::market::AHPage page(nullptr, model);
  page.resize(420, 860);
  page.show();
  if (!bench::waitFor([&] { return model->rows().size() == 20 && !model->loading(); }, 20000)) {
    state.SkipWithError("the first page did not arrive");
    return;
  }
  for (int p = 1; p < 10; ++p) {
    sim->run([&] { sim->simulator().enqueue(kPremium, premiumPage(p)); });
    if (!async::blockingWait(model->fetchData())) {
      state.SkipWithError("a further page failed");
      return;
    }
  }
  bench::waitFor([] { return false; }, 300);
  table::GridView* view = page.table()->view();
  PaintedArea painted(view->viewport());
  bench::PaintTimer paints(view->viewport());
  paints.recording = true;
  const bool sideways = state.range(0) == 1;
  std::vector<double> frames;
  int offset = 0;
  for (auto _ : state) {
    if (sideways) {
      offset = (offset + 30) % 360;
      frames.push_back(frame(view->viewport(), paints, [&] { page.table()->setHorizontalOffset(offset); }));
    } else {
      offset = (offset + 50) % (180 * 50);
      frames.push_back(frame(view->viewport(), paints, [&] { view->verticalScrollBar()->setValue(offset); }));
    }
  }
  state.counters["rows"] = static_cast<double>(model->rows().size());
  state.counters["painted_share_p50"] = bench::percentile(painted.shares, 0.5);
  report(state, frames, paints);
  providers::PermissionManager::shared().setPermissionV2(std::nullopt);
}
BENCHMARK(ahPageScrollFrame)->Arg(0)->Arg(1)->Iterations(400)->Unit(benchmark::kMillisecond);

void derivativePageScrollFrame(benchmark::State& state) {
  sim::SimulatorThread* sim = simulator(state);
  if (!sim) return;
  sim->run([&] {
    sim->simulator().enqueue(kWarrantRank, warrantPage(0));
    sim->simulator().enqueue(kWarrantRank, warrantPage(0));
  });
  module::main2::market::DerivativePage page;
  page.resize(420, 860);
  page.show();
  auto& model = page.model();
  if (!bench::waitFor([&] { return model.selectedRank().rows.size() == 20; }, 20000)) {
    state.SkipWithError("the first page did not arrive");
    return;
  }
  for (int p = 1; p < 3; ++p) {
    sim->run([&] { sim->simulator().enqueue(kWarrantRank, warrantPage(p)); });
    (void)async::blockingWait(model.onLoadMore());
  }
  if (model.selectedRank().rows.size() != 60) {
    state.SkipWithError("the ranking did not reach 60 rows");
    return;
  }
  bench::waitFor([] { return false; }, 300);
  QScrollBar* bar = page.scrollArea()->verticalScrollBar();
  PaintedArea area(page.rankList());
  // The rows are the list's own paint (the page's ground is not redrawn).
  bench::PaintTimer paints(page.rankList());
  paints.recording = true;
  std::vector<double> frames;
  const int top = page.rankList()->mapTo(page.scrollArea()->widget(), QPoint()).y();
  int step = 0;
  for (auto _ : state) {
    step = (step + 1) % 40;
    frames.push_back(frame(page.rankList(), paints, [&] {
      bar->setValue(std::min(bar->maximum(), top + step * module::main2::market::WarrantRankList::kRowHeight));
    }));
  }
  state.counters["rows"] = static_cast<double>(model.selectedRank().rows.size());
  // Of the list's own height: the rows in view are about 860 / list height.
  state.counters["list_painted_share_p50"] = bench::percentile(area.shares, 0.5);
  report(state, frames, paints);
}
BENCHMARK(derivativePageScrollFrame)->Iterations(400)->Unit(benchmark::kMillisecond);

}  // namespace
