// Cost of busy indicators: 20 spinners animating in one window for a second of
// wall time, on the real frame clock. Reported per second of wall time: the
// process CPU time, the frames the window's clock produced and the spinner
// repaints. Also the paint of one spinner step, cold and from the cache.
#include "app/widgets/indicator/loading_indicator.h"
#include "app/widgets/indicator/loading_progress_indicator.h"
#include "app/widgets/indicator/qorv_refresh_indicator.h"
#include "frame/frame_clock.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <QGridLayout>
#include <QImage>
#include <QPainter>
#include <QPixmapCache>
#include <benchmark/benchmark.h>
#include <ctime>

namespace {

using namespace qorvi;

constexpr int kSpinners = 20;

// Counts the paint events of the widgets it watches.
class PaintCounter final : public QObject {
public:
  qint64 paints = 0;

protected:
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::Paint) ++paints;
    return false;
  }
};

double cpuSeconds() {
  timespec ts{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
  return double(ts.tv_sec) + double(ts.tv_nsec) / 1e9;
}

template <class Make>
void runSpinners(benchmark::State& state, Make make) {
  QWidget window;
  auto* grid = new QGridLayout(&window);
  PaintCounter counter;
  for (int i = 0; i < kSpinners; ++i) {
    QWidget* spinner = make();
    spinner->installEventFilter(&counter);
    grid->addWidget(spinner, i / 5, i % 5);
  }
  window.resize(400, 300);
  window.show();
  frame::FrameClock& frames = frame::FrameClock::of(&window);
  QCoreApplication::processEvents();

  double cpu = 0;
  double wall = 0;
  std::uint64_t produced = 0;
  qint64 paints = 0;
  for (auto _ : state) {
    const double cpu0 = cpuSeconds();
    const std::uint64_t frames0 = frames.frameCount();
    const qint64 paints0 = counter.paints;
    QElapsedTimer timer;
    timer.start();
    // A real loop, so an idle wait costs nothing, as in the application.
    QEventLoop loop;
    QTimer::singleShot(1000, &loop, &QEventLoop::quit);
    loop.exec();
    wall += timer.nsecsElapsed() / 1e9;
    cpu += cpuSeconds() - cpu0;
    produced += frames.frameCount() - frames0;
    paints += counter.paints - paints0;
  }
  state.counters["cpu_ms_per_s"] = cpu * 1000.0 / wall;
  state.counters["frames_per_s"] = double(produced) / wall;
  state.counters["repaints_per_s"] = double(paints) / wall;
}

void BM_TwentyLoadingIndicators(benchmark::State& state) {
  runSpinners(state, [] { return new ui::LoadingIndicator(18); });
}
BENCHMARK(BM_TwentyLoadingIndicators)->Iterations(2)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_TwentyProgressIndicators(benchmark::State& state) {
  runSpinners(state, [] { return new ui::LoadingProgressIndicator(8, ui::ThemedColor::fixed(Qt::white)); });
}
BENCHMARK(BM_TwentyProgressIndicators)->Iterations(2)->Unit(benchmark::kMillisecond)->UseRealTime();

// The refresh glyph turns continuously: it repaints every frame.
void BM_TwentyRefreshIndicators(benchmark::State& state) {
  runSpinners(state, [] { return new ui::QORVRefreshIndicator(14, ui::ThemedColor::fixed(Qt::gray)); });
}
BENCHMARK(BM_TwentyRefreshIndicators)->Iterations(2)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_PaintOneSpinnerStep(benchmark::State& state) {
  QImage image(36, 36, QImage::Format_ARGB32_Premultiplied);
  int step = 0;
  for (auto _ : state) {
    image.fill(Qt::transparent);
    QPainter p(&image);
    ui::paintTickSpinner(p, QPointF(18, 18), 18, ui::loadingIndicatorTicks(), step, Qt::black, 10);
    step = (step + 1) % 10;
  }
}
BENCHMARK(BM_PaintOneSpinnerStep);

}  // namespace
