// The order panel's side checks against the simulated broker: a sell whose
// shares sit in the dual-counter twin, a modified buy within buying power once
// the old order is taken off, and the second factor asked for buys only.
#include "order_panel_fixture.h"
#include "app/module/utils/base/trade_help.h"

#include <gtest/gtest.h>

namespace qorvi::module::trade {
namespace {

class OrderPanelChecks : public OrderPanelSim {
protected:
  [[nodiscard]] QString warning() const {
    auto* tip = qobject_cast<QLabel*>(visible("popTipContent"));
    return tip ? tip->text() : QString();
  }
  void holdingOf(const QString& code, double qty) {
    book->setHolding(QStringLiteral("A1"), {code, code, QStringLiteral("腾讯控股"), QStringLiteral("HKD"), qty, 300, 320});
    reloadTradingState();
    ASSERT_TRUE(qorvi::test::waitUntil([&] {
      return TradeHelp::findPositionNum(TradeManager::shared().getCurrentAccountTradeInfo(), code) == qty;
    }, 5000));
  }
  void cancelConfirmation(TradeAction* panel) {
    ASSERT_TRUE(qorvi::test::waitUntil([&] { return confirmations() == 1; }, 5000)) << warning().toStdString();
    pressOk("tipsCancel");
    ASSERT_TRUE(qorvi::test::waitUntil([&] { return !panel->isSubmitting(); }, 5000));
  }
};

TEST_F(OrderPanelChecks, ASellFromTheDualCounterTwinWarnsAndSaysSoInTheConfirmation) {
  const l10n::L10n t = l10n::L10n::of(nullptr);
  book->setDualCounter(QStringLiteral("00700.hk"), QStringLiteral("80700.hk"));
  ASSERT_TRUE(async::blockingWait(TradeManager::shared().requestDualCounterRelationship()));
  holdingOf(QStringLiteral("80700.HK"), 1000);
  TradeAction* panel = open(QStringLiteral("00700.HK"));
  enter(QStringLiteral("320.2"), QStringLiteral("100"));
  settle(100);
  panel->startTrade(true);
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return !warning().isEmpty(); }, 5000));
  EXPECT_EQ(warning(), t.tradePage_tips_content_position_dual());
  pressOk();
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return confirmations() == 1; }, 5000));
  auto* line = qobject_cast<QLabel*>(visible("dualCounterLine"));
  ASSERT_NE(line, nullptr);
  EXPECT_EQ(line->text(), t.tradeTab_tips_dual_warning());
  cancelConfirmation(panel);

  // Without the twin's shares it is the plain shortfall, and no such line.
  holdingOf(QStringLiteral("80700.HK"), 0);
  panel->startTrade(true);
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return !warning().isEmpty(); }, 5000));
  EXPECT_EQ(warning(), t.tradePage_tips_content_insufficient_position());
  pressOk();
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return confirmations() == 1; }, 5000));
  EXPECT_EQ(visible("dualCounterLine"), nullptr);
  cancelConfirmation(panel);
  EXPECT_EQ(routes->orderPosts(kNewOrder), 0);
}

TEST_F(OrderPanelChecks, AModifiedBuyIsCheckedWithoutTheOldOrder) {
  const TradeOrder order = placedOrder();  // 1,000 at 10.5
  pastTheThrottle();
  ASSERT_TRUE(async::blockingWait(
      TradeManager::shared().requestAccountMainAssetsWithParams(true, core::CurrencyType::HKD)));
  const double power = TradeManager::shared().getCurrentAccountTradeInfo().mainAssets.purchasingPower;
  TradeActionContainer::Params p;
  p.tradePageMode = core::TradePageMode::modify;
  p.orderData = order;
  TradeAction* panel = open(QStringLiteral("00700.HK"), p);
  // Lots whose cost is just above the buying power, at most one lot above
  // once the old order's 10,500 is taken off.
  const qint64 lots = qint64(power / 1050) + 1;
  ASSERT_GT(lots * 1050.0, power);
  enter(QStringLiteral("10.5"), QString::number(lots * 100));
  settle(100);
  routes->clearOrderPosts();
  panel->startTrade(false);
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return confirmations() == 1 || !warning().isEmpty(); }, 5000));
  EXPECT_EQ(warning(), QString());
  cancelConfirmation(panel);
  EXPECT_EQ(routes->orderPosts(kModify), 0);
}

TEST_F(OrderPanelChecks, TheSecondFactorIsAskedForBuysAndARefusalSendsNothing) {
  holdingOf(QStringLiteral("00700.HK"), 1000);
  AccountManager::shared().account()->biology2FA = true;
  int asked = 0;
  bool answer = true;
  AccountManager::hooks().invokeAction = [&](QString path, QVariantMap) -> QCoro::Task<QVariant> {
    if (path == AccountManager::kTradeLoginAction) ++asked;
    co_return QVariant(answer);
  };
  TradeAction* panel = open(QStringLiteral("00700.HK"));
  struct Row {
    const char* name;
    bool sell;
    bool answer;
    int asked;
    int sent;
  };
  const Row rows[] = {
      {"buy, passed", false, true, 1, 1},
      {"buy, refused", false, false, 1, 0},
      {"sell", true, false, 0, 1},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    asked = 0;
    answer = r.answer;
    enter(QStringLiteral("320.2"), QStringLiteral("100"));
    settle(100);
    routes->clearOrderPosts();
    panel->startTrade(r.sell);
    confirm();
    ASSERT_TRUE(qorvi::test::waitUntil([&] { return !panel->isSubmitting(); }, 5000));
    settle(300);
    EXPECT_EQ(asked, r.asked);
    EXPECT_EQ(routes->orderPosts(kNewOrder), r.sent);
    finishRun();
  }
  AccountManager::hooks().invokeAction = {};
  AccountManager::shared().account()->biology2FA = false;
}

}  // namespace
}  // namespace qorvi::module::trade
