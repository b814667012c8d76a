// Event bus delivery cost: from fire() until every one of 100 handlers has run
// (the bus delivers on a later loop turn), and the synchronous subject for
// comparison.
#include "streams/streams.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>

namespace {

struct Tick {
  int n = 0;
};
struct Unrelated {};

constexpr int kHandlers = 100;

void BM_EventBusFireToDeliver(benchmark::State& state) {
  qorvi::streams::EventBus bus;
  int delivered = 0;
  std::vector<qorvi::streams::Subscription> subs;
  for (int i = 0; i < kHandlers; ++i) {
    subs.push_back(bus.on<Tick>([&delivered](const Tick& t) { delivered += t.n; }));
  }
  // Handlers of another type share the bus and must be skipped cheaply.
  auto other = bus.on<Unrelated>([](const Unrelated&) {});
  for (auto _ : state) {
    delivered = 0;
    bus.fire(Tick{1});
    while (delivered < kHandlers) {
      QCoreApplication::sendPostedEvents();
    }
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_EventBusFireToDeliver);

// Many events fired in one turn, drained together: the per-event cost when busy.
void BM_EventBusBurstOf1000(benchmark::State& state) {
  qorvi::streams::EventBus bus;
  long delivered = 0;
  std::vector<qorvi::streams::Subscription> subs;
  for (int i = 0; i < kHandlers; ++i) {
    subs.push_back(bus.on<Tick>([&delivered](const Tick& t) { delivered += t.n; }));
  }
  for (auto _ : state) {
    delivered = 0;
    for (int i = 0; i < 1000; ++i) {
      bus.fire(Tick{1});
    }
    while (delivered < 1000L * kHandlers) {
      QCoreApplication::sendPostedEvents();
    }
  }
  state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_EventBusBurstOf1000);

void BM_PublishSubjectAdd(benchmark::State& state) {
  qorvi::streams::PublishSubject<Tick> subject;
  int delivered = 0;
  std::vector<qorvi::streams::Subscription> subs;
  for (int i = 0; i < kHandlers; ++i) {
    subs.push_back(subject.listen([&delivered](const Tick& t) { delivered += t.n; }));
  }
  for (auto _ : state) {
    subject.add(Tick{1});
  }
  benchmark::DoNotOptimize(delivered);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PublishSubjectAdd);

}  // namespace
