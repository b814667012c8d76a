// Type-to-search end to end through the real signed-in root (AppIndex) and
// its title-bar box, against the simulator on its own thread serving a
// 20,000-security listing over TLS. With the focus on a side-bar tab, each
// word's first key goes through type-to-search (taken, delivered on the next
// turn, the box focused), the others straight into the box; the debounce runs
// on a fake clock, so only work is timed. UI-thread CPU time per search, from
// the first key to the pop-up's next frame painted with the answer's rows.
// (The pop-up's rows after an answer are timed by search_keystroke_bench; here
// the answer applied and the window's next frame.) Targets: p95 < 30 ms; a typed key to its character painted in the box
// ≤ 8 ms p95 (wall time, the first key of each word included).
#include "app/module/main/pages/app_index.h"
#include "app/module/main/pages/desktop_main_layout/side_bar/side_bar.h"
#include "app/module/main/pages/search/search_container.h"
#include "app/module/main/pages/search/search_page.h"
#include "app/module/utils/search/result_listview.h"
#include "app/module/utils/search/search_box_overlay.h"
#include "app/module/utils/search/search_model.h"
#include "app/providers/main_layout/main_layout_navigator.h"
#include "app/widgets/overlay/overlay_host.h"
#include "app_core/log/qorv_log.h"
#include "clock/fake_clock.h"
#include "error_guard/error_guard.h"
#include "fake_hot_keys_platform.h"
#include "hot_keys/hot_keys_manager.h"
#include "simulator/feed_generator.h"
#include "simulator/universe.h"
#include "support/bench_loop.h"
#include "support/paint_timer.h"
#include "support/simulated_broker.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>
#include <benchmark/benchmark.h>
#include <ctime>

namespace {

using namespace qorvi;
using namespace qorvi::module;

constexpr int kListingSize = 20'000;

double cpuMs() {
  timespec ts{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) * 1e3 + static_cast<double>(ts.tv_nsec) / 1e6;
}

// Paints of a widget and the widgets inside it.
class PaintWatch final : public QObject {
public:
  explicit PaintWatch(QWidget* widget) : _widget(widget) { qApp->installEventFilter(this); }
  ~PaintWatch() override { qApp->removeEventFilter(this); }
  bool eventFilter(QObject* object, QEvent* event) override {
    if (event->type() != QEvent::Paint || !object->isWidgetType()) return false;
    auto* w = static_cast<QWidget*>(object);
    if (_widget && (w == _widget || _widget->isAncestorOf(w))) ++painted;
    return false;
  }
  QPointer<QWidget> _widget;
  int painted = 0;
};

bool waitUntil(const std::function<bool()>& done, int timeoutMs = 10000) {
  QElapsedTimer t;
  t.start();
  QTimer wake;
  wake.setSingleShot(true);
  wake.start(timeoutMs);
  while (!done() && t.elapsed() < timeoutMs) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  return done();
}

QStringList sequences(const sim::Universe& universe) {
  QStringList out;
  const auto& list = universe.securities();
  const qsizetype step = std::max<qsizetype>(1, list.size() / 100);
  for (qsizetype i = 0; i < list.size() && out.size() < 200; i += step) {
    const sim::Security& s = list[i];
    out << s.code.left(4);
    const QString en = s.nameEn.section(u' ', 0, 0).toLower();
    out << (en.isEmpty() ? s.code : en.left(5));
  }
  return out.mid(0, 200);
}

void BM_TitleBarTypeToSearch(benchmark::State& state) {
  sim::SimulatorThread simulator{[] {
    sim::Simulator::Options o;
    o.listingSize = kListingSize;
    o.history = 64;
    return o;
  }()};
  QString error;
  if (!simulator.start(&error)) {
    state.SkipWithError(error.isEmpty() ? "the simulator did not start" : error.toStdString().c_str());
    return;
  }
  bench::useSimulatedBroker(simulator.simulator());
  clock::FakeClock clock;
  std::optional<clock::ScopedDefaultClock> useClock;
  ErrorGuard::instance().setWindowFlag(QStringLiteral("main"));
  hot_keys::test::FakeHotKeysPlatform platform;
  hot_keys::HotKeysManager::setInstance(std::make_unique<hot_keys::HotKeysManager>(platform));
  main_layout::MainLayoutNavigator::shared().setActiveBarKey(QStringLiteral("market"));
  {
    overlay::OverlayHost host;
    auto* root = new main::AppIndex(main::WindowChrome{}, nullptr);
    host.setContent(root);
    host.resize(1280, 800);
    host.show();
    QApplication::setActiveWindow(&host);
    // The box's first frame on the real clock (it starts following the
    // model's result visibility from there); the debounce on the fake one.
    waitUntil([] { return false; }, 300);
    useClock.emplace(clock);
    search::SearchBoxOverlay& box = root->findChild<main::SearchContainer*>()->page()->box();
    QWidget* tab = &root->findChild<main::SideBarContainer*>()->tabs();
    PaintWatch fieldPaints(box.field());
    PaintWatch pagePaints(&host);
    sim::Universe universe{20240607, kListingSize};
    const QStringList words = qEnvironmentVariableIsSet("QORVI_BENCH_TRACE") ? sequences(universe).mid(0, 3) : sequences(universe);
    std::vector<double> total, keyToChar;
    int failed = 0;
    const auto panelList = [&]() -> search::ResultListview* {
      return box.panel() ? box.panel()->findChild<search::ResultListview*>() : nullptr;
    };
    const auto runWord = [&](const QString& word, bool record) {
      box.clear();
      tab->setFocus();
      clock.advance(std::chrono::milliseconds(search::SearchModel::kDebounceMs));
      QCoreApplication::processEvents();
      double keys = 0;
      for (int i = 0; i < word.size(); ++i) {
        QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : tab;
        const int paints = fieldPaints.painted;
        const qsizetype length = box.field()->text().size();
        QElapsedTimer wall;
        wall.start();
        const double before = cpuMs();
        // Qt's codes of digits and letters are their upper-case characters.
        QKeyEvent press(QEvent::KeyPress, word.at(i).toUpper().unicode(), Qt::NoModifier, word.mid(i, 1));
        QCoreApplication::sendEvent(target, &press);
        // Delivered on a later turn for the first key; painted in the box.
        const bool shown = waitUntil([&] { return box.field()->text().size() > length && fieldPaints.painted > paints; }, 2000);
        if (!shown && qEnvironmentVariableIsSet("QORVI_BENCH_TRACE")) {
          fprintf(stderr, "key %d of %s: text '%s' paints %d focus %s\n", i, qPrintable(word), qPrintable(box.field()->text()),
                  fieldPaints.painted - paints, QApplication::focusWidget() ? QApplication::focusWidget()->metaObject()->className() : "none");
        }
        keys += cpuMs() - before;
        if (record) keyToChar.push_back(static_cast<double>(wall.nsecsElapsed()) / 1e6);
        clock.advance(std::chrono::milliseconds(40));
      }
      const int paints = pagePaints.painted;
      const double before = cpuMs();
      clock.advance(std::chrono::milliseconds(search::SearchModel::kDebounceMs));
      const bool ok = waitUntil([&] {
        // The answer applied and the window's next frame painted (the pop-up's
        // own rows are the search bench's figure).
        return box.model().state().keyword.value() == word && box.model().state().showContent.value() &&
               !box.model().state().isSearching.value() && pagePaints.painted > paints;
      });
      if (!ok) ++failed;
      if (!ok && qEnvironmentVariableIsSet("QORVI_BENCH_TRACE")) {
        fprintf(stderr, "search %s: list %d keyword '%s' searching %d shown %d sim %d\n", qPrintable(word), panelList() != nullptr,
                qPrintable(box.model().state().keyword.value()), int(box.model().state().isSearching.value()),
                int(box.model().state().showContent.value()), simulator.simulator().hits(QStringLiteral("/search/market/v2")));
      }
      if (ok && record) total.push_back(keys + cpuMs() - before);
    };
    runWord(QStringLiteral("00700"), false);  // connections and TLS set up outside the figures
    for (auto _ : state) {
      for (const QString& word : words) runWord(word, true);
    }
    state.counters["searches"] = static_cast<double>(total.size());
    state.counters["failed"] = failed;
    state.counters["ui_p50_ms"] = bench::percentile(total, 0.5);
    state.counters["ui_p95_ms"] = bench::percentile(total, 0.95);
    state.counters["key_to_char_p50_ms"] = bench::percentile(keyToChar, 0.5);
    state.counters["key_to_char_p95_ms"] = bench::percentile(keyToChar, 0.95);
  }
  hot_keys::HotKeysManager::setInstance(nullptr);
}
BENCHMARK(BM_TitleBarTypeToSearch)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  app_core::QORVLog::logger().setFilter([](app_core::LogLevel) { return false; });
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
