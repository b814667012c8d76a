// The asset summary card's blocks taking one change of the trading data.
//
// asset_card/trade_change_repaint: the total-asset block and the money block
// of a signed-in cash account (six detail rows, four currencies) shown
// offscreen, 372 wide; each iteration changes the total, today's profit and
// one currency's cash, hands the new figures to both blocks and repaints
// them (rendered into an image). Target: at most 2 ms an iteration.
#include "app/module/custom/card/asset_detail/my_fund.h"
#include "app/module/custom/card/asset_detail/total_asset.h"
#include "app/providers/l10n/l10n_provider.h"

#include <QImage>
#include <QVBoxLayout>
#include <QWidget>
#include <benchmark/benchmark.h>

#include <memory>

namespace {

using namespace qorvi;

providers::SubAssets money(const char* code, double cash) {
  providers::SubAssets s;
  s.currency = QString::fromLatin1(code);
  s.ledgerBalance = cash;
  s.cashOnFlow = cash * 0.9;
  s.cashOnHold = cash * 0.1;
  s.accruedInterest = -1.5;
  return s;
}

void tradeChangeRepaint(benchmark::State& state) {
  l10n::L10nProvider::shared().setLocale(l10n::AppLocale::zhCN());
  auto page = std::make_unique<QWidget>();
  auto* total = new module::custom::TotalAsset({});
  auto* fund = new module::custom::MyFund;
  auto* column = new QVBoxLayout(page.get());
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addWidget(total);
  column->addWidget(fund);
  column->addStretch(1);
  page->resize(372, 900);
  page->show();
  // Painted into an image: an offscreen window need not be exposed to paint.
  QImage frame(page->size(), QImage::Format_ARGB32_Premultiplied);

  module::custom::TotalAsset::State s;
  s.loggedIn = true;
  s.mainAssets.mainAsset = 3'156'139.05;
  s.mainAssets.purchasingPower = 456'379.76;
  s.mainAssets.cashOnFlow = 456'379.76;
  s.mainAssets.secMktValue = 1'366'114.08;
  s.mainAssets.fundMktValue = 1'321'142.90;
  std::vector<providers::SubAssets> subs{money("CNY", 45'210.88), money("HKD", 286'540.35), money("USD", 12'380.12),
                                         money("EUR", 3'200.50)};
  total->setState(s);
  fund->setFunds(true, false, subs);
  page->render(&frame);
  double step = 0;
  for (auto _ : state) {
    step += 0.01;
    s.mainAssets.mainAsset += step;
    s.mainAssets.todayProfit = step * 100 - 50;
    subs[1].ledgerBalance = *subs[1].ledgerBalance + step;
    total->setState(s);
    fund->setFunds(true, false, subs);
    page->render(&frame);
  }
}

BENCHMARK(tradeChangeRepaint)->Name("asset_card/trade_change_repaint")->Unit(benchmark::kMillisecond);

}  // namespace
