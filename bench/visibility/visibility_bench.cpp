// Cost of the visibility watcher: 200 watched cards on a page scrolled one
// step per frame (the pass that follows each scroll), and a frame in which
// nothing moved (no pass at all).
#include "frame/frame_phase.h"
#include "frame/visibility_watcher.h"

#include <QApplication>
#include <QGridLayout>
#include <QScrollArea>
#include <QScrollBar>
#include <benchmark/benchmark.h>
#include <vector>

namespace {

using namespace qorvi;

constexpr int kWatched = 200;

struct Page {
  QWidget window;
  QScrollArea* area = new QScrollArea(&window);
  std::vector<frame::VisibilityWatcher::Handle> handles;
  int reports = 0;

  Page() {
    auto* content = new QWidget;
    auto* grid = new QGridLayout(content);
    for (int i = 0; i < kWatched; ++i) {
      auto* card = new QWidget;
      card->setFixedSize(120, 60);
      grid->addWidget(card, i / 4, i % 4);
    }
    area->setWidget(content);
    area->setGeometry(0, 0, 560, 600);
    window.resize(560, 600);
    window.show();
    QApplication::processEvents();
    auto& watcher = frame::VisibilityWatcher::of(area);
    for (QWidget* card : content->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
      handles.push_back(watcher.watch(card, [this](bool) { ++reports; }));
    }
    QApplication::processEvents();
  }
};

void BM_WatcherPassAfterAScrollStep(benchmark::State& state) {
  Page page;
  auto& watcher = frame::VisibilityWatcher::of(page.area);
  QScrollBar* bar = page.area->verticalScrollBar();
  int step = 13;
  for (auto _ : state) {
    state.PauseTiming();
    int next = bar->value() + step;
    if (next > bar->maximum() || next < 0) {
      step = -step;
      next = bar->value() + step;
    }
    bar->setValue(next);  // moves the content: the watcher is asked for a pass
    state.ResumeTiming();
    watcher.flush();
  }
  state.counters["watched"] = double(watcher.watchCount());
  state.counters["reports"] = double(page.reports);
}
BENCHMARK(BM_WatcherPassAfterAScrollStep)->Unit(benchmark::kMicrosecond);

void BM_WatcherFrameWithNothingMoved(benchmark::State& state) {
  Page page;
  auto& watcher = frame::VisibilityWatcher::of(page.area);
  const auto passes = watcher.passCount();
  for (auto _ : state) {
    page.area->viewport()->update();  // a repaint moves nothing
    QApplication::processEvents();
  }
  state.counters["passes"] = double(watcher.passCount() - passes);
}
BENCHMARK(BM_WatcherFrameWithNothingMoved)->Unit(benchmark::kMicrosecond);

}  // namespace
