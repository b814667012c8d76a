// A search from the keystroke to the painted rows, against the simulator on
// its own thread serving a 20,000-security listing over TLS. A real
// SearchModel drives a classified ResultListview (320 × 400) in an offscreen
// window; 300 keystroke sequences (codes, initials, names) are drawn from the
// listing. The debounce runs on a fake clock, so only work is timed, never the
// 300 ms pause. UI-thread CPU time per search:
//   (a) each key event to the text set and the debounce armed,
//   (b) the debounce firing to the request handed to the network engine,
//   (c) the answer arriving to the list's next frame painted with the rows
//       (the thread's CPU over the wait, so the TLS read and the JSON parse
//       on this thread count; the idle wait does not).
// Targets: a + b + c p50 ≤ 10 ms, p95 < 30 ms; a key while the debounce is
// pending ≤ 0.5 ms; an arrow key to the next painted frame ≤ 2 ms. Wall time
// of the round trip (wire + simulator) is reported beside, not in the budget.
#include "app/module/utils/search/result_listview.h"
#include "app/module/utils/search/search_model.h"
#include "app/widgets/stack/tab_controller.h"
#include "app_core/log/qorv_log.h"
#include "app_core/view_model/base_state.h"
#include "async/blocking_wait.h"
#include "clock/fake_clock.h"
#include "simulator/feed_generator.h"
#include "simulator/universe.h"
#include "support/bench_loop.h"
#include "support/simulated_broker.h"
#include "support/paint_timer.h"

#include <QApplication>
#include <QEventLoop>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>
#include <QVBoxLayout>
#include <benchmark/benchmark.h>
#include <ctime>

namespace {

using namespace qorvi;
using namespace qorvi::module::search;

constexpr int kListingSize = 20'000;

double cpuMs() {
  timespec ts{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) * 1e3 + static_cast<double>(ts.tv_nsec) / 1e6;
}

double wallMs(const QElapsedTimer& t) { return static_cast<double>(t.nsecsElapsed()) / 1e6; }

class Screen final : public view_model::BaseState {
protected:
  void rebuild() override {}
};

// Counts the paints of a widget and of the widgets inside it (the rows are
// painted by the list of the current tab).
class PaintWatch final : public QObject {
public:
  explicit PaintWatch(QWidget* widget) : _widget(widget) { qApp->installEventFilter(this); }
  ~PaintWatch() override { qApp->removeEventFilter(this); }
  bool eventFilter(QObject* object, QEvent* event) override {
    if (event->type() != QEvent::Paint || !object->isWidgetType()) return false;
    auto* w = static_cast<QWidget*>(object);
    if (w == _widget || _widget->isAncestorOf(w)) ++painted;
    return false;
  }
  int painted = 0;

private:
  QWidget* _widget;
};

// Waits until `done` holds, sleeping in the event dispatcher between events
// (no polling timer: it would cost the thread's time being measured).
bool waitUntil(const std::function<bool()>& done, int timeoutMs = 10000) {
  QElapsedTimer t;
  t.start();
  QTimer wake;  // ends the last wait at the time-out
  wake.setSingleShot(true);
  wake.start(timeoutMs);
  while (!done() && t.elapsed() < timeoutMs) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  return done();
}

// Keystroke sequences drawn from the listing the simulator serves.
QStringList sequences(const sim::Universe& universe) {
  QStringList out;
  const auto& list = universe.securities();
  const qsizetype step = std::max<qsizetype>(1, list.size() / 100);
  for (qsizetype i = 0; i < list.size() && out.size() < 300; i += step) {
    const sim::Security& s = list[i];
    out << s.code.left(4) << s.nameSc.left(2);
    const QString en = s.nameEn.section(u' ', 0, 0).toLower();
    out << (en.isEmpty() ? s.code : en.left(6));
  }
  return out.mid(0, 300);
}

struct Fixture {
  sim::SimulatorThread simulator{[] {
    sim::Simulator::Options o;
    o.listingSize = kListingSize;
    o.history = 64;
    return o;
  }()};
  clock::FakeClock clock;
  std::optional<clock::ScopedDefaultClock> useClock;
  QWidget window;
  QLineEdit* field = nullptr;
  ResultListview* list = nullptr;
  Screen screen;
  std::unique_ptr<SearchModel> model;
  std::unique_ptr<PaintWatch> watch;
  int answers = 0;

  bool start(benchmark::State& state) {
    QString error;
    if (!simulator.start(&error)) {
      state.SkipWithError(error.isEmpty() ? "the simulator did not start" : error.toStdString().c_str());
      return false;
    }
    bench::useSimulatedBroker(simulator.simulator());  // what start() fixed: settings and CA
    useClock.emplace(clock);
    model = std::make_unique<SearchModel>();
    model->initSetState(screen);
    model->setClassify(true);
    auto* column = new QVBoxLayout(&window);
    column->setContentsMargins(0, 0, 0, 0);
    field = new QLineEdit(&window);
    list = new ResultListview({.classified = true, .controller = &model->resultController()}, &window);
    list->setFixedSize(320, 400);
    column->addWidget(field);
    column->addWidget(list);
    model->attachField(field);
    model->onAnswerApplied = [this] {
      list->setData(false, model->compositeList(), model->stockList(), model->fundList());
      list->resetSelect();
      ++answers;
    };
    watch = std::make_unique<PaintWatch>(list);
    window.show();
    field->setFocus();
    async::blockingWait(model->initModelState(std::nullopt));
    // One search first: connections and TLS set up outside the figures.
    if (!search(QStringLiteral("00700"), nullptr)) {
      state.SkipWithError("the first search got no answer");
      return false;
    }
    return true;
  }

  struct Figures {
    std::vector<double> total, keys, pendingKeys, wire;
  };

  // Types `text` key by key into an emptied field, lets the debounce fire
  // and waits for the painted answer.
  bool search(const QString& text, Figures* out) {
    field->clear();
    clock.advance(std::chrono::milliseconds(SearchModel::kDebounceMs));
    QCoreApplication::processEvents();
    double keys = 0;
    for (int i = 0; i < text.size(); ++i) {
      QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, text.mid(i, 1));
      const double before = cpuMs();
      QCoreApplication::sendEvent(field, &press);
      const double spent = cpuMs() - before;
      keys += spent;
      if (out && i > 0) out->pendingKeys.push_back(spent);
      clock.advance(std::chrono::milliseconds(40));  // typing pace, inside the debounce
    }
    const int answered = answers;
    const int paints = watch->painted;
    const double before = cpuMs();
    QElapsedTimer wall;
    wall.start();
    clock.advance(std::chrono::milliseconds(SearchModel::kDebounceMs));  // (b): fires the search
    const bool ok = waitUntil([&] { return answers > answered && watch->painted > paints; });
    const double spent = cpuMs() - before;  // (b) + (c)
    if (out && ok) {
      out->total.push_back(keys + spent);
      out->keys.push_back(keys);
      out->wire.push_back(wallMs(wall));
    }
    return ok;
  }
};

// One simulator and one window for both benchmarks (the request layer keeps
// its clients of the first simulator's ports).
std::unique_ptr<Fixture> shared;
bool started = false;

Fixture* fixture(benchmark::State& state) {
  if (!shared) {
    shared = std::make_unique<Fixture>();
    started = shared->start(state);
  } else if (!started) {
    state.SkipWithError("the fixture did not start");
  }
  return started ? shared.get() : nullptr;
}

void BM_SearchKeystrokeToFrame(benchmark::State& state) {
  Fixture* fixturePtr = fixture(state);
  if (!fixturePtr) return;
  Fixture& f = *fixturePtr;
  sim::Universe universe{20240607, kListingSize};
  const QStringList words = sequences(universe);
  Fixture::Figures figures;
  int failed = 0;
  for (auto _ : state) {
    for (const QString& word : words) {
      if (!f.search(word, &figures)) ++failed;
    }
  }
  state.counters["searches"] = static_cast<double>(figures.total.size());
  state.counters["failed"] = failed;
  state.counters["listing"] = universe.securities().size();
  state.counters["ui_p50_ms"] = bench::percentile(figures.total, 0.5);
  state.counters["ui_p95_ms"] = bench::percentile(figures.total, 0.95);
  state.counters["pending_key_p95_ms"] = bench::percentile(figures.pendingKeys, 0.95);
  state.counters["wall_p50_ms"] = bench::percentile(figures.wire, 0.5);
  state.counters["wall_p95_ms"] = bench::percentile(figures.wire, 0.95);
}
BENCHMARK(BM_SearchKeystrokeToFrame)->Unit(benchmark::kMillisecond)->Iterations(1);

// Arrow keys through a shown answer, down to its end and back up: the key to
// the list's next painted frame. A key at either end moves nothing and turns.
void BM_ArrowToFrame(benchmark::State& state) {
  Fixture* fixturePtr = fixture(state);
  if (!fixturePtr) return;
  Fixture& f = *fixturePtr;
  if (!f.search(QStringLiteral("0"), nullptr)) {
    state.SkipWithError("no answer for 0");
    return;
  }
  std::vector<double> ms;
  bool down = true;
  for (auto _ : state) {
    const int paints = f.watch->painted;
    const int selected = f.list->selectedIndex();
    QElapsedTimer t;
    t.start();
    f.model->handleKeyEvent(QKeyEvent(QEvent::KeyPress, down ? Qt::Key_Down : Qt::Key_Up, Qt::NoModifier));
    if (f.list->selectedIndex() == selected) {
      down = !down;
      continue;
    }
    waitUntil([&] { return f.watch->painted > paints; }, 1000);
    ms.push_back(wallMs(t));
  }
  if (ms.empty()) {
    const std::string why = "no arrow key moved the selection: row " + std::to_string(f.list->selectedIndex()) + " of " +
                            std::to_string(f.model->compositeList().size()) + ", shown " +
                            std::to_string(int(f.model->state().showContent.value())) + ", tab " +
                            std::to_string(f.list->tabController() ? f.list->tabController()->index() : -1);
    state.SkipWithError(why.c_str());
    return;
  }
  state.counters["p50_ms"] = bench::percentile(ms, 0.5);
  state.counters["p95_ms"] = bench::percentile(ms, 0.95);
}
BENCHMARK(BM_ArrowToFrame)->Unit(benchmark::kMillisecond)->Iterations(200);

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  app_core::QORVLog::logger().setFilter([](app_core::LogLevel) { return false; });
  benchmark::RunSpecifiedBenchmarks();
  shared.reset();
  benchmark::Shutdown();
  return 0;
}
