// The counters of a list under a live feed: its paints while the feed ran
// and with the feed stopped (the run's baseline), and one paint of all it
// shows, for scale (the feed forces none when no shown cell changed).
#pragma once

#include "simulator/feed_generator.h"
#include "support/paint_timer.h"

#include <QElapsedTimer>
#include <QWidget>
#include <benchmark/benchmark.h>
#include <utility>
#include <vector>

namespace qorvi::bench {

// Hong Kong snapshots at `rate` a second for `seconds`, then none for as
// long: the paints of `painted` in each (live, then the run's baseline).
inline std::pair<LiveRun, LiveRun> measureFeedAndBaseline(sim::SimulatorThread& simulator, QWidget* painted, int rate,
                                                          int seconds) {
  sim::FeedGenerator::Options feed;
  feed.rate = rate;
  feed.mix = {{sim::FeedKind::snapshot, 1, sim::Market::hk}};
  simulator.startGenerator(feed);
  LiveRun live = measureLive(painted, seconds);
  simulator.stopGenerator();
  waitFor([] { return false; }, 500);
  return {live, measureLive(painted, seconds)};
}

// A run whose feed was sent but whose list never painted measured nothing:
// it fails (the rows show nothing live, or `painted` is not what paints them).
inline void setLiveCounters(benchmark::State& state, QWidget* painted, const LiveRun& live, const LiveRun& baseline,
                            qint64 pushesSent) {
  if (pushesSent > 0 && live.paintsPerSecond <= 0) {
    state.counters["pushes_sent"] = static_cast<double>(pushesSent);
    state.SkipWithError("no paint under the feed: the list shows nothing live or the probe watches another widget");
    return;
  }
  std::vector<double> full;
  for (int i = 0; i < 200; ++i) {
    QElapsedTimer t;
    t.start();
    painted->repaint();
    full.push_back(static_cast<double>(t.nsecsElapsed()) / 1e6);
  }
  state.counters["full_paint_p50_ms"] = percentile(full, 0.5);
  state.counters["full_paint_p99_ms"] = percentile(full, 0.99);
  state.counters["pushes_sent"] = static_cast<double>(pushesSent);
  state.counters["repaints_per_s"] = live.paintsPerSecond;
  state.counters["paint_p50_ms"] = live.p50;
  state.counters["paint_p99_ms"] = live.p99;
  state.counters["main_cpu_share"] = live.cpu;
  state.counters["baseline_repaints_per_s"] = baseline.paintsPerSecond;
  state.counters["baseline_main_cpu_share"] = baseline.cpu;
}

}  // namespace qorvi::bench
