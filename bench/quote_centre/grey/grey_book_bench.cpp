// The grey-market order book in a shown offscreen window, its owner handing
// it 50 new quotes a second on the real frame clock (each quote moves the
// first levels' volumes and one deeper level, as the grey stream does), in
// the side-by-side and the stacked arrangement. Reports quotes and window
// repaints a second, the most paints of one list in one frame (the target is
// one), rows updated per quote, the main thread's share of a core, and the
// paint of the whole book (target: at most 1 ms).
#include "app/module/utils/handicap/grey/handicap.h"
#include "app/widgets/table/grid_view.h"
#include "frame/frame_clock.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QEventLoop>
#include <QTimer>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <ctime>
#include <map>
#include <vector>

namespace {

using namespace qorvi;
using module::handicap::grey::Handicap;

double threadCpuMs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

double percentile(std::vector<double> v, double p) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[std::min(v.size() - 1, static_cast<std::size_t>(p * static_cast<double>(v.size())))];
}

// Paints of the book's parts by frame of the window's frame clock.
class FramePaints final : public QObject {
public:
  explicit FramePaints(frame::FrameClock& clock) : _clock(clock) {}
  int windowRepaints = 0;
  int mostInOneFrame = 0;
  void reset() {
    windowRepaints = mostInOneFrame = 0;
    _inFrame.clear();
  }

protected:
  bool eventFilter(QObject* watched, QEvent* e) override {
    if (e->type() != QEvent::Paint) return false;
    const std::uint64_t frame = _clock.frameCount();
    if (frame != _frame) {
      _frame = frame;
      _inFrame.clear();
      ++windowRepaints;
    }
    mostInOneFrame = std::max(mostInOneFrame, ++_inFrame[watched]);
    return false;
  }

private:
  frame::FrameClock& _clock;
  std::uint64_t _frame = ~std::uint64_t(0);
  std::map<QObject*, int> _inFrame;
};

Handicap::Config greyBook(core::HandicapType layout, int round) {
  Handicap::Config c;
  c.symbol = QStringLiteral("02590.hk");
  c.referencePrice = 16.8;
  c.layout = layout;
  for (int i = 0; i < 5; ++i) {
    c.asks.push_back({i == 0 ? std::optional<double>(17.3) : std::nullopt, 1000 * (i + 1), 3 + i});
    c.bids.push_back({i == 0 ? std::optional<double>(17.28) : std::nullopt, 1200 * (i + 1), 4 + i});
  }
  // The first levels move every time, one deeper level in turn.
  *c.asks[0].volume += 100 * (round % 7);
  *c.bids[0].volume += 100 * (round % 5);
  *c.bids[static_cast<std::size_t>(1 + round % 4)].number += round % 3;
  return c;
}

void settle(int ms) {
  QEventLoop loop;
  QTimer::singleShot(ms, &loop, &QEventLoop::quit);
  loop.exec();
}

std::vector<QWidget*> paintedParts(const Handicap& book) {
  std::vector<QWidget*> parts{book.header()};
  for (table::GridView* list : {book.pairList(), book.askList(), book.bidList()}) {
    if (list) parts.push_back(list->viewport());
  }
  return parts;
}

void BM_GreyBookFeed(benchmark::State& state) {
  const auto layout = state.range(0) == 0 ? core::HandicapType::horizontalGrey : core::HandicapType::verticalGrey;
  const int seconds = static_cast<int>(state.range(1));
  QWidget window;
  auto* book = new Handicap(greyBook(layout, 0), &window);
  window.resize(layout == core::HandicapType::horizontalGrey ? QSize(420, 200) : QSize(300, 520));
  book->setGeometry(window.rect());
  window.show();
  settle(300);
  FramePaints paints(frame::FrameClock::of(book));
  for (QWidget* part : paintedParts(*book)) part->installEventFilter(&paints);
  for (auto _ : state) {
    int round = 0;
    paints.reset();
    const auto updates0 = book->rowUpdates();
    QTimer feed;
    QObject::connect(&feed, &QTimer::timeout, [&] { book->setConfig(greyBook(layout, ++round)); });
    QElapsedTimer wall;
    const double main0 = threadCpuMs();
    wall.start();
    feed.start(20);
    settle(seconds * 1000);
    feed.stop();
    const double elapsedMs = static_cast<double>(wall.elapsed());
    state.counters["quotes_per_s"] = round * 1000.0 / elapsedMs;
    state.counters["repaints_per_s"] = paints.windowRepaints * 1000.0 / elapsedMs;
    state.counters["most_paints_of_a_part_in_a_frame"] = paints.mostInOneFrame;
    state.counters["rows_per_quote"] = static_cast<double>(book->rowUpdates() - updates0) / std::max(1, round);
    state.counters["main_thread_pct"] = 100.0 * (threadCpuMs() - main0) / elapsedMs;
  }
  // The whole book painted at once: header and every list.
  std::vector<double> wall;
  for (int i = -10; i < 500; ++i) {
    QElapsedTimer t;
    t.start();
    for (QWidget* part : paintedParts(*book)) part->repaint();
    if (i >= 0) wall.push_back(static_cast<double>(t.nsecsElapsed()) / 1e6);
  }
  state.counters["paint_full_p50_ms"] = percentile(wall, 0.5);
  state.counters["paint_full_p99_ms"] = percentile(wall, 0.99);
}
BENCHMARK(BM_GreyBookFeed)->Args({0, 10})->Args({1, 10})->Iterations(1)->Unit(benchmark::kMillisecond);

// The owner's rebuild of the book from a new quote, without painting.
void BM_GreyBookSetConfig(benchmark::State& state) {
  QWidget window;
  auto* book = new Handicap(greyBook(core::HandicapType::verticalGrey, 0), &window);
  window.resize(300, 520);
  book->setGeometry(window.rect());
  window.show();
  settle(100);
  int round = 0;
  for (auto _ : state) book->setConfig(greyBook(core::HandicapType::verticalGrey, ++round));
  QCoreApplication::processEvents();
}
BENCHMARK(BM_GreyBookSetConfig)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
