// The fund-flow block of the order-book tab in a shown offscreen window, its
// day loaded from the simulator (on a thread of its own): a full Hong Kong day
// of 331 minutes in five lines. Reports the paint of the whole chart (its
// cached layers rebuilt) and of a cross-hair frame over them; pushes of the
// minute in progress at 200 a second (new charts a second, which the frame
// clock holds to one a frame; the cost of one push and of one push's frame);
// and a press-and-drag at 120 pointer events a second with the dashboard
// shown (paints a second of the chart and of the dashboard).
#include "app/core/utils/request/broker_request.h"
#include "app/module/utils/handicap/fund/fund_flow_dashboard.h"
#include "app/module/utils/handicap/fund/fund_flows.h"
#include "app/module/utils/handicap/fund/realtime_fund_flows_chart.h"
#include "app/quote/service/quote_service.h"
#include "error_guard/error_guard.h"
#include "simulator/http_reply.h"
#include "support/bench_loop.h"
#include "support/live_quotes.h"
#include "support/paint_timer.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QMouseEvent>
#include <QTimer>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

using namespace qorvi;
using module::handicap::FundFlows;
using module::handicap::RealtimeFundFlowsChart;

using bench::PaintTimer;
using bench::percentile;

QString stamp(int minute) {
  return QDateTime(QDate(2099, 3, 9), QTime(9, 30)).addSecs(60 * minute).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

quote::CapitalFlowModel point(int minute, double seed) {
  quote::CapitalFlowModel m;
  m.symbol = QStringLiteral("00700.hk");
  m.date = stamp(minute);
  m.capitalLargeFunds = std::sin(minute * 0.05 + seed) * 4e8;
  m.capitalBigFunds = std::cos(minute * 0.03 + seed) * 2e8;
  m.capitalMidFunds = std::sin(minute * 0.02) * 1e8;
  m.capitalSmallFunds = -std::cos(minute * 0.04) * 1e8;
  m.totalFunds = *m.capitalLargeFunds + *m.capitalBigFunds + *m.capitalMidFunds + *m.capitalSmallFunds;
  return m;
}

Json dayJson() {
  Json list = Json::array();
  for (int i = 0; i <= 330; ++i) list.push_back(point(i, 0).toJson());
  return list;
}

struct Fixture {
  sim::SimulatorThread simulator;
  QWidget window;
  FundFlows* flows = nullptr;
  RealtimeFundFlowsChart* chart = nullptr;
  std::optional<QCoro::Task<void>> starting;

  bool start(benchmark::State& state) {
    // This process is the main window: its requests go out, not to a hub.
    ErrorGuard::instance().setWindowFlag(QStringLiteral("main"));
    if (const QString error = bench::useSimulatorThread(simulator); !error.isEmpty()) {
      state.SkipWithError(error.toStdString().c_str());
      return false;
    }
    // The trade calendar is a broker request; the simulator checks no header step.
    core::BrokerRequestHooks hooks;
    hooks.headerInterceptor = [](bool) { return app_core::request::InterceptorPtr(); };
    core::BrokerRequestHooks::install(hooks);
    // The quote requests' settings; pushes are fed straight to the chart.
    starting.emplace(quote::QuoteService::initialize(quote::Env::dev));
    const Json day = dayJson();
    // Every load answers the same full day, later than anything the simulator's clock makes.
    simulator.run([&] {
      simulator.simulator().route(sim::Service::quoteHk, QStringLiteral("/v3/capital/flow"),
                                  [day](const sim::RecordedRequest&) { return sim::HttpReply::quote(day); });
    });
    window.resize(420, 240);
    flows = new FundFlows(QStringLiteral("00700.hk"), core::MarketType::hk, {}, &window);
    flows->setGeometry(window.rect());
    window.show();
    chart = flows->chart();
    const auto loaded = [&] {
      return chart->points().size() == 331 && chart->points().back().date == stamp(330) &&
             chart->tradeDayType().has_value();
    };
    if (!bench::waitFor(loaded, 20000)) {
      const std::string why = "the day did not load: " + std::to_string(chart->points().size()) + " minutes, status " +
                              std::string(utils::enumName(chart->loadStatus())) +
                              (chart->tradeDayType() ? ", day type known" : ", no day type");
      state.SkipWithError(why.c_str());
      return false;
    }
    QCoreApplication::processEvents();
    return true;
  }
};

void BM_FundFlowPaint(benchmark::State& state) {
  Fixture f;
  if (!f.start(state)) return;
  charts::LineChart* line = f.chart->chart();
  std::vector<double> full, pointer;
  for (auto _ : state) {
    for (int i = 0; i < 210; ++i) {
      // A rebuilt chart: grid, axes and five lines painted again.
      line->setParams(f.chart->chartParams());
      QElapsedTimer t;
      t.start();
      line->repaint();
      if (i >= 10) full.push_back(static_cast<double>(t.nsecsElapsed()) / 1e6);
    }
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(200, 80), line->mapToGlobal(QPointF(200, 80)), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(line, &press);
    QCoreApplication::processEvents();
    for (int i = 0; i < 210; ++i) {
      QMouseEvent move(QEvent::MouseMove, QPointF(100 + i, 80), line->mapToGlobal(QPointF(100 + i, 80)), Qt::NoButton,
                       Qt::LeftButton, Qt::NoModifier);
      QCoreApplication::sendEvent(line, &move);
      QElapsedTimer t;
      t.start();
      line->repaint();
      if (i >= 10) pointer.push_back(static_cast<double>(t.nsecsElapsed()) / 1e6);
    }
  }
  state.counters["full_paint_p50_ms"] = percentile(full, 0.5);
  state.counters["full_paint_p99_ms"] = percentile(full, 0.99);
  state.counters["pointer_frame_p99_ms"] = percentile(pointer, 0.99);
  state.counters["points_drawn"] = static_cast<double>(f.chart->drawnPoints().size());
}
BENCHMARK(BM_FundFlowPaint)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_FundFlowPushes(benchmark::State& state) {
  Fixture f;
  if (!f.start(state)) return;
  const int seconds = bench::envInt("QORVI_BENCH_SECONDS", 10);
  const int rebuilds0 = f.chart->rebuildCount();
  std::vector<double> perPush;
  int pushes = 0;
  for (auto _ : state) {
    QTimer feed;
    QObject::connect(&feed, &QTimer::timeout, [&] {
      // The minute in progress, a little further on each time.
      quote::CapitalFlowModel m = point(330, 0.001 * ++pushes);
      QElapsedTimer t;
      t.start();
      f.chart->applyPush(m);
      perPush.push_back(static_cast<double>(t.nsecsElapsed()) / 1e6);
    });
    QElapsedTimer wall;
    wall.start();
    feed.start(5);
    bench::waitFor([&] { return wall.elapsed() >= seconds * 1000; }, seconds * 1000 + 1000);
    feed.stop();
    state.counters["pushes_per_s"] = pushes * 1000.0 / static_cast<double>(wall.elapsed());
    // Each rebuild gives the chart new lines and one repaint.
    state.counters["chart_rebuilds_per_s"] =
        (f.chart->rebuildCount() - rebuilds0) * 1000.0 / static_cast<double>(wall.elapsed());
  }
  state.counters["push_apply_p99_ms"] = percentile(perPush, 0.99);
  // What a push costs in all: the chart's rebuild on the next frame and the
  // paint it asks for, as the window's loop runs them (the chart painting
  // the strip it marked, and the panel under it there). The loop turns that
  // rebuilt or painted are timed; turns spent waiting for the frame are not.
  std::vector<double> rebuild;
  std::vector<double> paintOnly;
  PaintTimer chartPaints(f.chart->chart());
  chartPaints.recording = true;
  const int partial0 = f.chart->chart()->partialLayerPaints();
  const int full0 = f.chart->chart()->fullLayerPaints();
  for (int i = 0; i < 200; ++i) {
    f.chart->applyPush(point(330, 1 + 0.001 * i));
    const int before = f.chart->rebuildCount();
    const std::size_t painted = chartPaints.paintMs.size();
    double ms = 0;
    QElapsedTimer waited;
    waited.start();
    while ((f.chart->rebuildCount() == before || chartPaints.paintMs.size() == painted) && waited.elapsed() < 1000) {
      const int rebuilds = f.chart->rebuildCount();
      const std::size_t paints = chartPaints.paintMs.size();
      QElapsedTimer t;
      t.start();
      QCoreApplication::processEvents();
      if (f.chart->rebuildCount() != rebuilds || chartPaints.paintMs.size() != paints) {
        ms += static_cast<double>(t.nsecsElapsed()) / 1e6;
      }
    }
    rebuild.push_back(ms);
    if (chartPaints.paintMs.size() > painted) paintOnly.push_back(chartPaints.paintMs.back());
  }
  state.counters["push_paint_p50_ms"] = percentile(paintOnly, 0.5);
  // Whether a slow frame is the chart's paint or the loop turn around it.
  state.counters["push_paint_p99_ms"] = percentile(paintOnly, 0.99);
  // The rebuild on its own: new lines for a changed newest minute, handed
  // over as a tail change (no loop turn, no paint).
  std::vector<double> rebuildOnly;
  for (int i = 0; i < 200; ++i) {
    QElapsedTimer t;
    t.start();
    f.chart->chart()->setParams(f.chart->chartParams(), f.chart->points().size() - 1);
    rebuildOnly.push_back(static_cast<double>(t.nsecsElapsed()) / 1e6);
  }
  state.counters["push_rebuild_p50_ms"] = percentile(rebuildOnly, 0.5);
  state.counters["push_rebuild_p99_ms"] = percentile(rebuildOnly, 0.99);
  QCoreApplication::processEvents();
  // Frames that painted the chart again right of the minute before only,
  // and those that painted it whole (a new extreme moves the axis).
  state.counters["push_frames_partial"] = f.chart->chart()->partialLayerPaints() - partial0;
  state.counters["push_frames_whole"] = f.chart->chart()->fullLayerPaints() - full0;
  state.counters["push_frame_p50_ms"] = percentile(rebuild, 0.5);
  state.counters["push_frame_p99_ms"] = percentile(rebuild, 0.99);
}
BENCHMARK(BM_FundFlowPushes)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_FundFlowDrag(benchmark::State& state) {
  Fixture f;
  if (!f.start(state)) return;
  const int seconds = bench::envInt("QORVI_BENCH_SECONDS", 5);
  charts::LineChart* line = f.chart->chart();
  PaintTimer chartPaints(line);
  PaintTimer boardPaints(f.chart->dashboard());
  chartPaints.recording = boardPaints.recording = true;
  int moves = 0;
  for (auto _ : state) {
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(200, 80), line->mapToGlobal(QPointF(200, 80)), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(line, &press);
    QTimer pointer;
    QObject::connect(&pointer, &QTimer::timeout, [&] {
      // Back and forth across the chart, through both edges.
      const int span = line->width() - 2;
      const int step = ++moves % (2 * span);
      const double x = 1 + (step < span ? step : 2 * span - step);
      QMouseEvent move(QEvent::MouseMove, QPointF(x, 80), line->mapToGlobal(QPointF(x, 80)), Qt::NoButton,
                       Qt::LeftButton, Qt::NoModifier);
      QCoreApplication::sendEvent(line, &move);
    });
    QElapsedTimer wall;
    wall.start();
    pointer.start(8);
    bench::waitFor([&] { return wall.elapsed() >= seconds * 1000; }, seconds * 1000 + 1000);
    pointer.stop();
    const double ms = static_cast<double>(wall.elapsed());
    state.counters["pointer_events_per_s"] = moves * 1000.0 / ms;
    state.counters["chart_paints_per_s"] = static_cast<double>(chartPaints.paintMs.size()) * 1000.0 / ms;
    state.counters["dashboard_paints_per_s"] = static_cast<double>(boardPaints.paintMs.size()) * 1000.0 / ms;
    state.counters["dashboard_shown"] = f.chart->dashboard()->isVisible() ? 1 : 0;
  }
}
BENCHMARK(BM_FundFlowDrag)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
