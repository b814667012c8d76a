// The IPO centre at 380 × 725 offscreen, on the main thread's own CPU clock
// (the machine is shared). The newly-listed table is loaded by its view
// model from the simulated market data (its 90 listings, five pages), so
// pushes take the view model's own path:
//  - Push: one snapshot of a row (the row found by symbol, no copy of the
//    list; its repaint waits for the frame): ≤ 20 µs;
//  - PushUnknown: a snapshot of a symbol not in the table: ≤ 1 µs;
//  - TenSeconds: 1,000 pushes a second for 10 s on the window's frame clock
//    (a fake clock, one frame every 16 ms): `repaintsPerFrame` ≤ 1 and
//    `uiCorePercent`, the UI thread's CPU over the 10 s, ≤ 15;
//  - TabSwitch: a tab change to the next frame painted: ≤ 16 ms;
//  - FiftyCards: 50 subscribable cards to their first frame: ≤ 16 ms.
#include "app/module/ipo/pages/ipo_center/available_widget.h"
#include "app/module/ipo/pages/ipo_center/hk_stocks.h"
#include "app/module/ipo/pages/ipo_center/ipo_center_page.h"
#include "app/module/ipo/pages/ipo_center/ipo_center_widget.h"
#include "app/module/ipo/pages/ipo_center/new_listed_widget.h"
#include "app/module/ipo/pages/ipo_center/painted_rows_section.h"
#include "app/config/deployment_settings.h"
#include "app/module/ipo/view_model/ipo_center_vm.h"
#include "app/quote/http/http_manager.h"
#include "app/quote/service/quote_service.h"
#include "app_core/log/qorv_log.h"
#include "app_core/request/network_engine.h"
#include "async/blocking_wait.h"
#include "error_guard/error_guard.h"
#include "simulator/feed_generator.h"
#include "app/quote/message/dispatcher.h"
#include "app/widgets/sliver/sliver_scroll_view.h"
#include "app/widgets/stack/tab_controller.h"
#include "clock/fake_clock.h"
#include "frame/frame_clock.h"

#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QEventLoop>
#include <QTimer>
#include <benchmark/benchmark.h>
#include <ctime>
#include <memory>

namespace {

using namespace qorvi;
using namespace qorvi::module::ipo;

constexpr int kRows = 200;  // the tab-switch case's written table

double cpuMs() {
  timespec ts{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) * 1e3 + static_cast<double>(ts.tv_nsec) / 1e6;
}

QString symbolOf(int i) { return QStringLiteral("%1.hk").arg(2000 + i, 5, 10, QLatin1Char('0')); }

std::vector<quote::ipo::IpoRankItem> rankRows() {
  std::vector<quote::ipo::IpoRankItem> rows;
  rows.reserve(kRows);
  for (int i = 0; i < kRows; ++i) {
    quote::ipo::IpoRankItem r;
    r.symbol = symbolOf(i);
    r.name = QStringLiteral("新股%1号科技").arg(i);
    r.price = 5 + i * 0.01;
    r.issuePrice = 4.8;
    r.firstDayChangeRate = 12.5;
    r.htOneLotProfitFD = 800;
    r.oneLotSuccRate = 5000;
    r.totalChangeRate = -1234;
    r.continuousRiseDays = i % 5;
    r.listingDate = QStringLiteral("20261210");
    rows.push_back(std::move(r));
  }
  return rows;
}

quote::Dispatcher snapshot(const QString& symbol, double last) {
  quote::Dispatcher d;
  d.cmd = quote::MessageRespCmd::snapshot;
  d.symbol = symbol;
  auto s = std::make_shared<quote::SnapshotModel>();
  s->symbol = symbol;
  s->last = last;
  s->change = last - 5;
  d.data = s;
  return d;
}

// Paints of one widget.
class PaintCount final : public QObject {
public:
  explicit PaintCount(QWidget* w) { w->installEventFilter(this); }
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::Paint) ++paints;
    return false;
  }
  int paints = 0;
};

struct Centre {
  // `fakeFrames`: the window's frames come from the bench's clock; else in real time.
  explicit Centre(int tab, bool fakeFrames = true) {
    auto vm = std::make_unique<IPOCenterViewModel>(&time);
    model = vm.get();
    page = std::make_unique<IpoCenterPage>(tab, std::move(vm), nullptr);
    if (fakeFrames) new frame::FrameClock(time, std::chrono::milliseconds(16), page.get());
    page->resize(380, 725);
    page->show();
    for (int i = 0; i < 20 && !page->body()->isStarted(); ++i) QCoreApplication::processEvents();
    QCoreApplication::processEvents();
  }
  void frame() {
    time.advance(std::chrono::milliseconds(16));
    QCoreApplication::processEvents();
  }
  [[nodiscard]] IpoCenterWidget& centre() const { return *page->body()->centerWidget(); }

  clock::FakeClock time;
  IPOCenterViewModel* model = nullptr;
  std::unique_ptr<IpoCenterPage> page;
};

// Every page of the ranking, as the view model loads them.
struct RankTable : Centre {
  explicit RankTable(bool fakeFrames = true) : Centre(3, fakeFrames) {
    bool more = async::blockingWait(model->queryNewListed(true));
    while (more && !model->rankNoMore()) more = async::blockingWait(model->queryNewListed(false));
    for (const quote::ipo::IpoRankItem& row : model->store().rankList.value()) symbols.push_back(row.symbol);
    QCoreApplication::processEvents();
    centre().scrollView()->relayout();
    frame();
    frame();
  }
  std::vector<QString> symbols;
};

void BM_IpoCentrePush(benchmark::State& state) {
  RankTable t;
  int i = 0;
  double total = 0;
  for (auto _ : state) {
    const quote::Dispatcher d = snapshot(t.symbols[std::size_t(i) % t.symbols.size()], 5 + (i % 50) * 0.01);
    const double c0 = cpuMs();
    t.model->onQuoteChanged(d);
    total += cpuMs() - c0;
    if (++i % 16 == 0) t.frame();
  }
  state.counters["us_per_push"] = total * 1e3 / double(state.iterations());
  state.counters["rows"] = double(t.symbols.size());
}
BENCHMARK(BM_IpoCentrePush)->Iterations(20000);

void BM_IpoCentrePushUnknown(benchmark::State& state) {
  RankTable t;
  const quote::Dispatcher d = snapshot(QStringLiteral("00700.hk"), 400);
  double total = 0;
  for (auto _ : state) {
    const double c0 = cpuMs();
    t.model->onQuoteChanged(d);
    total += cpuMs() - c0;
  }
  state.counters["us_per_push"] = total * 1e3 / double(state.iterations());
}
BENCHMARK(BM_IpoCentrePushUnknown)->Iterations(20000);

void BM_IpoCentreTenSeconds(benchmark::State& state) {
  for (auto _ : state) {
    // In real time: the table's frames and its 60-a-second cap follow the wall clock.
    RankTable t(false);
    QWidget* rows = t.centre().newListed()->table()->bodyView()->viewport();
    PaintCount paints(rows);
    const std::uint64_t flushes0 = t.centre().newListed()->table()->bodyView()->flushCount();
    QElapsedTimer wall;
    int n = 0;
    // 1,000 a second, sent as they come due from a 1-ms timer; the loop idles in between.
    QTimer pushes;
    pushes.setTimerType(Qt::PreciseTimer);
    pushes.setInterval(1);
    QObject::connect(&pushes, &QTimer::timeout, [&] {
      for (const qint64 due = wall.elapsed(); n < due; ++n) {
        t.model->onQuoteChanged(snapshot(t.symbols[std::size_t(n % 12)], 5 + (n % 50) * 0.01));
      }
    });
    QEventLoop loop;
    QTimer::singleShot(10'000, &loop, &QEventLoop::quit);
    wall.start();
    const double c0 = cpuMs();
    pushes.start();
    loop.exec();
    pushes.stop();
    const double cpu = cpuMs() - c0;
    const double frames = 10'000.0 / 16;
    state.counters["pushes"] = n;
    state.counters["repaintsPerFrame"] = double(paints.paints) / frames;
    state.counters["flushesPerSecond"] =
        double(t.centre().newListed()->table()->bodyView()->flushCount() - flushes0) / 10;
    state.counters["uiCorePercent"] = cpu / 10'000 * 100;
  }
}
BENCHMARK(BM_IpoCentreTenSeconds)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_IpoCentreTabSwitch(benchmark::State& state) {
  Centre c(1);
  c.model->store().availableList = std::vector<quote::ipo::AvailableItem>(10);
  c.model->store().rankList = rankRows();
  QCoreApplication::processEvents();
  PaintCount paints(c.centre().scrollView()->viewport());
  int tab = 1;
  double total = 0;
  for (auto _ : state) {
    tab = tab == 1 ? 3 : 1;
    const int before = paints.paints;
    const double c0 = cpuMs();
    c.page->body()->tabController()->setIndex(tab);
    for (int i = 0; i < 50 && paints.paints == before; ++i) QCoreApplication::processEvents();
    total += cpuMs() - c0;
  }
  state.counters["ms_to_frame"] = total / double(state.iterations());
}
BENCHMARK(BM_IpoCentreTabSwitch)->Iterations(40);

void BM_IpoCentreFiftyCards(benchmark::State& state) {
  std::vector<quote::ipo::AvailableItem> cards;
  for (int i = 0; i < 50; ++i) {
    quote::ipo::AvailableItem item;
    item.stockCode = symbolOf(i);
    item.stockName = QStringLiteral("新股%1号科技控股有限公司").arg(i);
    item.currency = QStringLiteral("HKD");
    item.isEffect = i % 2 ? QStringLiteral("1") : QStringLiteral("0");
    item.appDealine2 = QStringLiteral("202612221200");
    item.isShowTime = true;
    item.time = 3;
    item.timeUnit = quote::ipo::TimeUnit::day;
    item.ipoDetail.issuePriceF = 3.1;
    item.ipoDetail.issuePriceC = 3.5;
    item.ipoDetail.admissionFee = 3535.27;
    cards.push_back(std::move(item));
  }
  double total = 0;
  for (auto _ : state) {
    Centre c(1);
    QWidget* viewport = c.centre().scrollView()->viewport();
    PaintCount paints(viewport);
    const double c0 = cpuMs();
    c.model->store().availableList = cards;
    for (int i = 0; i < 50 && c.centre().available()->rows()->paintedRows() == 0; ++i) QCoreApplication::processEvents();
    total += cpuMs() - c0;
  }
  state.counters["ms_to_frame"] = total / double(state.iterations());
}
BENCHMARK(BM_IpoCentreFiftyCards)->Iterations(10);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  app_core::QORVLog::logger().setFilter([](app_core::LogLevel) { return false; });
  ErrorGuard::instance().setWindowFlag(QStringLiteral("main"));
  sim::SimulatorThread thread;
  QString error;
  if (!thread.start(&error)) {
    std::fprintf(stderr, "simulator: %s\n", qPrintable(error));
    return 1;
  }
  auto loaded = config::DeploymentSettings::fromJsonText(json::toBytes(thread.simulator().localSettings()),
                                                         thread.simulator().stateDir(), QStringLiteral("sim"));
  config::DeploymentSettings::setShared(loaded.settings);
  app_core::request::NetworkEngine::setTrustedCaCertificates({thread.simulator().caCertificate()});
  quote::QuoteService::shared().initialize(quote::Env::dev);
  quote::HttpManager::shared().init(quote::Env::dev);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
