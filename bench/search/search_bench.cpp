// The simulator's search per query over the whole listing, at the book's own
// size and topped up to 20,000 securities (target: p95 over the queries 5 ms
// at 20,000, the query_p95_ms counter), and the search history's load and
// record with 100 entries (target 1 ms each).
#include "app/module/utils/search/search_history_shared.h"
#include "simulator/fund_listing.h"
#include "simulator/search_book.h"
#include "simulator/universe.h"

#include <QCoreApplication>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <map>
#include <memory>
#include <vector>

namespace {

using namespace qorvi;

struct Books {
  explicit Books(int listingSize) : universe(20240607, listingSize) {}
  sim::Universe universe;
  sim::FundListing funds{20240607};
  sim::SearchBook search{universe, funds};
};

Books& books(int listingSize) {
  static std::map<int, std::unique_ptr<Books>> all;
  auto& b = all[listingSize];
  if (!b) b = std::make_unique<Books>(listingSize);
  return *b;
}

// Keystroke prefixes drawn from the listing: codes, initials and names.
QStringList keywords(const Books& books) {
  QStringList out;
  const auto& list = books.universe.securities();
  for (qsizetype i = 0; i < list.size() && out.size() < 300; i += list.size() / 100) {
    const sim::Security& s = list[i];
    out << s.code.left(3) << s.nameSc.left(2) << s.nameEn.left(4).toLower();
  }
  return out;
}

// Argument: the listing size (0: the market book's own populations).
void BM_SimulatorSearch(benchmark::State& state) {
  Books& b = books(static_cast<int>(state.range(0)));
  const QStringList words = keywords(b);
  qsizetype i = 0;
  std::vector<double> perQuery;
  for (auto _ : state) {
    sim::SearchBook::Query q;
    q.keyword = words[i++ % words.size()];
    const auto started = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(b.search.search(q));
    perQuery.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count());
  }
  state.counters["listing"] = static_cast<double>(b.search.size());
  // The target is per query: the slowest keywords (short code prefixes with
  // thousands of hits) decide it, not the mean.
  std::sort(perQuery.begin(), perQuery.end());
  state.counters["query_p50_ms"] = perQuery[perQuery.size() / 2];
  state.counters["query_p95_ms"] = perQuery[static_cast<std::size_t>(0.95 * static_cast<double>(perQuery.size() - 1))];
}
BENCHMARK(BM_SimulatorSearch)->Arg(0)->Arg(20'000)->Unit(benchmark::kMillisecond)->Repetitions(5)->ComputeStatistics("p95", [](const std::vector<double>& v) {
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
