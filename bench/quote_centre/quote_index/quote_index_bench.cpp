// The quote centre offscreen at 1400 × 800: `updateSelectedStock` between
// two symbols with the pane open (target 0.1 ms, the embedded detail not
// bound, so its own build is left out), and a tap on an already built tab
// up to the painted frame (target 16 ms).
#include "app/module/main/pages/quote/index/quote_index_page.h"
#include "app/module/main/pages/quote/index/quote_index_view_model.h"
#include "app/widgets/tab_bar/tab_bar_view.h"

#include <QApplication>
#include <QCoreApplication>
#include <benchmark/benchmark.h>
#include <chrono>

namespace qorvi {
namespace {

void BM_QuoteCentreUpdateSelectedStock(benchmark::State& state) {
  module::main::QuoteIndexViewModel model;
  model.onTapShowDetail();
  const QString symbols[] = {QStringLiteral("00700.HK"), QStringLiteral("AAPL.US")};
  int i = 0;
  for (auto _ : state) {
    model.updateSelectedStock(symbols[i++ & 1]);
  }
}
BENCHMARK(BM_QuoteCentreUpdateSelectedStock)->Unit(benchmark::kMicrosecond);

void BM_QuoteCentreSwitchToBuiltTab(benchmark::State& state) {
  module::main::QuoteIndexViewModel model;
  module::main::QuoteIndexPage page(model);
  QObject::connect(&model, &state::ChangeNotifier::changed, &page, &module::main::QuoteIndexPage::rebuild);
  page.resize(1400, 800);
  page.show();
  // Every tab built once.
  for (core::QuoteTabCategory tab : model.tabs()) {
    model.onTapTab(tab);
    QCoreApplication::processEvents();
  }
  int i = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    model.onTapTab((i++ & 1) ? core::QuoteTabCategory::fund : core::QuoteTabCategory::selfSelect);
    page.repaint();
    const auto end = std::chrono::steady_clock::now();
    state.SetIterationTime(std::chrono::duration<double>(end - start).count());
  }
}
BENCHMARK(BM_QuoteCentreSwitchToBuiltTab)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(1.0);

}  // namespace
}  // namespace qorvi
