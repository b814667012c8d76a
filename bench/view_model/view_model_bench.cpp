// A view model written a thousand times in one loop turn (a burst of quote
// pushes): the turn that carries the writes and the rebuild they cause, and
// how many rebuilds that is (must be one).
#include "app_core/view_model/filter.h"
#include "app_core/view_model/view_model_builder.h"
#include "app_core/view_model/view_model_notifier.h"

#include <QCoreApplication>
#include <QLabel>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

using namespace qorvi;
using namespace qorvi::view_model;

class TickerViewModel final : public ViewModelNotifier {
public:
  ValueState<int> last = state(0);
  ValueState<int> volume = state(0);
};

constexpr int kWrites = 1000;

// Runs loop turns until `done`; the rebuild is queued, so one turn suffices.
template <class F>
void runTurnsUntil(F done) {
  while (!done()) QCoreApplication::processEvents();
}

void BM_ThousandWritesOneRebuild(benchmark::State& state) {
  int rebuilds = 0;
  auto builder = std::make_unique<ViewModelBuilder<TickerViewModel>>(ViewModelBuilder<TickerViewModel>::Config{
      .create = [] { return std::make_shared<TickerViewModel>(); },
      .builder = [&, label = static_cast<QLabel*>(nullptr)](QWidget&, TickerViewModel& m) mutable -> QWidget* {
        ++rebuilds;
        if (!label) label = new QLabel;
        label->setText(QString::number(m.last.value()));
        return label;
      },
  });
  TickerViewModel& vm = builder->model();
  rebuilds = 0;
  int turns = 0;
  for (auto _ : state) {
    const int before = rebuilds;
    for (int i = 0; i < kWrites; ++i) vm.last = i;
    runTurnsUntil([&] { return rebuilds > before; });
    ++turns;
  }
  QCoreApplication::processEvents();
  state.counters["rebuilds_per_turn"] = turns ? static_cast<double>(rebuilds) / turns : 0;
  state.counters["writes_per_turn"] = kWrites;
  if (rebuilds != turns) state.SkipWithError("more than one rebuild per turn");
}
BENCHMARK(BM_ThousandWritesOneRebuild)->Unit(benchmark::kMicrosecond);

// The same burst on a value a filtered part does not select: no rebuild at all.
void BM_ThousandWritesUnselectedValue(benchmark::State& state) {
  QWidget root;
  auto vm = std::make_shared<TickerViewModel>();
  state::ProviderScope::of(&root).provide(vm);
  int rebuilds = 0;
  filter<TickerViewModel>(
      &root, [](TickerViewModel& m) { return m.last.value(); },
      [&](int) -> QWidget* {
        ++rebuilds;
        return nullptr;
      });
  rebuilds = 0;
  for (auto _ : state) {
    for (int i = 0; i < kWrites; ++i) vm->volume = i;
    QCoreApplication::processEvents();
  }
  state.counters["rebuilds"] = rebuilds;
  if (rebuilds != 0) state.SkipWithError("rebuilt for a value it does not select");
}
BENCHMARK(BM_ThousandWritesUnselectedValue)->Unit(benchmark::kMicrosecond);

}  // namespace
