// The market book is drawn when a simulator starts (every test that starts
// one pays it once per process and seed) and answers the list pages the
// client times; neither may dominate. Targets: the book drawn in at most
// 200 ms; one sorted, filtered warrant page over the 6,000 warrants in at
// most 5 ms once the day's bars are known.
#include "simulator/market_book.h"
#include "simulator/market_book_routes.h"
#include "simulator/universe.h"

#include <QCoreApplication>
#include <QTimeZone>
#include <benchmark/benchmark.h>

using namespace qorvi;
using namespace qorvi::sim;

namespace {

void BM_DrawBook(benchmark::State& state) {
  quint64 seed = 1000;
  for (auto _ : state) {
    // A fresh seed each time: forSeed keeps the books it drew.
    const MarketBook book(++seed, QDate(2024, 6, 7), {});
    benchmark::DoNotOptimize(book.securities().size());
  }
}
BENCHMARK(BM_DrawBook)->Unit(benchmark::kMillisecond)->Iterations(5);

// Every later simulator of the seed: the shared book joined to a new universe.
void BM_JoinSharedBook(benchmark::State& state) {
  (void)Universe(7);
  for (auto _ : state) {
    const Universe u(7);
    benchmark::DoNotOptimize(u.securities().size());
  }
}
BENCHMARK(BM_JoinSharedBook)->Unit(benchmark::kMillisecond);

void BM_WarrantPage(benchmark::State& state) {
  static const Universe u(20240607);
  const QDateTime now(QDate(2024, 6, 7), QTime(6, 0), QTimeZone::utc());
  const Json body{{"types", Json::array()}, {"status", "N"}, {"gearingRateLow", 1}, {"gearingRateHigh", 5},
                  {"sortField", "premium"}, {"sortType", 1}, {"pageNum", 3}, {"pageSize", 20}};
  (void)book_routes::warrantList(u, body, now);  // the day's bars, once
  for (auto _ : state) {
    benchmark::DoNotOptimize(book_routes::warrantList(u, body, now));
  }
}
BENCHMARK(BM_WarrantPage)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
