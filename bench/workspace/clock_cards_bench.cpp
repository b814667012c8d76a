// Ten clock cards (the three zones in turn) on one shared market clock, their
// bodies 184 × 114 shown offscreen.
//
// clock_cards/tick: one 250 ms tick of the clock (the one format of the
// three zones handed to every card) and the bodies whose second turned
// repainting (rendered into an image: an offscreen window need not be
// exposed to paint). Target: at most 0.3 ms a tick for the ten together;
// the counters give the mean tick and the ticks that turn a second, in which
// all ten repaint.
#include "app/module/custom/card/clock/clock_card.h"
#include "app/module/custom/card/clock/clock_card_data.h"
#include "app/module/custom/card/clock/clock_card_view_model.h"
#include "clock/fake_clock.h"

#include <QElapsedTimer>
#include <QGridLayout>
#include <QImage>
#include <QPainter>
#include <QWidget>
#include <benchmark/benchmark.h>
#include <algorithm>
#include <memory>
#include <vector>

namespace {

using namespace qorvi;
using namespace std::chrono_literals;

void clockTick(benchmark::State& state) {
  clock::FakeClock fake(QDateTime(QDate(2026, 6, 3), QTime(1, 30), Qt::UTC));
  core::ClockManager clock(fake);
  const core::TimeArea zones[] = {core::TimeArea::beijing, core::TimeArea::usEast, core::TimeArea::usCentral};
  std::vector<std::shared_ptr<module::custom::ClockCardViewModel>> models;
  auto page = std::make_unique<QWidget>();
  auto* grid = new QGridLayout(page.get());
  grid->setContentsMargins(0, 0, 0, 0);
  grid->setSpacing(0);
  std::vector<QWidget*> bodies;
  for (int i = 0; i < 10; ++i) {
    ccview::CCCardConfig c;
    c.id = QStringLiteral("clock_card_%1").arg(i);
    c.type = QStringLiteral("clock_card");
    c.data = std::make_unique<module::custom::ClockCardData>(zones[i % 3]);
    auto vm = std::make_shared<module::custom::ClockCardViewModel>(std::move(c), clock);
    auto* body = new module::custom::ClockCardBody(*vm, page.get());
    body->setFixedSize(184, 114);
    grid->addWidget(body, i / 5, i % 5);
    bodies.push_back(body);
    models.push_back(std::move(vm));
  }
  page->show();
  std::vector<core::DateFormatResult> shown(bodies.size());
  // One frame of the window: one painter, each repainted body at its place.
  QImage frame(QSize(5 * 184, 2 * 114), QImage::Format_ARGB32_Premultiplied);
  // Each body is rendered only when the tick changed what it shows, as the
  // window repaints only what asked for it.
  std::vector<double> turning;
  double total = 0;
  for (auto _ : state) {
    QElapsedTimer t;
    t.start();
    fake.advance(250ms);
    bool turned = false;
    QPainter painter(&frame);
    for (std::size_t i = 0; i < bodies.size(); ++i) {
      if (models[i]->shownTime() == shown[i]) continue;
      shown[i] = models[i]->shownTime();
      bodies[i]->render(&painter, bodies[i]->pos(), QRegion(), QWidget::DrawWindowBackground);
      turned = true;
    }
    painter.end();
    const double ms = double(t.nsecsElapsed()) / 1e6;
    total += ms;
    if (turned) turning.push_back(ms);
    state.SetIterationTime(ms / 1000.0);
  }
  std::sort(turning.begin(), turning.end());
  state.counters["per_tick_ms"] = total / double(std::max<std::int64_t>(1, state.iterations()));
  state.counters["second_tick_p50_ms"] = turning.empty() ? 0 : turning[turning.size() / 2];
  state.counters["second_tick_p95_ms"] = turning.empty() ? 0 : turning[turning.size() * 95 / 100];
  for (const auto& vm : models) vm->dispose();
}

BENCHMARK(clockTick)->Name("clock_cards/tick")->UseManualTime()->Iterations(20000)->Unit(benchmark::kMicrosecond);

}  // namespace
