// A grey quote that moves the first levels and two dashboard figures, set on
// the engine's provider while the grey-market page is shown: the time until
// the page has rebuilt its dashboard cells and its order book (target 2 ms,
// at up to 10 quotes a second).
#include "app/module/quotes/pages/grey_market_detail/grey_dynamic_tab_asset_detail.h"
#include "app/module/quotes/pages/grey_market_detail/grey_market_detail_page.h"
#include "app/quote/grey_market/grey_market_quote_provider.h"
#include "fake_hot_keys_platform.h"
#include "hot_keys/hot_keys_manager.h"

#include <QApplication>
#include <QElapsedTimer>
#include <cmath>
#include <benchmark/benchmark.h>

namespace {

using namespace qorvi;

quote::GreyMarketQuote quoteOf(int round) {
  const double step = (round % 20) * 0.01;
  return quote::GreyMarketQuote::fromJson(Json{{"stockCode", "02590.HK"},
                                               {"offerPrice", "16.80"},
                                               {"open", "17.00"},
                                               {"high", QString::number(17.5 + step, 'f', 2).toStdString()},
                                               {"askPrice1", QString::number(17.3 + step, 'f', 2).toStdString()},
                                               {"askOrderShare1", std::to_string(12'500 + round % 7 * 100)},
                                               {"askOrderQty1", "3"},
                                               {"askOrderShare2", "2m"},
                                               {"bidPrice1", QString::number(17.28 + step, 'f', 2).toStdString()},
                                               {"bidOrderShare1", std::to_string(8'000 + round % 5 * 100)},
                                               {"bidOrderQty1", "2"},
                                               {"volume", std::to_string(1'000'000 + round)}});
}

void settle(int ms) {
  QElapsedTimer timer;
  timer.start();
  while (timer.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

void BM_GreyQuoteRebuild(benchmark::State& state) {
  hot_keys::test::FakeHotKeysPlatform hotKeys;
  hot_keys::HotKeysManager::setInstance(std::make_unique<hot_keys::HotKeysManager>(hotKeys));
  auto& states = quote::GreyMarketQuoteProvider::shared().states();
  states.quotes = quote::GreyQuoteMap{{QStringLiteral("2590"), quoteOf(0)}};
  {
    QWidget window;
    window.resize(480, 900);
    auto* page = new module::quotes::GreyMarketDetailPage(QStringLiteral("02590"), &window);
    page->resize(480, 900);
    window.show();
    settle(300);
    int round = 0;
    for (auto _ : state) {
      // The provider notifies at once: the page's rebuild runs inside this set.
      states.quotes = quote::GreyQuoteMap{{QStringLiteral("2590"), quoteOf(++round)}};
      state.PauseTiming();
      QCoreApplication::processEvents();
      state.ResumeTiming();
    }
    // The rebuild ran inside the timed set, not in the events after it.
    const auto* book = page->content()->detail()->book();
    const double want = 17.3 + (round % 20) * 0.01;
    if (!book || std::abs(book->config().asks.at(0).price.value_or(0) - want) > 1e-6) {
      state.SkipWithError("the book was not rebuilt inside the quote's set");
    }
  }
  settle(100);
  hot_keys::HotKeysManager::setInstance(nullptr);
}
BENCHMARK(BM_GreyQuoteRebuild)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
