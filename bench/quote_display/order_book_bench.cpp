// The detail page's order book (stacked, forty levels: 80 rows) in a shown
// offscreen window, fed 50 books a second on the real frame clock: first books
// that change 3 of the 80 levels, then books that change all 80. Reports
// repaints a second, rows updated per book, the paint of the whole book and of
// a 3-row change (measured in the same run), the main thread's share of one
// core, the frame that shows 160 cells flashing at once, and the cost of
// diffing and applying one book.
#include "app/module/utils/handicap/handicap_level.h"
#include "app/widgets/table/band_fill.h"
#include "app/widgets/table/cell_text_image.h"
#include "app/widgets/table/grid_view.h"
#include "frame/frame_clock.h"
#include "hot_keys/hot_keys_manager.h"
#include "support/no_hot_keys.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QPaintEvent>
#include <QEventLoop>
#include <QTimer>
#include <algorithm>
#include <functional>
#include <map>
#include <typeinfo>
#include <cstdlib>
#include <cxxabi.h>
#include <benchmark/benchmark.h>
#include <ctime>
#include <time.h>
#include <vector>

namespace {

using namespace qorvi;
using module::handicap::HandicapLevel;

// Wall time of each widget's own paint event, by class, while `on`: where a
// window repaint goes beside the lists' own painting.
class PaintTimingApp final : public QApplication {
public:
  using QApplication::QApplication;
  bool on = false;
  std::map<QString, double> ms;
  bool notify(QObject* receiver, QEvent* e) override {
    if (!on || e->type() != QEvent::Paint) return QApplication::notify(receiver, e);
    QElapsedTimer t;
    t.start();
    const bool r = QApplication::notify(receiver, e);
    // The class's own name (private classes have no meta-object of their own).
    int status = 0;
    char* plain = abi::__cxa_demangle(typeid(*receiver).name(), nullptr, nullptr, &status);
    QString name = QString::fromLatin1(status == 0 && plain ? plain : typeid(*receiver).name());
    std::free(plain);
    name.replace(QStringLiteral("(anonymous namespace)::"), QString());
    name = name.section(QStringLiteral("::"), -1);
    if (receiver->objectName() == QLatin1String("qt_scrollarea_viewport")) name = QStringLiteral("list viewport");
    if (receiver->isWidgetType() && static_cast<QWidget*>(receiver)->isWindow()) name = QStringLiteral("window");
    ms[name] += static_cast<double>(t.nsecsElapsed()) / 1e6;
    return r;
  }
};
PaintTimingApp* gApp = nullptr;

// Reports the paint events' wall time per `rounds` by widget, and what the
// rounds spent besides (`totalMs` over all rounds).
void reportPaintEvents(benchmark::State& state, double totalMs, double rounds) {
  double widgets = 0;
  for (const auto& [name, total] : gApp->ms) {
    widgets += total;
    state.counters["in_" + name.toStdString() + "_ms"] = total / rounds;
  }
  state.counters["outside_paint_events_ms"] = (totalMs - widgets) / rounds;
  gApp->ms.clear();
}

// Counts the paints of the book's lists, and the window repaints they make
// up: the lists painted in one frame of the window's frame clock are one
// repaint of the window.
class PaintCounter final : public QObject {
public:
  explicit PaintCounter(frame::FrameClock& clock) : _clock(clock) {}
  int paints = 0;
  int windowRepaints = 0;
  // Pixels of the lists under the paints' regions.
  double pixels = 0;
  // Called after each counted paint (the list's paint has run by then).
  std::function<void()> onPaint;
  void reset() {
    paints = windowRepaints = 0;
    pixels = 0;
  }

protected:
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::Paint) {
      ++paints;
      const QRegion& region = static_cast<QPaintEvent*>(e)->region();
      for (const QRect& r : region) pixels += static_cast<double>(r.width()) * r.height();
      if (_clock.frameCount() != _lastFrame) {
        _lastFrame = _clock.frameCount();
        ++windowRepaints;
      }
      if (onPaint) QMetaObject::invokeMethod(this, [this] { if (onPaint) onPaint(); }, Qt::QueuedConnection);
    }
    return false;
  }

private:
  frame::FrameClock& _clock;
  std::uint64_t _lastFrame = ~std::uint64_t(0);
};

// CPU time of the calling (main) thread and of the whole process, in ms.
double threadCpuMs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}
double processCpuMs() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

quote::OrderModel base() {
  quote::OrderModel b;
  for (int i = 0; i < 40; ++i) {
    b.bidList.push_back({300.0 - 0.2 * (i + 1), 100 * (i + 1), 3});
    b.askList.push_back({300.0 + 0.2 * (i + 1), 100 * (i + 2), 2});
  }
  return b;
}

// The next book: 3 levels changed (one bid, two asks), or all 80.
void advance(quote::OrderModel& book, int round, int changed) {
  if (changed >= 80) {
    for (auto& l : book.bidList) *l.volume += 100;
    for (auto& l : book.askList) *l.volume += 100;
    return;
  }
  *book.bidList[static_cast<std::size_t>(round % 40)].volume += 100;
  *book.askList[static_cast<std::size_t>(round % 20)].volume += 100;
  *book.askList[static_cast<std::size_t>(20 + round % 20)].volume += 100;
}

double percentile(std::vector<double> v, double p) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[std::min(v.size() - 1, static_cast<std::size_t>(p * static_cast<double>(v.size())))];
}

HandicapLevel* makeBook(QWidget& window) {
  auto* view = new HandicapLevel({QStringLiteral("00700.HK"), core::HandicapType::verticalCustom,
                                  profile::Level::fourty, true, {}},
                                 &window);
  window.resize(320, 80 * 23 + 60);
  view->setGeometry(window.rect());
  window.show();
  QCoreApplication::processEvents();
  return view;
}

// Lets the window lay out its nested layouts (a single pass of the event
// loop leaves the lists at their first size).
void settle(int ms = 300) {
  QEventLoop loop;
  QTimer::singleShot(ms, &loop, &QEventLoop::quit);
  loop.exec();
}

// Paints both lists at once, `rounds` times: wall and main-thread CPU p99.
struct PaintTimes {
  double wallP50 = 0, wallP99 = 0, cpuP50 = 0, cpuP99 = 0;
};
PaintTimes paintBoth(HandicapLevel* view, int rounds, const QRegion* askPart = nullptr, int warmUp = 0) {
  std::vector<double> wall, cpu;
  for (int i = -warmUp; i < rounds; ++i) {
    QElapsedTimer t;
    const double c0 = threadCpuMs();
    t.start();
    if (askPart) {
      view->askList()->viewport()->repaint(*askPart);
    } else {
      view->askList()->viewport()->repaint();
      view->bidList()->viewport()->repaint();
    }
    if (i < 0) continue;  // glyph and picture caches fill on the first paints
    wall.push_back(static_cast<double>(t.nsecsElapsed()) / 1e6);
    cpu.push_back(threadCpuMs() - c0);
  }
  return {percentile(wall, 0.5), percentile(wall, 0.99), percentile(cpu, 0.5), percentile(cpu, 0.99)};
}

void BM_OrderBookFeed(benchmark::State& state) {
  const int changed = static_cast<int>(state.range(0));
  const int seconds = static_cast<int>(state.range(1));
  QWidget window;
  HandicapLevel* view = makeBook(window);
  // Make every row of both lists visible, so a change is never out of view.
  view->askList()->setFixedHeight(40 * 23);
  view->bidList()->setFixedHeight(40 * 23);
  window.resize(320, 80 * 23 + 40);
  QCoreApplication::processEvents();
  PaintCounter paints(frame::FrameClock::of(view->askList()));
  view->askList()->viewport()->installEventFilter(&paints);
  view->bidList()->viewport()->installEventFilter(&paints);
  for (auto _ : state) {
    int round = 0;
    quote::OrderModel book = base();
    view->applyPush(book);
    QCoreApplication::processEvents();
    paints.reset();
    const auto updates0 = view->rowUpdates();
    QTimer feed;
    QObject::connect(&feed, &QTimer::timeout, [&] {
      advance(book, ++round, changed);
      view->applyPush(book);
    });
    QElapsedTimer wall;
    const double main0 = threadCpuMs();
    const double process0 = processCpuMs();
    wall.start();
    feed.start(20);
    QEventLoop loop;
    QTimer::singleShot(seconds * 1000, &loop, &QEventLoop::quit);
    loop.exec();
    feed.stop();
    const double elapsedMs = static_cast<double>(wall.elapsed());
    state.counters["books_per_s"] = round * 1000.0 / elapsedMs;
    // Window repaints (both lists in one frame count once), and the paint
    // events of the two lists apart.
    state.counters["repaints_per_s"] = paints.windowRepaints * 1000.0 / elapsedMs;
    state.counters["list_paints_per_s"] = paints.paints * 1000.0 / elapsedMs;
    state.counters["rows_per_book"] = static_cast<double>(view->rowUpdates() - updates0) / std::max(1, round);
    state.counters["main_thread_pct"] = 100.0 * (threadCpuMs() - main0) / elapsedMs;
    // With the toolkit's raster helper threads.
    state.counters["process_cpu_pct"] = 100.0 * (processCpuMs() - process0) / elapsedMs;
  }
  // Paint of the whole book and of a 3-row change, in the same run.
  const PaintTimes full = paintBoth(view, 500, nullptr, 10);
  QRegion rows;
  for (int r : {3, 17, 30}) rows += view->askList()->rowRect(r).toAlignedRect();
  const PaintTimes three = paintBoth(view, 500, &rows, 10);
  state.counters["paint_full_p50_ms"] = full.wallP50;
  state.counters["paint_full_p99_ms"] = full.wallP99;
  state.counters["paint_full_cpu_p50_ms"] = full.cpuP50;
  state.counters["paint_full_cpu_p99_ms"] = full.cpuP99;
  state.counters["paint_3rows_p99_ms"] = three.wallP99;
  state.counters["paint_3rows_share_pct"] = 100.0 * three.wallP99 / std::max(1e-9, full.wallP99);
}
BENCHMARK(BM_OrderBookFeed)->Args({3, 30})->Args({80, 30})->Iterations(1)->Unit(benchmark::kMillisecond);

// Every level of both sides changes volume and order count at once: 160
// cells flash together, all driven by the window's one frame clock. Reports
// the paint of a frame that shows them all.
void BM_OrderBookFlashFrame(benchmark::State& state) {
  QWidget window;
  HandicapLevel* view = makeBook(window);
  view->askList()->setFixedHeight(40 * 23);
  view->bidList()->setFixedHeight(40 * 23);
  window.resize(320, 80 * 23 + 40);
  QCoreApplication::processEvents();
  quote::OrderModel book = base();
  view->applyPush(book);
  QCoreApplication::processEvents();
  std::vector<double> wall, cpu;
  int live = 0;
  const auto changeAll = [&] {
    for (auto& l : book.bidList) *l.volume += 100, *l.number += 1;
    for (auto& l : book.askList) *l.volume += 100, *l.number += 1;
    view->applyPush(book);
  };
  for (int i = 0; i < 5; ++i) {
    changeAll();
    (void)paintBoth(view, 1);
  }
  for (auto _ : state) {
    changeAll();
    live = view->askList()->flashes().liveCount() + view->bidList()->flashes().liveCount();
    const PaintTimes t = paintBoth(view, 1);
    wall.push_back(t.wallP99);
    cpu.push_back(t.cpuP99);
  }
  frame::FrameClock& clock = frame::FrameClock::of(view->askList());
  state.counters["flashes"] = live;
  state.counters["frame_clocks_running"] = clock.isRunning() ? 1 : 0;
  state.counters["flash_frame_p50_ms"] = percentile(wall, 0.5);
  state.counters["flash_frame_p99_ms"] = percentile(wall, 0.99);
  state.counters["flash_frame_cpu_p99_ms"] = percentile(cpu, 0.99);
}
BENCHMARK(BM_OrderBookFlashFrame)->Iterations(200)->Unit(benchmark::kMillisecond);

// One full paint of both lists (80 rows) per iteration: the figure to read
// under callgrind (instructions per paint), unlike the timed percentiles of
// the feed run.
void BM_OrderBookFullPaint(benchmark::State& state) {
  // Arg 0 = 0: cell texts drawn glyph by glyph; arg 1 = 0: the list tints
  // filled in one call each (the baselines of the same run).
  table::CellTextImage::setEnabled(state.range(0) != 0);
  table::setFillBandsEnabled(state.range(1) != 0);
  QWidget window;
  HandicapLevel* view = makeBook(window);
  view->askList()->setFixedHeight(40 * 23);
  view->bidList()->setFixedHeight(40 * 23);
  window.resize(320, 80 * 23 + 40);
  settle();
  quote::OrderModel book = base();
  for (int i = 0; i < 1500; ++i) advance(book, i + 1, 80);
  view->applyPush(book);
  settle(1200);  // past the flashes of the first book
  if (view->askList()->visibleRange() != std::pair(0, 39)) state.SkipWithError("the asks do not show 40 rows");
  (void)paintBoth(view, 1, nullptr, 10);
  std::vector<double> wall;
  gApp->ms.clear();
  gApp->on = true;
  for (auto _ : state) {
    QElapsedTimer t;
    t.start();
    view->askList()->viewport()->repaint();
    view->bidList()->viewport()->repaint();
    wall.push_back(static_cast<double>(t.nsecsElapsed()) / 1e6);
  }
  gApp->on = false;
  state.counters["paint_p50_ms"] = percentile(wall, 0.5);
  state.counters["paint_p99_ms"] = percentile(wall, 0.99);
  // Mean wall time per repaint in each widget's own paint event; the rest of
  // the repaint is the toolkit's (region walk, backing store, flush).
  double sum = 0;
  for (double w : wall) sum += w;
  reportPaintEvents(state, sum, static_cast<double>(wall.size()));
  table::CellTextImage::setEnabled(true);
  table::setFillBandsEnabled(true);
}
BENCHMARK(BM_OrderBookFullPaint)
    ->Args({1, 0})
    ->Args({1, 1})
    ->Args({0, 1})
    ->Iterations(200)
    ->Unit(benchmark::kMicrosecond);

// A book that changes all 80 levels, through to its painted frame: the
// applied book, the rows compared on the next frame, the changed cells
// shaped and painted. Main-thread CPU per book (the feed run's share is
// this times 50 books a second).
void BM_OrderBookAllLevelsFrame(benchmark::State& state) {
  // Arg 0: the list tints filled in one call each (the same-run baseline).
  table::setFillBandsEnabled(state.range(0) != 0);
  QWidget window;
  HandicapLevel* view = makeBook(window);
  view->askList()->setFixedHeight(40 * 23);
  view->bidList()->setFixedHeight(40 * 23);
  window.resize(320, 80 * 23 + 40);
  settle();
  quote::OrderModel book = base();
  for (int i = 0; i < 1500; ++i) advance(book, i + 1, 80);
  view->applyPush(book);
  settle();
  PaintCounter paints(frame::FrameClock::of(view->askList()));
  view->askList()->viewport()->installEventFilter(&paints);
  view->bidList()->viewport()->installEventFilter(&paints);
  std::vector<double> cpu;
  int round = 0;
  double pixelsBefore = 0;
  const auto oneBook = [&] {
    advance(book, ++round, 80);
    const double c0 = threadCpuMs();
    pixelsBefore += paints.pixels;
    paints.reset();
    view->applyPush(book);
    // The frame clock runs the rows' comparison; the paint follows.
    QEventLoop loop;
    paints.onPaint = [&] {
      if (paints.paints >= 2) loop.quit();
    };
    QTimer::singleShot(1000, &loop, &QEventLoop::quit);
    loop.exec();
    paints.onPaint = nullptr;
    return threadCpuMs() - c0;
  };
  for (int i = 0; i < 5; ++i) (void)oneBook();
  gApp->ms.clear();
  gApp->on = true;
  QElapsedTimer all;
  all.start();
  for (auto _ : state) cpu.push_back(oneBook());
  gApp->on = false;
  // Per book: the paint events, and (outside) the book's apply, the rows'
  // comparison and the toolkit's repaint work.
  reportPaintEvents(state, static_cast<double>(all.nsecsElapsed()) / 1e6, static_cast<double>(cpu.size()));
  state.counters["book_cpu_p50_ms"] = percentile(cpu, 0.5);
  state.counters["book_cpu_p99_ms"] = percentile(cpu, 0.99);
  state.counters["main_thread_pct_at_50_per_s"] = percentile(cpu, 0.5) * 50 / 10;
  pixelsBefore += paints.pixels;
  state.counters["list_px_painted_per_book"] = pixelsBefore / (static_cast<double>(cpu.size()) + 5);
  table::setFillBandsEnabled(true);
}
BENCHMARK(BM_OrderBookAllLevelsFrame)->Arg(0)->Arg(1)->Iterations(100)->Unit(benchmark::kMillisecond);

void BM_OrderBookDiffApply(benchmark::State& state) {
  QWidget window;
  HandicapLevel* view = makeBook(window);
  int round = 0;
  std::vector<quote::OrderModel> books;
  quote::OrderModel book = base();
  for (int i = 0; i < 64; ++i) {
    advance(book, i + 1, 3);
    books.push_back(book);
  }
  for (auto _ : state) {
    view->applyPush(books[static_cast<std::size_t>(round++ % 64)]);
  }
  QCoreApplication::processEvents();
}
BENCHMARK(BM_OrderBookDiffApply)->Unit(benchmark::kMicrosecond);

}  // namespace


int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  PaintTimingApp app(argc, argv);
  gApp = &app;
  bench::NoHotKeys keys;
  hot_keys::HotKeysManager::setInstance(std::make_unique<hot_keys::HotKeysManager>(keys));
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  hot_keys::HotKeysManager::setInstance(nullptr);
  return 0;
}
