// Cost of the quote display getters: each text getter stays within the
// formatters' budget (about a microsecond, two heap allocations at most), and
// one pass over a 40-row × 12-column quote table within half a millisecond.
// "allocs/call" counts heap allocations inside the timed loop.
#include "app/module/utils/quotes/quote_model_ext.h"
#include "app/providers/l10n/l10n_number_format.h"

#include "allocation_counter.h"

#include <benchmark/benchmark.h>
#include <QApplication>
#include <cstdlib>
#include <vector>

namespace {

using namespace qorvi;
using namespace qorvi::module::quotes;
namespace D = QuoteModelFieldDisplay;

std::vector<quote::QuoteModel> rows() {
  std::vector<quote::QuoteModel> out;
  const char* symbols[] = {"00700.HK", "600000.SH", "AAPL.US", "000001.SZ"};
  for (int i = 0; i < 40; ++i) {
    quote::QuoteModel m(QString::fromLatin1(symbols[i % 4]));
    m.snapshot = std::make_shared<quote::SnapshotModel>(m.symbol);
    m.staticInfo = std::make_shared<quote::SecurityStaticInfo>(m.symbol);
    auto& s = *m.snapshot;
    s.last = 10.5 + i;
    s.preClose = s.open = s.high = s.low = 10.2 + i;
    s.change = (i % 3) - 1.0;
    s.changeRate = s.change.value() * 1.7;
    s.volume = 23456789 + i;
    s.amount = 234567890.0 * (i + 1);
    s.time = QStringLiteral("2024-03-05 09:31:27");
    s.perTtm = 12.346;
    s.turnoverRate = 1.25;
    s.totalMarketValue = 3.4e11;
    m.staticInfo->stockType = 1;
    m.staticInfo->lotSize = 100;
    out.push_back(std::move(m));
  }
  return out;
}

template <typename Getter>
void runGetter(benchmark::State& state, Getter&& getter) {
  const std::vector<quote::QuoteModel> models = rows();
  std::size_t i = 0;
  const long before = qorvi::bench::allocationCount();
  for (auto _ : state) {
    QString text = getter(models[i++ % models.size()]);
    benchmark::DoNotOptimize(text);
  }
  state.counters["allocs/call"] = benchmark::Counter(
      static_cast<double>(qorvi::bench::allocationCount() - before), benchmark::Counter::kAvgIterations);
}

void BM_PriceStr(benchmark::State& s) { runGetter(s, [](const auto& m) { return D::priceStr(m); }); }
void BM_ChangeStr(benchmark::State& s) { runGetter(s, [](const auto& m) { return D::changeStr(m); }); }
void BM_ChangeRateStr(benchmark::State& s) { runGetter(s, [](const auto& m) { return D::changeRateStr(m); }); }
void BM_VolumeStr(benchmark::State& s) { runGetter(s, [](const auto& m) { return D::volumeStr(m); }); }
void BM_AmountStr(benchmark::State& s) { runGetter(s, [](const auto& m) { return D::amountStr(m); }); }
void BM_ShortTime(benchmark::State& s) { runGetter(s, [](const auto& m) { return D::shortTime(m); }); }
void BM_PerTtmStr(benchmark::State& s) { runGetter(s, [](const auto& m) { return D::perTtmStr(m); }); }
BENCHMARK(BM_PriceStr);
BENCHMARK(BM_ChangeStr);
BENCHMARK(BM_ChangeRateStr);
BENCHMARK(BM_VolumeStr);
BENCHMARK(BM_AmountStr);
BENCHMARK(BM_ShortTime);
BENCHMARK(BM_PerTtmStr);

// One pass over a 40 × 12 table of getters.
void BM_TablePass(benchmark::State& state) {
  const std::vector<quote::QuoteModel> models = rows();
  for (auto _ : state) {
    for (const quote::QuoteModel& m : models) {
      for (const QString& t :
           {D::priceStr(m), D::changeStr(m), D::changeRateStr(m), D::openStr(m), D::highStr(m), D::lowStr(m),
            D::preCloseStr(m), D::volumeStr(m), D::amountStr(m), D::perTtmStr(m), D::turnoverRateStr(m),
            D::totalMarketValueStr(m, nullptr)}) {
        benchmark::DoNotOptimize(t);
      }
    }
  }
}
BENCHMARK(BM_TablePass)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  l10n::installNumberFormatL10n();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
