// The assets page of a signed-in account holding 500 positions, 1,000 of
// today's orders and money in 9 currencies, offscreen at 1700 × 900: a
// trading-state notification (the main assets changed) up to the next
// frame (the page's update of its cards, their repaint and the window's
// flush). The positions and orders below are not built again. Baseline in
// the same run: the same notification with the page hidden behind another
// (the listeners alone, no frame); and the page's own share, its three
// cards updated and repainted.
#include "app/module/main/pages/asset/account_profile.h"
#include "app/module/main/pages/asset/account_profile_card.h"
#include "app/module/main/pages/asset/assert_equivalence.h"
#include "app/module/main/pages/asset/assert_fund.h"
#include "app/module/main/pages/asset/mine_account_card.h"
#include "app/module/main/pages/asset/mine_profile.h"
#include "app/module/main/pages/asset/mine_profile_view_model.h"
#include "app/providers/account_manager.h"
#include "app/providers/l10n/l10n_provider.h"
#include "app/providers/trade_manager.h"

#include <QApplication>
#include <QElapsedTimer>
#include <benchmark/benchmark.h>

namespace {

using namespace qorvi;
using providers::TradeManager;

const QString kAccount = QStringLiteral("80000001");

providers::TradeInfo bigAccount() {
  providers::TradeInfo info = providers::TradeInfo::newEmpty();
  info.mainAssets.purchasingPower = 286540.35;
  info.mainAssets.cashOnFlow = 274040.35;
  info.mainAssets.secMktValue = 1.2e7;
  for (int i = 0; i < 500; ++i) {
    providers::TradePosition p;
    p.stockCode = QStringLiteral("%1.HK").arg(i + 1, 5, 10, QLatin1Char('0'));
    p.stockName = QStringLiteral("股票%1").arg(i);
    info.positionList.push_back(p);
  }
  for (int i = 0; i < 1000; ++i) {
    providers::TradeOrder o;
    o.orderId = QString::number(900000 + i);
    o.stockCode = QStringLiteral("%1.HK").arg(i % 500 + 1, 5, 10, QLatin1Char('0'));
    info.orderList.push_back(o);
  }
  for (const char* code : {"HKD", "USD", "CNY", "EUR", "YEN", "AUD", "CAD", "GNP", "SGD"}) {
    providers::SubAssets s;
    s.currency = QString::fromLatin1(code);
    s.ledgerBalance = 1000;
    s.cashOnFlow = 900;
    s.cashOnHold = 100;
    info.subAssetsList.push_back(s);
  }
  info.subAssetsInterstList = std::vector<providers::AssetInterest>{{-12.5, "HKD"}, {3.2, "USD"}};
  return info;
}

struct Page {
  Page() : page(model) {
    page.resize(1700, 900);
    page.show();
    settle();
  }
  static void settle() {
    for (int i = 0; i < 3; ++i) {
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
      QCoreApplication::processEvents();
    }
  }
  module::main::MineProfileViewModel model;
  module::main::MineProfile page;
};

void signIn() {
  l10n::L10nProvider::shared().setLocale(l10n::AppLocale::zhCN());
  auto a = std::make_shared<providers::Account>();
  a->accountNo = kAccount;
  a->accountType = QStringLiteral("2");
  a->lastLoginTime = QDateTime::currentDateTime();
  a->updateSession(*a->lastLoginTime, QStringLiteral("s"));
  providers::AccountManager::shared().updateAccountList({a});
  providers::AccountManager::shared().updateCurrentAccount(a);
  TradeManager::shared()._setTradeInfoByAccountNo(kAccount, core::CurrencyType::HKD, bigAccount());
}

// The main assets move and the trading state tells its listeners.
[[gnu::noinline]] void notify(double buyingPower) {
  TradeManager::shared().getTradeInfoByAccountNo(kAccount, core::CurrencyType::HKD).mainAssets.purchasingPower =
      buyingPower;
  TradeManager::shared().notifyListeners();
}

[[gnu::noinline]] void nextFrame() {
  QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
}

void BM_AssetsPageCardsOnTradingStateChange(benchmark::State& state) {
  signIn();
  Page p;
  const QWidget* area = reinterpret_cast<const QWidget*>(p.page.accountProfile()->orderPosition());
  double value = 1000;
  for (auto _ : state) {
    QElapsedTimer timer;
    timer.start();
    notify(value += 1);
    nextFrame();
    state.SetIterationTime(static_cast<double>(timer.nsecsElapsed()) / 1e9);
  }
  if (reinterpret_cast<const QWidget*>(p.page.accountProfile()->orderPosition()) != area) {
    state.SkipWithError("the area below was built again");
  }
}
BENCHMARK(BM_AssetsPageCardsOnTradingStateChange)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The page's own share of the same change: its update of the three figure
// cards and their repaint, without the positions and orders (which follow
// the trading state by themselves).
void BM_AssetsPageCardsOnly(benchmark::State& state) {
  signIn();
  Page p;
  QWidget* cards[] = {p.page.accountCard()->equivalence(), p.page.accountCard()->fund(),
                      p.page.accountProfile()->profileCard()};
  double value = 1000;
  for (auto _ : state) {
    TradeManager::shared().getTradeInfoByAccountNo(kAccount, core::CurrencyType::HKD).mainAssets.purchasingPower =
        (value += 1);
    QElapsedTimer timer;
    timer.start();
    p.page.refresh();
    for (QWidget* card : cards) card->repaint();
    state.SetIterationTime(static_cast<double>(timer.nsecsElapsed()) / 1e9);
  }
}
BENCHMARK(BM_AssetsPageCardsOnly)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_AssetsPageHiddenNotificationBaseline(benchmark::State& state) {
  signIn();
  Page p;
  p.page.hide();
  Page::settle();
  double value = 1000;
  for (auto _ : state) {
    QElapsedTimer timer;
    timer.start();
    notify(value += 1);
    nextFrame();
    state.SetIterationTime(static_cast<double>(timer.nsecsElapsed()) / 1e9);
  }
}
BENCHMARK(BM_AssetsPageHiddenNotificationBaseline)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
