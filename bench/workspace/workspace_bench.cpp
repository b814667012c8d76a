// The card canvas under load: the magnet search over 24 cards, one drag or
// corner-resize pointer move on a 24-card canvas from the event to the end of
// the repaint, a scripted drag on the window's frame clock, a publish to a
// group of 24 cards, reading and writing a 24-card tab, a rebuild with one
// changed record, and the grid over a full-HD canvas (also with a card a
// million pixels away).
#include "ccview/cc_card.h"
#include "ccview/cc_card_controller.h"
#include "ccview/cc_card_manager.h"
#include "ccview/cc_grid.h"
#include "ccview/cc_layout.h"
#include "ccview/cc_link_manager.h"
#include "ccview/cc_view_container.h"
#include "ccview/cc_view_resize.h"
#include "frame/frame_clock.h"
#include "frame/ticker.h"
#include "support/allocation_counter.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QWindow>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <ctime>
#include <benchmark/benchmark.h>
#include <memory>
#include <vector>

namespace {

using namespace qorvi;
using namespace qorvi::ccview;

const QString kBenchType = QStringLiteral("bench_card");

// Milliseconds of CPU this thread has used: on a shared machine the wall
// clock's tail is other processes' time slices.
double threadCpuMs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

double percentile(std::vector<double> samples, double p) {
  if (samples.empty()) return 0;
  std::sort(samples.begin(), samples.end());
  return samples[std::size_t(p * double(samples.size() - 1))];
}

class BenchData final : public CCCardData {
public:
  explicit BenchData(QString symbol = {}) : symbol(std::move(symbol)) {}
  std::unique_ptr<CCCardData> copy() const override { return std::make_unique<BenchData>(symbol); }
  Json toJson() const override { return Json{{"symbol", symbol.toStdString()}}; }
  bool equals(const CCCardData& other) const override {
    const auto* o = dynamic_cast<const BenchData*>(&other);
    return o && o->symbol == symbol;
  }
  std::size_t hash() const override { return qHash(symbol); }
  QString symbol;
};

// Content that paints a cached 400 × 300 picture and counts its paints.
class PictureBody final : public QWidget {
public:
  explicit PictureBody(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_OpaquePaintEvent); }
  int paints = 0;

protected:
  void paintEvent(QPaintEvent*) override {
    static const QImage picture = [] {
      QImage image(400, 300, QImage::Format_ARGB32_Premultiplied);
      image.fill(QColor(30, 60, 90));
      QPainter p(&image);
      p.setPen(Qt::white);
      for (int i = 0; i < 300; i += 6) p.drawLine(0, i, 400, 300 - i);
      return image;
    }();
    ++paints;
    QPainter(this).drawImage(0, 0, picture);
  }
};

class BenchCard final : public CCCard {
public:
  using CCCard::CCCard;
  QWidget* buildTitleBar(QWidget* parent) override {
    auto* bar = new QWidget(parent);
    bar->setFixedHeight(32);
    return bar;
  }
  QWidget* buildContent(QWidget* parent) override {
    body = new PictureBody(parent);
    return body;
  }
  CCLinkTypes publishTypes() const override { return {CCLinkEventType::symbol}; }
  CCLinkTypes listenTypes() const override { return {CCLinkEventType::symbol}; }
  void onEvent(const CCLinkEvent& event) override {
    ++events;
    if (saveOnEvent && context) {
      // As a card's view model would: take the symbol and save the record.
      CCCardConfig next = config();
      next.data = std::make_unique<BenchData>(static_cast<const CCLinkSymbolEvent&>(event).symbol);
      updateConfig(context, next, true);
    }
  }
  void init(QWidget* frame) override { context = frame; }

  PictureBody* body = nullptr;
  QWidget* context = nullptr;
  bool saveOnEvent = false;
  int events = 0;
};

struct BenchCards {
  std::vector<std::shared_ptr<BenchCard>> built;
  BenchCards() {
    CCCardInfo info;
    info.type = kBenchType;
    info.cardBuilder = [this](const CCCardConfig& config) -> std::shared_ptr<CCCard> {
      auto card = std::make_shared<BenchCard>(config);
      built.push_back(card);
      return card;
    };
    info.dataBuilder = [](const Json& json) -> std::unique_ptr<CCCardData> {
      return std::make_unique<BenchData>(QString::fromStdString(json.value("symbol", std::string())));
    };
    CCCardManager::shared().register_(info);
  }
  BenchCard* card(const QString& id) const {
    for (const auto& c : built) {
      if (c->config().id == id) return c.get();
    }
    return nullptr;
  }
};

// 24 cards of 300 × 220 in a 6 × 4 grid with 20-pixel gaps (no edge within
// snapping distance of another), every one in group 1.
std::vector<CCCardConfig> grid24() {
  std::vector<CCCardConfig> configs;
  for (int i = 0; i < 24; ++i) {
    CCCardConfig c;
    c.id = QStringLiteral("card_%1").arg(i);
    c.type = kBenchType;
    c.x = 10 + (i % 6) * 320;
    c.y = 10 + (i / 6) * 250;
    c.width = 300;
    c.height = 220;
    c.minWidth = 200;
    c.minHeight = 120;
    c.zIndex = i;
    c.groupId = 1;
    c.data = std::make_unique<BenchData>(QStringLiteral("%1.hk").arg(i, 5, 10, QLatin1Char('0')));
    configs.push_back(std::move(c));
  }
  return configs;
}

void drain() {
  for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
}

struct Canvas {
  BenchCards cards;
  QWidget window;
  std::shared_ptr<CCCardController> controller;
  CCLayout* canvas = nullptr;
  int listened = 0;
  streams::Subscription listener;

  Canvas() {
    controller = std::make_shared<CCCardController>(grid24(), CCLayoutConfig{});
    listener = controller->addConfigListener([this](const auto&, const auto&) { ++listened; });
    window.resize(1920, 1080);
    canvas = new CCLayout(controller, QColor(Qt::gray), QColor(Qt::blue), &window);
    canvas->setGeometry(0, 0, 1920, 1080);
    window.show();
    drain();
  }
};

void BM_InMagnet24Cards(benchmark::State& state) {
  BenchCards cards;
  CCCardController controller(grid24(), CCLayoutConfig{});
  const QRectF canvas(0, 0, 1920, 1080);
  // Near nothing: the whole search runs every time.
  const QRectF moving(150, 150, 300, 220);
  long allocations = 0;
  for (auto _ : state) {
    const long before = bench::allocationCount();
    auto shift = controller.inMagnet(QStringLiteral("card_0"), CCMagnetMatchType::all, moving, canvas);
    allocations += bench::allocationCount() - before;
    benchmark::DoNotOptimize(shift);
  }
  state.counters["allocations_per_call"] = double(allocations) / double(state.iterations());
}
BENCHMARK(BM_InMagnet24Cards)->Unit(benchmark::kMicrosecond);

// One pointer move of a gesture on card 0's `region`, from the event to the
// end of the repaint it causes.
void pointerMoves(benchmark::State& state, bool resize) {
  Canvas c;
  CCViewContainer* frame = c.canvas->frameOf(QStringLiteral("card_0"));
  QWidget* region = nullptr;
  QPoint at;
  if (resize) {
    const QRect handle = CCViewResize::placement(ResizeType::resizeDownRight, frame->size());
    region = frame->childAt(handle.center());
    at = handle.center();
  } else {
    region = frame->childAt(QPoint(40, 10));
    at = QPoint(40, 10);
  }
  const QPoint press = region->mapFrom(frame, at);
  // The pointer moves on the screen; the region moves with the card it drags.
  const QPoint origin = region->mapToGlobal(QPoint(0, 0));
  const auto send = [&](QEvent::Type type, QPoint fromOrigin, Qt::MouseButtons buttons) {
    const QPointF global(origin + fromOrigin);
    QMouseEvent e(type, region->mapFromGlobal(global), global, Qt::LeftButton, buttons, Qt::NoModifier);
    QApplication::sendEvent(region, &e);
  };
  send(QEvent::MouseButtonPress, press, Qt::LeftButton);
  // Past the pan slop: the gesture has started.
  send(QEvent::MouseMove, press + QPoint(5, 5), Qt::LeftButton);
  drain();
  // The repaint of the focus change the press made (every card's border).
  QEvent settle(QEvent::UpdateRequest);
  QCoreApplication::sendEvent(c.window.windowHandle(), &settle);
  // The far card: card 23 at the bottom right is neither covered nor uncovered.
  PictureBody* far = c.cards.card(QStringLiteral("card_23"))->body;
  const int farPaints = far->paints;
  const int listenedBefore = c.listened;
  std::vector<double> samples;
  std::vector<double> cpu;
  QElapsedTimer timer;
  int step = 0;
  for (auto _ : state) {
    ++step;
    const double cpuStart = threadCpuMs();
    const QPoint to = press + QPoint(6 + step % 40, 6 + (step * 3) % 30);
    timer.start();
    send(QEvent::MouseMove, to, Qt::LeftButton);
    QCoreApplication::sendPostedEvents();
    // The repaint the move asked for, now rather than on the platform's update timer.
    QEvent paint(QEvent::UpdateRequest);
    QCoreApplication::sendEvent(c.window.windowHandle(), &paint);
    samples.push_back(double(timer.nsecsElapsed()) / 1e6);
    cpu.push_back(threadCpuMs() - cpuStart);
  }
  send(QEvent::MouseButtonRelease, press, Qt::NoButton);
  state.counters["p50_ms"] = percentile(samples, 0.5);
  state.counters["p99_ms"] = percentile(samples, 0.99);
  state.counters["cpu_p50_ms"] = percentile(cpu, 0.5);
  state.counters["cpu_p99_ms"] = percentile(cpu, 0.99);
  state.counters["far_card_paints"] = far->paints - farPaints;
  state.counters["listener_calls_per_move"] = double(c.listened - listenedBefore) / double(state.iterations());
}

void BM_DragPointerMove24Cards(benchmark::State& state) { pointerMoves(state, false); }
BENCHMARK(BM_DragPointerMove24Cards)->Iterations(600)->Unit(benchmark::kMillisecond);

void BM_CornerResizePointerMove24Cards(benchmark::State& state) { pointerMoves(state, true); }
BENCHMARK(BM_CornerResizePointerMove24Cards)->Iterations(600)->Unit(benchmark::kMillisecond);

// A scripted drag at 60 moves a second on the window's frame clock, snapping
// on: a frame is late when it comes more than one frame after its slot.
void BM_ScriptedDragAt60Hz(benchmark::State& state) {
  const int seconds = std::max(1, qEnvironmentVariableIntValue("WORKSPACE_DRAG_SECONDS"));
  const int runFor = qEnvironmentVariableIsSet("WORKSPACE_DRAG_SECONDS") ? seconds : 10;
  for (auto _ : state) {
    Canvas c;
    CCViewContainer* frame = c.canvas->frameOf(QStringLiteral("card_0"));
    frame->onDragStart(QPointF(frame->mapToGlobal(QPoint(40, 10))));
    const QPointF start = frame->mapToGlobal(QPoint(40, 10));
    frame::FrameClock& clock = frame::FrameClock::of(&c.window);
    const double slot = double(clock.interval().count());
    std::vector<double> gaps;
    QElapsedTimer wall;
    qint64 last = -1;
    int moves = 0;
    QEventLoop loop;
    frame::Ticker ticker(clock, [&](std::chrono::milliseconds) {
      const qint64 now = wall.nsecsElapsed();
      if (last >= 0) gaps.push_back(double(now - last) / 1e6);
      last = now;
      ++moves;
      // Back and forth across the neighbour's edge, so the magnet snaps.
      const double dx = 300.0 * std::abs(std::sin(moves / 60.0));
      frame->onDragUpdate(start + QPointF(dx, 0));
      if (wall.elapsed() >= runFor * 1000) loop.quit();
    });
    wall.start();
    ticker.start();
    loop.exec();
    ticker.stop();
    frame->onDragEnd();
    const auto late = std::count_if(gaps.begin(), gaps.end(), [&](double g) { return g > 2 * slot; });
    state.counters["moves_per_s"] = double(moves) / runFor;
    state.counters["late_frames"] = double(late);
    state.counters["max_gap_ms"] = gaps.empty() ? 0 : *std::max_element(gaps.begin(), gaps.end());
    state.counters["slot_ms"] = slot;
  }
}
BENCHMARK(BM_ScriptedDragAt60Hz)->Iterations(1)->Unit(benchmark::kSecond);

struct PlainListener final : CCLinkListener {
  int events = 0;
  CCLinkTypes listenTypes() const override { return {CCLinkEventType::symbol}; }
  void onEvent(const CCLinkEvent&) override { ++events; }
};

void BM_Publish24Listeners(benchmark::State& state) {
  CCLinkManager hub;
  std::vector<std::unique_ptr<PlainListener>> listeners;
  for (int i = 0; i < 24; ++i) {
    listeners.push_back(std::make_unique<PlainListener>());
    (void)hub.addLinkListener(1, *listeners.back());
  }
  const auto event = std::make_shared<CCLinkSymbolEvent>(QStringLiteral("00700.hk"));
  for (auto _ : state) hub.publish(1, event);
  benchmark::DoNotOptimize(listeners.front()->events);
}
BENCHMARK(BM_Publish24Listeners)->Unit(benchmark::kMicrosecond);

// A publish to a canvas of 24 linked cards, 4 of which save their record on
// the event: one canvas rebuild follows, however many saved.
void BM_PublishThenFourSaves(benchmark::State& state) {
  Canvas c;
  for (int i = 1; i <= 4; ++i) c.cards.card(QStringLiteral("card_%1").arg(i))->saveOnEvent = true;
  CCViewContainer* publisher = c.canvas->frameOf(QStringLiteral("card_0"));
  int rebuilds = 0;
  int n = 0;
  for (auto _ : state) {
    const int before = c.canvas->rebuildCount();
    CCLinkManager::publishEvent(publisher, std::make_shared<CCLinkSymbolEvent>(QString::number(++n)));
    drain();
    rebuilds += c.canvas->rebuildCount() - before;
  }
  state.counters["rebuilds_per_publish"] = double(rebuilds) / double(state.iterations());
}
BENCHMARK(BM_PublishThenFourSaves)->Iterations(200)->Unit(benchmark::kMicrosecond);

void BM_ReadAndWrite24CardTab(benchmark::State& state) {
  BenchCards cards;
  Json tab = Json::array();
  for (const CCCardConfig& c : grid24()) tab.push_back(c.toJson());
  for (auto _ : state) {
    Json out = Json::array();
    for (std::size_t i = 0; i < tab.size(); ++i) {
      if (const auto config = CCCardConfig::fromJson(tab[i], int(i))) out.push_back(config->toJson());
    }
    benchmark::DoNotOptimize(out);
  }
}
BENCHMARK(BM_ReadAndWrite24CardTab)->Unit(benchmark::kMicrosecond);

// One changed record and a rebuild of the 24 cards: no card or frame is made anew.
void BM_UpdateCardsOneChanged(benchmark::State& state) {
  Canvas c;
  const std::size_t built = c.cards.built.size();
  std::vector<double> samples;
  QElapsedTimer timer;
  int step = 0;
  for (auto _ : state) {
    CCCardConfig changed = *c.controller->find(QStringLiteral("card_5"));
    changed.x = 650 + (++step % 7);
    const int before = c.canvas->rebuildCount();
    timer.start();
    c.controller->onConfigChange(changed, true);
    while (c.canvas->rebuildCount() == before) QCoreApplication::processEvents();
    samples.push_back(double(timer.nsecsElapsed()) / 1e6);
  }
  state.counters["p50_ms"] = percentile(samples, 0.5);
  state.counters["cards_made"] = double(c.cards.built.size() - built);
}
BENCHMARK(BM_UpdateCardsOneChanged)->Iterations(300)->Unit(benchmark::kMillisecond);

void gridPaint(benchmark::State& state, const QRectF& content) {
  QImage image(1920, 1080, QImage::Format_ARGB32_Premultiplied);
  const CCGridConfig grid{true, 42, 42, 1, QColor(0, 0, 0, 13)};
  const QRectF painted(0, 0, 1920, 1080);
  CCGridStrips strips;
  for (auto _ : state) {
    QPainter painter(&image);
    paintGrid(painter, grid, content, painted, strips);
  }
}

void BM_GridPaintFullHd(benchmark::State& state) { gridPaint(state, QRectF(0, 0, 1920, 1080)); }
BENCHMARK(BM_GridPaintFullHd)->Unit(benchmark::kMicrosecond);

void BM_GridPaintFullHdCardFarAway(benchmark::State& state) { gridPaint(state, QRectF(0, 0, 1e6 + 300, 1080)); }
BENCHMARK(BM_GridPaintFullHdCardFarAway)->Unit(benchmark::kMicrosecond);

}  // namespace
