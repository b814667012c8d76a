// The detail page's order book (stacked, forty levels: 80 rows) in a shown
// offscreen window, fed 50 books a second on the real frame clock: first books
// that change 3 of the 80 levels, then books that change all 80. Reports
// repaints a second, rows updated per book, the paint of the whole book and of
// a 3-row change (measured in the same run), the share of one core, and the
// cost of diffing and applying one book.
#include "app/module/utils/handicap/handicap_level.h"
#include "app/widgets/table/grid_view.h"
#include "hot_keys/hot_keys_manager.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QEventLoop>
#include <QTimer>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <ctime>
#include <vector>

namespace {

using namespace qorvi;
using module::handicap::HandicapLevel;

// The book listens to its hot keys; no native side is needed here.
class NoHotKeys final : public hot_keys::HotKeysPlatform {
public:
  QCoro::Task<hot_keys::HotKeysChannelResult> register_(hot_keys::HotKey) override { co_return ok(); }
  QCoro::Task<hot_keys::HotKeysChannelResult> unregister(QString) override { co_return ok(); }

private:
  static hot_keys::HotKeysChannelResult ok() {
    hot_keys::HotKeysChannelResult r;
    r.value = true;
    return r;
  }
};

class PaintCounter final : public QObject {
public:
  int paints = 0;

protected:
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::Paint) ++paints;
    return false;
  }
};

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
  PaintCounter asks, bids;
  view->askList()->viewport()->installEventFilter(&asks);
  view->bidList()->viewport()->installEventFilter(&bids);
  for (auto _ : state) {
    int round = 0;
    quote::OrderModel book = base();
    view->applyPush(book);
    QCoreApplication::processEvents();
    asks.paints = bids.paints = 0;
    const auto updates0 = view->rowUpdates();
    QTimer feed;
    QObject::connect(&feed, &QTimer::timeout, [&] {
      advance(book, ++round, changed);
      view->applyPush(book);
    });
    QElapsedTimer wall;
    const std::clock_t cpu0 = std::clock();
    wall.start();
    feed.start(20);
    QEventLoop loop;
    QTimer::singleShot(seconds * 1000, &loop, &QEventLoop::quit);
    loop.exec();
    feed.stop();
    const double elapsed = static_cast<double>(wall.elapsed()) / 1000.0;
    const double cpu = static_cast<double>(std::clock() - cpu0) / CLOCKS_PER_SEC;
    state.counters["books_per_s"] = round / elapsed;
    state.counters["repaints_per_s"] = (asks.paints + bids.paints) / elapsed;
    state.counters["rows_per_book"] = static_cast<double>(view->rowUpdates() - updates0) / std::max(1, round);
    state.counters["cpu_share_pct"] = 100.0 * cpu / elapsed;
  }
  // Paint of the whole book and of a 3-row change, in the same run.
  std::vector<double> full, three;
  for (int i = 0; i < 200; ++i) {
    QElapsedTimer t;
    t.start();
    view->askList()->viewport()->repaint();
    view->bidList()->viewport()->repaint();
    full.push_back(static_cast<double>(t.nsecsElapsed()) / 1e6);
    QRegion rows;
    for (int r : {3, 17, 30}) rows += view->askList()->rowRect(r).toAlignedRect();
    t.restart();
    view->askList()->viewport()->repaint(rows);
    three.push_back(static_cast<double>(t.nsecsElapsed()) / 1e6);
  }
  state.counters["paint_full_p99_ms"] = percentile(full, 0.99);
  state.counters["paint_3rows_p99_ms"] = percentile(three, 0.99);
  state.counters["paint_3rows_share_pct"] = 100.0 * percentile(three, 0.99) / std::max(1e-9, percentile(full, 0.99));
}
BENCHMARK(BM_OrderBookFeed)->Args({3, 30})->Args({80, 30})->Iterations(1)->Unit(benchmark::kMillisecond);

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
  QApplication app(argc, argv);
  NoHotKeys keys;
  hot_keys::HotKeysManager::setInstance(std::make_unique<hot_keys::HotKeysManager>(keys));
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  hot_keys::HotKeysManager::setInstance(nullptr);
  return 0;
}
