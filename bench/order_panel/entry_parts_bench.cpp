// Cost of the order entry's small parts: one quick quantity (exact decimal
// lots and its text; target ≤ 2 µs, beside the same figure in binary
// floating point), one price step from the spread table (target ≤ 1 µs), and
// a search answer of 50 rows to the repainted floating list (target ≤ 4 ms).
#include "app/module/utils/trade/action/quick_amount_view_model.h"
#include "app/module/utils/trade/search/trade_page_search.h"
#include "app/module/utils/trade/search/trade_page_search_container.h"
#include "app/providers/l10n/l10n.h"
#include "app/quote/http/fetcher/kline_fetch_handler.h"
#include "app/widgets/overlay/overlay_host.h"
#include "clock/fake_clock.h"
#include "error_guard/error_guard.h"
#include "support/hk_spreads.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <benchmark/benchmark.h>
#include <cmath>

namespace {

using namespace qorvi;
using namespace qorvi::module::trade;

void BM_QuickQuantityDecimal(benchmark::State& state) {
  QuickAmountViewModel vm(QStringLiteral("00700.HK"),
                          [](const QString&) { return QuickAmountViewModel::AccountFigures{1000.2, 250000, 1050}; });
  const QuickAmount half{QuickAmountType::cashCanBuy, 2};
  for (auto _ : state) benchmark::DoNotOptimize(vm.calcCashToBuy(half, 1, 3.334));
}
BENCHMARK(BM_QuickQuantityDecimal)->Unit(benchmark::kMicrosecond);

// The same figure and text in doubles (what the exact count replaced).
void BM_QuickQuantityBinaryBaseline(benchmark::State& state) {
  double cash = 1000.2;
  for (auto _ : state) {
    benchmark::DoNotOptimize(cash);
    const double lots = std::floor(cash / 2 / 3.334 / 1);
    benchmark::DoNotOptimize(QuickAmountViewModel::formatQuantity(lots * 1));
  }
}
BENCHMARK(BM_QuickQuantityBinaryBaseline)->Unit(benchmark::kMicrosecond);

void BM_PriceStep(benchmark::State& state) {
  bench::loadHongKongSpreads();
  quote::SpreadFetcher& spreads = quote::SpreadFetcher::instance();
  double price = 10.0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(spreads.computePriceStep(core::MarketType::hk, std::nullopt, price));
  }
}
BENCHMARK(BM_PriceStep)->Unit(benchmark::kMicrosecond);

Json fiftyRows() {
  Json list = Json::array();
  for (int i = 0; i < 50; ++i) {
    const std::string code = QStringLiteral("%1.HK").arg(700 + i, 5, 10, QLatin1Char('0')).toStdString();
    list.push_back(Json{{"assetId", code}, {"name", "腾讯控股" + std::to_string(i)},
                        {"assetIdHighlight", Json::array({"007"})}, {"nameHighlight", Json::array({"腾讯"})}});
  }
  return Json{{"assetInfo", Json{{"assetInfoList", list}}}};
}

// From the answer's arrival to the list painted: the debounce fires on the
// fake clock, the search answers at once, the list is built, placed and
// repainted in full.
void BM_SearchAnswerToRepaintedList(benchmark::State& state) {
  ErrorGuard::instance().setWindowFlag(QStringLiteral("main"));
  l10n::L10n::load(QStringLiteral("zh_CN"));
  clock::FakeClock clock;
  const Json payload = fiftyRows();
  QWidget window;
  window.resize(600, 500);
  auto* host = new overlay::OverlayHost(&window);
  host->setGeometry(window.rect());
  auto* page = new QWidget;
  host->setContent(page);
  auto* container = new TradePageSearchContainer(
      {.assetId = QStringLiteral("00700.HK"),
       .search = [&payload](Json) -> QCoro::Task<core::Result<Json, core::CError>> {
         co_return app_core::Success<Json>{payload};
       },
       .clock = &clock},
      page);
  container->setGeometry(20, 20, 320, 44);
  window.show();
  QCoreApplication::processEvents();
  TradePageSearchViewModel* vm = container->viewModel();
  vm->focusListener(true);
  int i = 0;
  for (auto _ : state) {
    vm->setText(QStringLiteral("0%1").arg(i++ % 2 ? QStringLiteral("07") : QStringLiteral("7")));
    clock.advance(std::chrono::milliseconds(300));
    QWidget* list = container->search()->list();
    if (!list || vm->searchResultList().size() != 50) {
      state.SkipWithError("no list");
      break;
    }
    list->repaint();
  }
  delete container;
}
BENCHMARK(BM_SearchAnswerToRepaintedList)->Unit(benchmark::kMillisecond);

}  // namespace
