// The simulator's search per query over the whole listing (p95 target 5 ms),
// and the search history's load and record with 100 entries (target 1 ms each).
#include "app/module/utils/search/search_history_shared.h"
#include "simulator/fund_listing.h"
#include "simulator/search_book.h"
#include "simulator/universe.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>

namespace {

using namespace qorvi;

struct Books {
  sim::Universe universe{20240607};
  sim::FundListing funds{20240607};
  sim::SearchBook search{universe, funds};
};

Books& books() {
  static Books b;
  return b;
}

// Keystroke prefixes drawn from the listing: codes, initials and names.
QStringList keywords() {
  QStringList out;
  const auto& list = books().universe.securities();
  for (qsizetype i = 0; i < list.size() && out.size() < 300; i += list.size() / 100) {
    const sim::Security& s = list[i];
    out << s.code.left(3) << s.nameSc.left(2) << s.nameEn.left(4).toLower();
  }
  return out;
}

void BM_SimulatorSearch(benchmark::State& state) {
  const QStringList words = keywords();
  qsizetype i = 0;
  for (auto _ : state) {
    sim::SearchBook::Query q;
    q.keyword = words[i++ % words.size()];
    benchmark::DoNotOptimize(books().search.search(q));
  }
  state.counters["listing"] = static_cast<double>(books().search.size());
}
BENCHMARK(BM_SimulatorSearch)->Unit(benchmark::kMillisecond)->Repetitions(5)->ComputeStatistics("p95", [](const std::vector<double>& v) {
  std::vector<double> s = v;
  std::sort(s.begin(), s.end());
  return s[static_cast<std::size_t>(0.95 * (s.size() - 1))];
});

module::search::SearchHistory hundred() {
  module::search::SearchHistory h;
  for (int i = 0; i < 100; ++i) h.record(QStringLiteral("keyword%1").arg(i), 1'700'000'000'000'000 + i);
  return h;
}

void BM_HistoryLoad(benchmark::State& state) {
  const QStringList stored = hundred().toStored();
  for (auto _ : state) benchmark::DoNotOptimize(module::search::SearchHistory::fromStored(stored));
}
BENCHMARK(BM_HistoryLoad)->Unit(benchmark::kMicrosecond);

void BM_HistoryRecord(benchmark::State& state) {
  module::search::SearchHistory h = hundred();
  qint64 t = 1'800'000'000'000'000;
  int i = 0;
  for (auto _ : state) {
    h.record(QStringLiteral("new%1").arg(i++), ++t);
    benchmark::DoNotOptimize(h.toStored());
  }
}
BENCHMARK(BM_HistoryRecord)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  return 0;
}
