// A 10,000-row table under push load: 5,000 row updates a second at random
// rows for 5 s on the real frame clock. Reports paint events a second and the
// process CPU share; and the cost of one update of a row out of view.
//
// Then the hard case: updates only on the 40 rows in view, each moving three
// figures of its row (with or without their change flashes), at 200 and
// 5,000 a second for 3 s. Reports repaints a second, paint time p50/p99, the
// CPU share and how long an update waits until it is painted (a frame is
// 16.7 ms), beside the cost of painting the whole view in the same run. And a
// one-row scroll step in a shown window: the step's paint.
#include "support/table_bench_model.h"

#include "frame/frame_clock.h"

#include <QElapsedTimer>
#include <QPaintEvent>
#include <unordered_map>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QEventLoop>
#include <QRandomGenerator>
#include <QTimer>
#include <benchmark/benchmark.h>
#include <ctime>

namespace {

using namespace qorvi;

class PaintCounter final : public QObject {
public:
  int paints = 0;

protected:
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::Paint) ++paints;
    return false;
  }
};

void BM_TablePushLoad(benchmark::State& state) {
  bench::QuoteRows rows(10000);
  table::GridView view;
  view.setSpec(bench::quoteSpec());
  view.setModel(&rows);
  view.resize(1000, 29 + 40 * 28);
  view.show();
  PaintCounter counter;
  view.viewport()->installEventFilter(&counter);
  for (auto _ : state) {
    counter.paints = 0;
    QRandomGenerator random(7);
    QTimer feed;
    // 5 updates a millisecond.
    QObject::connect(&feed, &QTimer::timeout, [&] {
      for (int i = 0; i < 5; ++i) view.updateRow(static_cast<int>(random.bounded(10000)));
    });
    feed.start(1);
    const std::clock_t cpu0 = std::clock();
    QElapsedTimer wall;
    wall.start();
    QEventLoop loop;
    QTimer::singleShot(5000, &loop, &QEventLoop::quit);
    loop.exec();
    feed.stop();
    const double cpu = static_cast<double>(std::clock() - cpu0) / CLOCKS_PER_SEC;
    const double secs = wall.elapsed() / 1000.0;
    state.counters["paints_per_s"] = counter.paints / secs;
    state.counters["cpu_share"] = cpu / secs;
    state.counters["flushes_per_s"] = static_cast<double>(view.flushCount()) / secs;
  }
}
BENCHMARK(BM_TablePushLoad)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

void BM_TableUpdateOutOfView(benchmark::State& state) {
  bench::QuoteRows rows(10000);
  table::GridView view;
  view.setSpec(bench::quoteSpec());
  view.setModel(&rows);
  view.resize(1000, 29 + 40 * 28);
  int row = 100;
  for (auto _ : state) {
    view.updateRow(row);
    row = row == 9000 ? 100 : row + 1;
  }
}
BENCHMARK(BM_TableUpdateOutOfView);

// Quote rows whose last price, change and change rate move with each update.
class MovingRows final : public table::GridModel {
public:
  explicit MovingRows(int rows) : _names(rows), _ticks(static_cast<std::size_t>(rows), 0) {
    for (int r = 0; r < rows; ++r) {
      _names[static_cast<std::size_t>(r)] = QStringLiteral("腾讯控股%1").arg(r);
    }
  }
  [[nodiscard]] int rowCount() const override { return static_cast<int>(_names.size()); }
  void cell(int row, int column, table::GridCell& out) const override {
    const auto r = static_cast<std::size_t>(row);
    if (column == 0) {
      out = table::GridCell::ofText(_names[r], Qt::black, 14);
      return;
    }
    if (column == 1) {
      out = table::GridCell::ofText(QStringLiteral("%1.HK").arg(row, 5, 10, QLatin1Char('0')), Qt::darkGray, 12);
      return;
    }
    const double v = value(row, column);
    out = table::GridCell::ofNumber(QLocale::c().toString(v, 'f', 2), v > 500 ? Qt::red : Qt::darkGreen, 14);
  }
  [[nodiscard]] QString rowIdentity(int row) const override { return _names[static_cast<std::size_t>(row)]; }
  [[nodiscard]] double value(int row, int column) const {
    const double base = (row * 31 + column * 17) % 100000 / 100.0;
    return column <= 4 ? base + 0.01 * _ticks[static_cast<std::size_t>(row)] * (column - 1) : base;
  }
  void move(int row) { ++_ticks[static_cast<std::size_t>(row)]; }

private:
  std::vector<QString> _names;
  std::vector<int> _ticks;
};

// Times each paint and when each update first reaches the screen.
class TimedGridView final : public table::GridView {
public:
  std::vector<double> paintMs;
  std::vector<double> shownMs;
  std::unordered_map<int, qint64> pendingSince;  // row -> first unpainted update (ns)
  QElapsedTimer clock;

  TimedGridView() { clock.start(); }
  void noteUpdate(int row) { pendingSince.try_emplace(row, clock.nsecsElapsed()); }

protected:
  void paintEvent(QPaintEvent* event) override {
    const qint64 start = clock.nsecsElapsed();
    table::GridView::paintEvent(event);
    const qint64 end = clock.nsecsElapsed();
    paintMs.push_back(static_cast<double>(end - start) / 1e6);
    for (auto it = pendingSince.begin(); it != pendingSince.end();) {
      if (event->region().intersects(cellRect(it->first, 2).toAlignedRect())) {
        shownMs.push_back(static_cast<double>(end - it->second) / 1e6);
        it = pendingSince.erase(it);
      } else {
        ++it;
      }
    }
  }
};

void BM_TableUpdatesInView(benchmark::State& state) {
  const double rate = static_cast<double>(state.range(0));
  const bool flashes = state.range(1) != 0;
  MovingRows rows(10000);
  TimedGridView view;
  view.setSpec(bench::quoteSpec());
  view.setModel(&rows);
  view.resize(1000, 29 + 40 * 28);
  view.show();
  view.setVerticalOffset(2000 * 28);
  QEventLoop settle;
  QTimer::singleShot(200, &settle, &QEventLoop::quit);
  settle.exec();
  const auto [first, last] = view.visibleRange();
  table::FlashLook look;
  look.rise = Qt::red;
  look.fall = Qt::darkGreen;
  PaintCounter counter;
  view.viewport()->installEventFilter(&counter);
  for (auto _ : state) {
    counter.paints = 0;
    view.paintMs.clear();
    view.shownMs.clear();
    const auto flushes0 = view.flushCount();
    QRandomGenerator random(11);
    QElapsedTimer wall;
    wall.start();
    double sent = 0;
    QTimer feed;
    feed.setTimerType(Qt::PreciseTimer);
    QObject::connect(&feed, &QTimer::timeout, [&] {
      const double due = rate * static_cast<double>(wall.nsecsElapsed()) / 1e9;
      for (; sent < due; sent += 1) {
        const int row = first + static_cast<int>(random.bounded(last - first + 1));
        rows.move(row);
        if (flashes) {
          for (int c = 2; c <= 4; ++c) view.noteValue(row, c, rows.value(row, c), look);
        }
        view.noteUpdate(row);
        view.updateRow(row);
      }
    });
    feed.start(1);
    const std::clock_t cpu0 = std::clock();
    QEventLoop loop;
    QTimer::singleShot(3000, &loop, &QEventLoop::quit);
    loop.exec();
    feed.stop();
    const double cpu = static_cast<double>(std::clock() - cpu0) / CLOCKS_PER_SEC;
    const double secs = static_cast<double>(wall.nsecsElapsed()) / 1e9;
    state.counters["updates_per_s"] = sent / secs;
    state.counters["paints_per_s"] = counter.paints / secs;
    state.counters["flushes_per_s"] = static_cast<double>(view.flushCount() - flushes0) / secs;
    state.counters["cpu_share"] = cpu / secs;
    state.counters["paint_p50_ms"] = bench::percentile(view.paintMs, 0.5);
    state.counters["paint_p99_ms"] = bench::percentile(view.paintMs, 0.99);
    state.counters["shown_p50_ms"] = bench::percentile(view.shownMs, 0.5);
    state.counters["shown_p99_ms"] = bench::percentile(view.shownMs, 0.99);
    view.pendingSince.clear();
    // Baseline in the same run: what painting the whole view costs.
    view.paintMs.clear();
    for (int i = 0; i < 30; ++i) view.viewport()->repaint();
    state.counters["whole_view_p50_ms"] = bench::percentile(view.paintMs, 0.5);
    // And a bare QPainter fill-and-text of the same cells: the engine's
    // paint against it.
    const std::vector<double> bare = bench::barePaintMs(view);
    state.counters["bare_p50_ms"] = bench::percentile(bare, 0.5);
    state.counters["bare_p99_ms"] = bench::percentile(bare, 0.99);
    state.counters["p99_over_bare"] =
        state.counters["paint_p99_ms"] / std::max(1e-6, static_cast<double>(state.counters["bare_p99_ms"]));
  }
}
// (updates a second, flashes)
BENCHMARK(BM_TableUpdatesInView)
    ->Args({200, 1})
    ->Args({5000, 0})
    ->Args({5000, 1})
    ->Iterations(1)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();

// One row down per step in a shown window: the body's pixels move and only
// the uncovered row is painted (a render into an image would repaint all).
// Argument 1: a sideways step of 37 pixels instead (the scrolled columns'
// pixels move; the pinned ones stay).
void BM_TableScrollStepShown(benchmark::State& state) {
  const bool sideways = state.range(0) != 0;
  MovingRows rows(5000);
  TimedGridView view;
  view.setSpec(bench::quoteSpec());
  view.setModel(&rows);
  view.resize(1000, 29 + 40 * 28);
  view.show();
  view.setHorizontalOffset(100);
  QEventLoop settle;
  QTimer::singleShot(200, &settle, &QEventLoop::quit);
  settle.exec();
  std::vector<double> steps;
  int offset = 0;
  QElapsedTimer timer;
  for (auto _ : state) {
    view.paintMs.clear();
    timer.start();
    if (sideways) {
      offset = (offset + 37) % std::max(1, view.maxHorizontalOffset());
      view.setHorizontalOffset(offset);
    } else {
      offset = (offset + 28) % (4500 * 28);
      view.setVerticalOffset(offset);
    }
    const double scrollMs = static_cast<double>(timer.nsecsElapsed()) / 1e6;
    for (int i = 0; i < 50 && view.paintMs.empty(); ++i) {
      QCoreApplication::sendPostedEvents();
      if (view.paintMs.empty()) QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
    }
    double paint = 0;
    for (double ms : view.paintMs) paint += ms;
    steps.push_back(scrollMs + paint);
  }
  state.counters["step_p50_ms"] = bench::percentile(steps, 0.5);
  state.counters["step_p99_ms"] = bench::percentile(steps, 0.99);
  const std::vector<double> bare = bench::barePaintMs(view);
  state.counters["bare_p99_ms"] = bench::percentile(bare, 0.99);
  state.counters["step_p99_over_bare"] =
      bench::percentile(steps, 0.99) / std::max(1e-6, bench::percentile(bare, 0.99));
}
BENCHMARK(BM_TableScrollStepShown)->Arg(0)->Arg(1)->Iterations(600)->Unit(benchmark::kMillisecond);

}  // namespace
