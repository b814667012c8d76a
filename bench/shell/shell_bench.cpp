// The main window's shell: a side-bar tab switch over eight built pages of
// 300 widgets each, to the next frame the event loop paints, counting
// repaints of hidden pages and paints of the shown one per switch; one clock tick of the bottom bar, counting repaints outside the
// clock; the type-to-search decision on keys that do not qualify, against a
// bare event filter.
#include "app/module/main/pages/desktop_main_layout/bottom_bar/time_container.h"
#include "app/module/main/pages/desktop_main_layout/indexed_stack_body.h"
#include "app/module/utils/search/global_search_manager.h"
#include "app/providers/main_layout/main_layout_navigator.h"
#include "error_guard/error_guard.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <benchmark/benchmark.h>
#include <algorithm>
#include <array>
#include <chrono>
#include <vector>
#include <memory>

namespace {

using namespace qorvi;
using namespace qorvi::module::main;
using main_layout::MainLayoutNavigator;

int& paintsOutside() {
  static int n = 0;
  return n;
}

// Paints per page of the body (index 8: outside any page).
std::array<int, 9>& pagePaints() {
  static std::array<int, 9> n{};
  return n;
}

// A widget that counts its paints.
class CountingLabel final : public QLabel {
public:
  explicit CountingLabel(const QString& text, int page = 8) : QLabel(text), _page(page) {}

protected:
  void paintEvent(QPaintEvent* e) override {
    ++paintsOutside();
    ++pagePaints()[std::size_t(_page)];
    QLabel::paintEvent(e);
  }

private:
  int _page;
};

QWidget* page300(int index) {
  auto* page = new QWidget;
  auto* grid = new QGridLayout(page);
  for (int i = 0; i < 300; ++i) grid->addWidget(new CountingLabel(QString::number(i), index), i / 20, i % 20);
  return page;
}

struct Shell {
  std::unique_ptr<MainLayoutNavigator> nav;
  std::unique_ptr<IndexedStackBody> body;

  Shell() {
    ErrorGuard::instance().setWindowFlag(QStringLiteral("main"));
    for (int i = 0; i < MainLayoutNavigator::kBarKeys.size(); ++i) {
      IndexedStackBody::registerPage(MainLayoutNavigator::kBarKeys.at(i), [i] { return page300(i); });
    }
    nav = std::make_unique<MainLayoutNavigator>();
    body = std::make_unique<IndexedStackBody>(*nav, new QWidget);
    body->resize(1380, 780);
    body->show();
    for (const QString& key : MainLayoutNavigator::kBarKeys) {
      nav->setActiveBarKey(key);
      QCoreApplication::processEvents();
    }
    body->repaint();
  }
  ~Shell() {
    body.reset();
    for (const QString& key : MainLayoutNavigator::kBarKeys) IndexedStackBody::unregisterPage(key);
  }
};

void BM_TabSwitchToNextFrame(benchmark::State& state) {
  Shell shell;
  int i = 0;
  int hiddenPaints = 0;
  double shownPaints = 0;
  std::vector<double> times;
  for (auto _ : state) {
    const int shown = i++ % int(MainLayoutNavigator::kBarKeys.size());
    const auto start = std::chrono::steady_clock::now();
    pagePaints().fill(0);
    shell.nav->setActiveBarKey(MainLayoutNavigator::kBarKeys.at(shown));
    // The next frame: the event loop's paint of the page now shown (a forced
    // repaint on top would time a second frame).
    for (int round = 0; round < 50 && pagePaints()[std::size_t(shown)] < 300; ++round) {
      QCoreApplication::processEvents();
    }
    times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    for (int p = 0; p < 8; ++p) {
      if (p != shown) hiddenPaints += pagePaints()[std::size_t(p)];
    }
    shownPaints += pagePaints()[std::size_t(shown)];
  }
  state.counters["hiddenPagePaints"] = hiddenPaints;
  state.counters["shownPaints"] = benchmark::Counter(shownPaints, benchmark::Counter::kAvgIterations);
  std::sort(times.begin(), times.end());
  state.counters["p95_ms"] = times.empty() ? 0 : times[std::size_t(0.95 * double(times.size() - 1))];
}
BENCHMARK(BM_TabSwitchToNextFrame)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_ClockTick(benchmark::State& state) {
  QWidget bar;
  auto* row = new QHBoxLayout(&bar);
  for (int i = 0; i < 20; ++i) row->addWidget(new CountingLabel(QStringLiteral("v4.23.0")));
  auto* time = new TimeContainer;
  row->addWidget(time);
  bar.resize(1200, 32);
  bar.show();
  QCoreApplication::processEvents();
  QDateTime now = QDateTime::currentDateTime();
  int outside = 0;
  for (auto _ : state) {
    paintsOutside() = 0;
    now = now.addMSecs(250);
    time->tick(now);
    QCoreApplication::processEvents();
    outside += paintsOutside();
  }
  state.counters["paintsOutsideClock"] = outside;
}
BENCHMARK(BM_ClockTick)->Unit(benchmark::kMicrosecond);

// Keys that never qualify (arrows, modified letters): the per-event cost.
void BM_TypeToSearchIgnoredKey(benchmark::State& state) {
  QWidget focus;
  QKeyEvent arrow(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
  QKeyEvent shifted(QEvent::KeyPress, Qt::Key_A, Qt::ShiftModifier);
  auto& manager = module::GlobalSearchManager::instance();
  for (auto _ : state) {
    for (int i = 0; i < 1000; ++i) {
      benchmark::DoNotOptimize(manager.handleGlobalKeyEvent(i % 2 ? arrow : shifted, &focus));
    }
  }
  state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_TypeToSearchIgnoredKey);

// The baseline: an event filter that only looks at the event's type.
class BareFilter final : public QObject {
public:
  bool eventFilter(QObject*, QEvent* event) override {
    return event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F35;
  }
};

void BM_BareEventFilterBaseline(benchmark::State& state) {
  BareFilter filter;
  QWidget focus;
  QKeyEvent arrow(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
  for (auto _ : state) {
    for (int i = 0; i < 1000; ++i) benchmark::DoNotOptimize(filter.eventFilter(&focus, &arrow));
  }
  state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_BareEventFilterBaseline);

}  // namespace
