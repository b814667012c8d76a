// The trade statistics screen's price table at its largest (500 levels) in a
// shown offscreen window: handing an answer's levels to the table and painting
// the first frame (target ≤ 5 ms), and one scroll frame (target ≤ 2 ms).
// "rows_laid_out" counts the level rows the table holds after an answer.
#include "app/module/quotes/pages/trade_detail_statistics/statistics_table.h"
#include "app/module/quotes/pages/trade_detail_statistics/trade_statistics.h"

#include <QApplication>
#include <benchmark/benchmark.h>

namespace {

using namespace qorvi;
using namespace qorvi::module;

constexpr int kLevels = 500;

std::vector<ticks::StatisticsDetails> levels(double base) {
  std::vector<ticks::StatisticsDetails> out;
  out.reserve(kLevels);
  for (int i = 0; i < kLevels; ++i) {
    ticks::StatisticsDetails d;
    d.date = QDate(2024, 3, 8);
    d.price = base - 0.2 * i;
    d.buyVolume = 12000 + 37 * i;
    d.sellVolume = 9000 + 11 * (i % 17);
    d.neutralVolume = 400;
    d.volume = *d.buyVolume + *d.sellVolume + *d.neutralVolume;
    d.totalPercent = 100.0 / kLevels;
    out.push_back(d);
  }
  return out;
}

void BM_StatisticsRowsAfterAnAnswer(benchmark::State& state) {
  quotes::TradeStatistics screen(QStringLiteral("00700.hk"), quote::MarketType::hk);
  screen.resize(480, 800);
  screen.show();
  QApplication::processEvents();
  const std::vector<ticks::StatisticsDetails> answers[2] = {levels(420), levels(421)};
  int i = 0;
  for (auto _ : state) {
    screen.viewModel().details = answers[i++ % 2];
    screen.table()->viewport()->repaint();
  }
  state.counters["rows_laid_out"] = screen.rows().rowCount() - quotes::StatisticsTableRows::kFirstLevelRow - 1;
}
BENCHMARK(BM_StatisticsRowsAfterAnAnswer)->Unit(benchmark::kMillisecond);

void BM_StatisticsScrollFrame(benchmark::State& state) {
  quotes::TradeStatistics screen(QStringLiteral("00700.hk"), quote::MarketType::hk);
  screen.resize(480, 800);
  screen.show();
  QApplication::processEvents();
  screen.viewModel().details = levels(420);
  QApplication::processEvents();
  auto* table = screen.table();
  const int max = table->maxVerticalOffset();
  int offset = 0;
  for (auto _ : state) {
    offset = (offset + 36) % std::max(max, 1);
    table->setVerticalOffset(offset);
    table->viewport()->repaint();
  }
  state.counters["max_offset"] = max;
}
BENCHMARK(BM_StatisticsScrollFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
