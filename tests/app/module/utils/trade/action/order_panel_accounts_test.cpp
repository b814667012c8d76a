// The order panel with two signed-in accounts: an order goes out only for the
// account its confirmation showed, a modification only as its own order's,
// and a panel closed while its answer is pending shows and sends nothing more.
#include "order_panel_fixture.h"
#include "app/widgets/loading/toast_text.h"

#include <gtest/gtest.h>

namespace qorvi::module::trade {
namespace {

using sim::OrderScript;

const QString kSplitAlgo = QString::fromLatin1(sim::kSplitAlgoPath);
const QString kBatch = QString::fromLatin1(sim::kNewSplitOrderPath);

class OrderPanelAccounts : public OrderPanelSim {
protected:
  OrderPanelAccounts() { boundAccounts = {QStringLiteral("A1"), QStringLiteral("A2")}; }

  void SetUp() override {
    OrderPanelSim::SetUp();
    book->setCash(QStringLiteral("A2"), QStringLiteral("HKD"), 10'000'000);
    signIn(QStringLiteral("A2"));
    current(QStringLiteral("A1"));
  }
  void signIn(const QString& no) {
    ASSERT_TRUE(async::blockingWait(AccountManager::shared().login(no, QStringLiteral("pw-") + no)).isSuccess());
    settle(200);
  }
  void current(const QString& no) {
    (void)AccountManager::shared().switchToAccount(no);
    ASSERT_EQ(AccountManager::shared().account()->accountNo, no);
    settle(200);
  }
  // The value of the confirmation's account row.
  [[nodiscard]] QString confirmedAccountText() const {
    for (QWidget* rows : window.findChildren<QWidget*>(QStringLiteral("orderConfirmRows"))) {
      if (!rows->isVisible()) continue;
      for (auto* value : rows->findChildren<ui::ToastText*>(QStringLiteral("renderItemValue"))) {
        if (value->text().startsWith(u"alias-")) return value->text();
      }
    }
    return {};
  }
};

TEST_F(OrderPanelAccounts, AnAccountChangeWhileTheOrderIsOpenEndsItUnsent) {
  TradeAction* panel = open(QStringLiteral("00700.HK"));
  const l10n::L10n t = l10n::L10n::of(nullptr);
  const QString failed = t.tradePage_tips_submit_order_failed() + QStringLiteral("，");
  struct Row {
    const char* name;
    std::function<void()> change;
    QString notice;
  };
  const Row rows[] = {
      {"switched to the other account", [&] { current(QStringLiteral("A2")); },
       failed + t.accountFind_switch_account_to() + QStringLiteral(" A2")},
      {"the other account signs in", [&] { signIn(QStringLiteral("A2")); },
       failed + t.accountFind_switch_account_to() + QStringLiteral(" A2")},
      {"the account signs out", [&] { AccountManager::shared().handleSessionInvalid(QStringLiteral("A1")); },
       failed + t.marketTab_abnormal_account()},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    if (!AccountManager::shared().getAccount(QStringLiteral("A1"))->isLogin()) signIn(QStringLiteral("A1"));
    current(QStringLiteral("A1"));
    enter(QStringLiteral("320.2"), QStringLiteral("200"));
    settle(100);
    routes->clearOrderPosts();
    shown.clear();
    panel->startTrade(false);
    ASSERT_TRUE(qorvi::test::waitUntil([&] { return confirmations() == 1; }, 5000));
    EXPECT_EQ(confirmedAccountText(), QStringLiteral("alias-A1 A1"));
    r.change();
    // The confirmation closes by itself with the notice; nothing is sent.
    ASSERT_TRUE(qorvi::test::waitUntil([&] { return confirmations() == 0 && !panel->isSubmitting(); }, 5000));
    EXPECT_TRUE(toasted(r.notice)) << r.notice.toStdString();
    settle(300);
    EXPECT_EQ(routes->orderPosts(kNewOrder), 0);
    finishRun();
  }
}

TEST_F(OrderPanelAccounts, ASplitBatchConfirmedBeforeASwitchIsNotSent) {
  book->setCash(QStringLiteral("A1"), QStringLiteral("HKD"), 1e9);
  TradeAction* panel = open(QStringLiteral("00700.HK"));
  enter(QStringLiteral("10.5"), QStringLiteral("700,000"));
  settle(100);
  routes->clearOrderPosts();
  shown.clear();
  panel->startTrade(false);
  confirm();
  // The broker refused the size ("50900"): the split's legs are offered.
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return sim->hits(kSplitAlgo) == 1 && visible("tipsOk"); }, 8000));
  current(QStringLiteral("A2"));
  pressOk();
  const l10n::L10n t = l10n::L10n::of(nullptr);
  const QString notice = t.tradePage_tips_submit_order_failed() + QStringLiteral("，") +
                         t.accountFind_switch_account_to() + QStringLiteral(" A2");
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return toasted(notice); }, 5000)) << notice.toStdString();
  settle(300);
  EXPECT_EQ(routes->orderPosts(kBatch), 0);
  EXPECT_EQ(routes->orderPosts(kNewOrder), 1);
  finishRun();
}

TEST_F(OrderPanelAccounts, AModificationIsItsOwnOrdersOnly) {
  const TradeOrder order = placedOrder();
  ASSERT_EQ(order.accountId, QStringLiteral("A1"));
  pastTheThrottle();
  TradeActionContainer::Params p;
  p.tradePageMode = core::TradePageMode::modify;
  p.orderData = order;
  TradeAction* panel = open(QStringLiteral("00700.HK"), p);
  const l10n::L10n t = l10n::L10n::of(nullptr);

  // Another account current: the modification is refused unsent.
  current(QStringLiteral("A2"));
  routes->clearOrderPosts();
  shown.clear();
  enter(QStringLiteral("10.6"), QStringLiteral("1,000"));
  panel->startTrade(false);
  const QString notice =
      t.tradePage_modify_fail() + QStringLiteral("，") + t.accountFind_switch_account_to() + QStringLiteral(" A2");
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return toasted(notice); }, 5000)) << notice.toStdString();
  settle(300);
  EXPECT_EQ(confirmations(), 0);
  EXPECT_EQ(routes->orderPosts(kModify), 0);
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return !panel->isSubmitting(); }, 3000));

  // Its own account current again: confirmed as A1's, signed with A1's session.
  current(QStringLiteral("A1"));
  enter(QStringLiteral("10.6"), QStringLiteral("1,000"));
  panel->startTrade(false);
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return confirmations() == 1; }, 5000));
  EXPECT_EQ(confirmedAccountText(), QStringLiteral("alias-A1 A1"));
  pressOk();
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return routes->orderPosts(kModify) == 1; }, 5000));
  const auto sent = sim->requests(kModify);
  EXPECT_EQ(sent.last().header("Trade-Session"), users->account("A1")->tradeSession.toUtf8());
  EXPECT_EQ(json::qstr(lastBody(kModify)["accountNo"]), QStringLiteral("A1"));
  finishRun();
}

TEST_F(OrderPanelAccounts, APanelClosedWhileItsAnswerIsPendingDoesNothingMore) {
  struct Row {
    const char* name;
    QString code;
  };
  const Row rows[] = {{"split asked", QStringLiteral("50900")}, {"telephone only", QStringLiteral("30060")}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    TradeAction* panel = open(QStringLiteral("00700.HK"));
    enter(QStringLiteral("320.2"), QStringLiteral("100"));
    settle(100);
    routes->clearOrderPosts();
    book->script(kNewOrder, OrderScript::refuseAfter(r.code, QStringLiteral("稍后"), 600));
    panel->startTrade(false);
    confirm();
    ASSERT_TRUE(qorvi::test::waitUntil([&] { return routes->orderPosts(kNewOrder) == 1; }, 5000));
    delete container;
    container = nullptr;
    settle(1500);
    EXPECT_EQ(sim->hits(kSplitAlgo), 0);
    EXPECT_EQ(routes->orderPosts(kBatch), 0);
    EXPECT_EQ(visible("tipsOk"), nullptr);
    finishRun();
  }
}

}  // namespace
}  // namespace qorvi::module::trade
