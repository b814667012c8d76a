// Cost of the sparklines and the tree map. Budgets: 200 sparklines of 66
// points at 50 × 30 through the cell painter within 2 ms a frame (the
// uncached case is for reference: a frame after every row changed); a push
// updating one series within 5 µs, rebuilding only its own paths
// ("rebuilt/push" must stay 1), whether it moves the day's extremes (every
// push a new high) or stays inside them (only the tail moves); 300 tree-map
// leaves laid out within 1 ms; tree-map animation frames lay nothing out
// ("layouts/frame" must stay 0).
#include "app/module/utils/charts/mini_chart/mini_chart_cell_painter.h"
#include "app/module/utils/charts/mini_chart/mini_series.h"
#include "app/module/utils/charts/tree_map/tree_map.h"
#include "app_theme/custom_color.h"
#include "app_theme/mini_chart_style.h"
#include "clock/fake_clock.h"
#include "frame/frame_clock.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QWidget>
#include <cmath>

namespace {

using namespace qorvi;
using namespace qorvi::charts;
using namespace std::chrono_literals;

const QDateTime kOpen(QDate(2024, 3, 5), QTime(9, 30));

quote::MiniTimeSharingModel dayOf(int row, int points) {
  quote::MiniTimeSharingModel m;
  m.symbol = QStringLiteral("%1.hk").arg(row, 5, 10, QChar(u'0'));
  m.preClose = 100;
  std::vector<quote::Trend> trends;
  for (int i = 0; i < points; ++i) {
    trends.push_back({std::nullopt, 100 + 3 * std::sin((row + i) * 0.2),
                      kOpen.addSecs(300 * (i + 1)).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))});
  }
  m.trends = std::move(trends);
  return m;
}

void BM_SparklineCells200(benchmark::State& state) {
  std::vector<MiniSeries> rows;
  for (int r = 0; r < 200; ++r) {
    rows.emplace_back(dayOf(r, 66));
    rows.back().setPointCount(66);
  }
  const MiniChartCellPainter painter(theme::miniChartStyles(*theme::lightColor()).sparkline);
  QImage image(QSize(50 * 4, 30 * 50), QImage::Format_ARGB32_Premultiplied);
  for (auto _ : state) {
    image.fill(Qt::white);
    QPainter p(&image);
    for (int r = 0; r < 200; ++r) painter.paint(p, QRectF(50 * (r % 4), 30 * (r / 4), 50, 30), rows[std::size_t(r)], Qt::red);
  }
  int rebuilt = 0;
  for (const MiniSeries& s : rows) rebuilt += s.rebuildCount();
  state.counters["rebuilt/row"] = double(rebuilt) / 200;
}
BENCHMARK(BM_SparklineCells200)->Unit(benchmark::kMicrosecond);

// The first frame, or every row changed since the last: each sparkline drawn
// from its paths.
void BM_SparklineCells200Uncached(benchmark::State& state) {
  std::vector<MiniSeries> rows;
  for (int r = 0; r < 200; ++r) {
    rows.emplace_back(dayOf(r, 66));
    rows.back().setPointCount(66);
  }
  const MiniChartCellPainter painter(theme::miniChartStyles(*theme::lightColor()).sparkline);
  QImage image(QSize(50 * 4, 30 * 50), QImage::Format_ARGB32_Premultiplied);
  for (auto _ : state) {
    image.fill(Qt::white);
    QPainter p(&image);
    for (int r = 0; r < 200; ++r) painter.paintDirect(p, QRectF(50 * (r % 4), 30 * (r / 4), 50, 30), rows[std::size_t(r)], Qt::red);
  }
}
BENCHMARK(BM_SparklineCells200Uncached)->Unit(benchmark::kMicrosecond);

void BM_SparklinePush(benchmark::State& state) {
  std::vector<MiniSeries> rows;
  for (int r = 0; r < 200; ++r) {
    rows.emplace_back(dayOf(r, 66));
    rows.back().setPointCount(66);
    (void)rows.back().stateFor(QSizeF(50, 30));
  }
  quote::KlineModel push;
  push.symbol = rows[7].symbol();
  push.date = kOpen.addSecs(300 * 66).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
  int others = 0;
  double close = 100;
  for (auto _ : state) {
    close += 0.001;
    push.close = close;
    rows[7].update(push);
    benchmark::DoNotOptimize(rows[7].stateFor(QSizeF(50, 30)).shown());
  }
  for (std::size_t r = 0; r < rows.size(); ++r) {
    if (r != 7) others += rows[r].rebuildCount() - 1;
  }
  state.counters["rebuilt/push"] = double(rows[7].rebuildCount() - 1) / double(state.iterations());
  state.counters["others rebuilt"] = others;
}
BENCHMARK(BM_SparklinePush);

// The usual push: the newest point moves inside the day's range, so the
// extremes hold and only the tail of the paths moves.
void BM_SparklinePushInsideTheRange(benchmark::State& state) {
  MiniSeries row(dayOf(7, 66));
  row.setPointCount(66);
  (void)row.stateFor(QSizeF(50, 30));
  quote::KlineModel push;
  push.symbol = row.symbol();
  push.date = kOpen.addSecs(300 * 66).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
  const double middle = (row.stateFor(QSizeF(50, 30)).max() + row.stateFor(QSizeF(50, 30)).min()) / 2;
  int i = 0;
  for (auto _ : state) {
    push.close = middle + 0.001 * (++i % 100);
    row.update(push);
    benchmark::DoNotOptimize(row.stateFor(QSizeF(50, 30)).shown());
  }
  state.counters["rebuilt/push"] = double(row.rebuildCount() - 1) / double(state.iterations());
}
BENCHMARK(BM_SparklinePushInsideTheRange);

TreeNodePtr market(int leaves) {
  TreeNodeList up;
  TreeNodeList down;
  for (int i = 0; i < leaves; ++i) {
    auto leaf = std::make_shared<LeafNode>(QString::number(i), 1 + (i * 37) % 101, TileBuilder{});
    (i % 2 ? down : up).push_back(std::move(leaf));
  }
  return std::make_shared<HNode>(TreeNodeList{std::make_shared<FlatNode>(std::move(up), 1),
                                              std::make_shared<FlatNode>(std::move(down), 1)});
}

void BM_TreeMapLayout300(benchmark::State& state) {
  const TreeNodePtr root = market(300);
  for (auto _ : state) benchmark::DoNotOptimize(TreeMap::layoutTree(*root, QSizeF(1200, 600), TreeMapConfig{}).size());
}
BENCHMARK(BM_TreeMapLayout300)->Unit(benchmark::kMicrosecond);

void BM_TreeMapAnimationFrame(benchmark::State& state) {
  clock::FakeClock fake;
  frame::FrameClock frames(fake, 16ms);
  const auto tiles = [](int leaves, int salt) {
    TreeNodeList up;
    for (int i = 0; i < leaves; ++i) {
      up.push_back(std::make_shared<LeafNode>(QString::number(i), 1 + (i * salt) % 101,
                                              [](QWidget* previous) { return previous ? previous : new QWidget; }));
    }
    // A row keeps its order whatever the weights, so every new tree moves all
    // 300 (a flat set would reorder them, and reordered tiles jump instead).
    return std::make_shared<HNode>(std::move(up));
  };
  TreeMap map({.root = tiles(300, 37), .config = {}, .frameClock = &frames});
  map.resize(1200, 600);
  int salt = 37;
  std::int64_t frames_ = 0;
  std::int64_t extra = 0;
  int layouts = 0;
  for (auto _ : state) {
    state.PauseTiming();
    if (!map.isMoving()) map.setRoot(tiles(300, salt += 2));
    layouts = map.layoutCount();
    state.ResumeTiming();
    fake.advance(16ms);
    ++frames_;
    extra += map.layoutCount() - layouts;
  }
  state.counters["layouts/frame"] = double(extra) / double(std::max<std::int64_t>(frames_, 1));
}
BENCHMARK(BM_TreeMapAnimationFrame)->Unit(benchmark::kMicrosecond);

// A new tree of 300 reused tiles: the layout, the check that no two tiles
// pass over one another on their way, and the start of the move.
void BM_TreeMapNewTree300(benchmark::State& state) {
  clock::FakeClock fake;
  frame::FrameClock frames(fake, 16ms);
  const auto tiles = [](int salt) {
    TreeNodeList up;
    for (int i = 0; i < 300; ++i) {
      up.push_back(std::make_shared<LeafNode>(QString::number(i), 100 + (i * salt) % 7,
                                              [](QWidget* previous) { return previous ? previous : new QWidget; }));
    }
    return std::make_shared<FlatNode>(std::move(up));
  };
  TreeMap map({.root = tiles(1), .config = {}, .frameClock = &frames});
  map.resize(1200, 600);
  const TreeNodePtr a = tiles(3);
  const TreeNodePtr b = tiles(5);
  bool flip = false;
  for (auto _ : state) map.setRoot((flip = !flip) ? a : b);
}
BENCHMARK(BM_TreeMapNewTree300)->Unit(benchmark::kMicrosecond);

}  // namespace
