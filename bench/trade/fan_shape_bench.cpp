// The asset ring and its legend repainted (target ≤ 1 ms a frame): the
// 264-wide card ring and the 650-wide detail page's ring by kind and by
// currency, each a full repaint of the widget. Baseline in the same run: an
// empty widget of the card's size repainted, what any frame costs.
#include "app/module/utils/trade/assets/fan_shape_detail_widget.h"
#include "app/providers/account_manager.h"
#include "app/providers/l10n/l10n.h"
#include "app/providers/models/account.h"

#include <QApplication>
#include <benchmark/benchmark.h>

namespace {

using namespace qorvi;
using module::trade::FanShapeDetailWidget;

providers::AssetRatio share(const char* code, double amount, double ratio) {
  providers::AssetRatio r;
  r.assetCode = QString::fromLatin1(code);
  r.assetAmount = amount;
  r.ratio = ratio;
  return r;
}

void signIn() {
  auto a = std::make_shared<providers::Account>();
  a->accountNo = QStringLiteral("80000001");
  a->lastLoginTime = QDateTime::currentDateTime();
  a->updateSession(*a->lastLoginTime, QStringLiteral("s"));
  providers::AccountManager::shared().updateAccountList({a});
  providers::AccountManager::shared().updateCurrentAccount(a);
}

void BM_RingRepaint(benchmark::State& state) {
  l10n::L10n::load(QStringLiteral("zh_CN"));
  signIn();
  providers::TradeMainAssets main;
  main.mainAsset = 1'234'567.89;
  main.ledgerBalance = 234'567.89;
  main.secMktValue = 800'000;
  main.fundMktValue = 200'000;
  FanShapeDetailWidget ring({share("HKD", 600'000, 48.6), share("USD", 400'000, 32.4), share("CNY", 134'567.89, 10.9),
                             share("OTHER", 100'000, 8.1)},
                            main, {.showTitle = state.range(0) != 264});
  ring.resize(int(state.range(0)), ring.sizeHint().height());
  ring.switchView(int(state.range(1)));
  ring.show();
  QCoreApplication::processEvents();
  for (auto _ : state) ring.repaint();
  state.SetLabel(state.range(1) == 0 ? "kind" : "currency");
}
BENCHMARK(BM_RingRepaint)->Args({264, 0})->Args({264, 1})->Args({650, 0})->Args({650, 1})
    ->Unit(benchmark::kMicrosecond);

void BM_EmptyWidgetRepaint(benchmark::State& state) {
  QWidget blank;
  blank.resize(264, 240);
  blank.show();
  QCoreApplication::processEvents();
  for (auto _ : state) blank.repaint();
}
BENCHMARK(BM_EmptyWidgetRepaint)->Unit(benchmark::kMicrosecond);

}  // namespace
