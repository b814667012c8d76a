// Ten clock cards (the three zones in turn) on one shared market clock, their
// bodies 184 × 114 shown offscreen.
//
// clock_cards/tick: one 250 ms tick of the clock (the one format of the
// three zones handed to every card) and the ten bodies repainting it
// (rendered into an image: an offscreen window need not be exposed to
// paint). Target: at most 0.3 ms an iteration for the ten together.
#include "app/module/custom/card/clock/clock_card.h"
#include "app/module/custom/card/clock/clock_card_data.h"
#include "app/module/custom/card/clock/clock_card_view_model.h"
#include "clock/fake_clock.h"

#include <QGridLayout>
#include <QImage>
#include <QWidget>
#include <benchmark/benchmark.h>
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
  QImage frame(QSize(184, 114), QImage::Format_ARGB32_Premultiplied);
  for (auto _ : state) {
    fake.advance(250ms);
    for (QWidget* body : bodies) body->render(&frame);
  }
  for (const auto& vm : models) vm->dispose();
}

BENCHMARK(clockTick)->Name("clock_cards/tick")->Unit(benchmark::kMicrosecond);

}  // namespace
