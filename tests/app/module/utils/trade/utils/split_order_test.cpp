// Splitting an order the exchange refused as too large, against the
// simulated broker: the proposal, the confirmation, one batch at the refused
// order's price and its message; a declined split and an empty proposal send
// nothing; a lost batch answer is shown as unknown and nothing is resent.
#include "../table/order_cancel_fixture.h"
#include "app/module/utils/trade/utils/split_order_records.h"
#include "app/module/utils/trade/utils/split_order_util.h"
#include "app/widgets/button/qorv_button.h"
#include "app/widgets/dialog/qorv_dialog_action.h"
#include "simulator/simulator.h"

#include <QLabel>
#include <gtest/gtest.h>

namespace qorvi::module::trade {
namespace {

const QString kSplitAlgo = QString::fromLatin1(sim::kSplitAlgoPath);
const QString kBatch = QString::fromLatin1(sim::kNewSplitOrderPath);

TEST(SplitOrderRecords, LenientReadingAndTheBatchMessages) {
  const auto algo = SplitOrderAlgoResp::fromJson(Json::parse(
      R"({"tipMaxVolume":"3000","output":[{"stockCode":"00700.HK","hKEXOrderType":"E","orderQty":300000},7,{"orderQty":1}]})"));
  EXPECT_EQ(algo.tipMaxVolume, 3000);
  ASSERT_EQ(algo.output.size(), 1u);  // read up to the first entry that is not an object
  EXPECT_EQ(algo.output[0].orderQty, 300000);
  EXPECT_EQ(SplitOrderAlgoResp::fromJson(Json::object()).tipMaxVolume, 0);
  const auto empty = BatchSplitOrderSubmitResp::fromJson(Json::parse(R"({"output":[]})"));
  EXPECT_EQ(empty.failCount, -1);
  EXPECT_EQ(empty.successCount, -1);
  EXPECT_EQ(BatchSplitOrderSubmitResp::fromJson(empty.toJson()).failCount, -1);

  l10n::L10n::load(QStringLiteral("zh_CN"));
  struct Case {
    qint64 fail, success;
    std::optional<QString> text;
    bool ok;
  };
  const Case cases[] = {
      {0, 3, QStringLiteral("订单已提交"), true},
      {2, 3, QStringLiteral("部分订单提交成功，2笔订单提交失败"), false},
      {5, 0, QStringLiteral("订单提交失败"), false},
      {-1, 3, std::nullopt, false},
      {0, -1, std::nullopt, false},
  };
  for (const Case& c : cases) {
    const auto m = SplitOrderUtil::batchMessage({c.fail, c.success, {}});
    ASSERT_EQ(m.has_value(), c.text.has_value()) << c.fail << "/" << c.success;
    if (!m) continue;
    EXPECT_EQ(m->success, c.ok);
    EXPECT_EQ(m->text.isEmpty(), false);
    if (c.ok) EXPECT_EQ(m->text, *c.text);
  }
}

class SplitOrderSim : public OrderCancelSim {
protected:
  SplitOrderUtil::Args args(qint64 qty) {
    return {.context = home, .tradeManager = &TradeManager::shared(), .stockCode = QStringLiteral("00700.HK"),
            .orderSide = QStringLiteral("Buy"), .hKEXOrderType = QStringLiteral("E"), .orderQty = qty,
            .amountPerHand = 100, .currentPrice = 10.5,
            .loadingText = l10n::L10n::of(home).tradeTab_order_ing()};
  }
  // The dialog's own button inside its action, as the pointer presses it.
  void press(const char* name) {
    ui::QORVDialogAction* action = nullptr;
    ASSERT_TRUE(qorvi::test::waitUntil([&] {
      action = nullptr;
      for (auto* a : window.findChildren<ui::QORVDialogAction*>(QString::fromLatin1(name))) {
        if (a->isVisible()) action = a;
      }
      return action != nullptr;
    }, 5000));
    QTest::mouseClick(action->button(), Qt::LeftButton);
  }
  [[nodiscard]] bool unknownTipShown() const {
    for (auto* l : window.findChildren<QLabel*>(QStringLiteral("orderResultUnknown"))) {
      if (l->isVisible()) return true;
    }
    return false;
  }
};

TEST_F(SplitOrderSim, NewOrderAboveTheLimitIsRefusedThenSplitIntoLegsAtItsPrice) {
  book->setCash(QStringLiteral("A1"), QStringLiteral("HKD"), 1e9);
  providers::NewOrderRequest r{};
  r.hKEXOrderType = QStringLiteral("E");
  r.orderQty = 700000;
  r.orderSide = QStringLiteral("Buy");
  r.stockCode = QStringLiteral("00700.HK");
  r.orderPrice = 10.5;
  r.amountPerHand = 100;
  EXPECT_EQ(async::blockingWait(TradeManager::shared().requestNewOrder(r)).code, "50900");

  routes->clearOrderPosts();
  auto out = qorvi::test::start(SplitOrderUtil::instance().run(args(700000)));
  press("tipsOk");
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return out->done; }, 10000));
  EXPECT_EQ(out->value, SplitOutcome::submitted);
  ASSERT_EQ(routes->orderPosts(kBatch), 1);
  const Json body = *routes->orderPosts().last().json();
  ASSERT_EQ(body.at("orders").size(), 3u);  // 3,000 + 3,000 + 1,000 lots
  for (const Json& leg : body.at("orders")) {
    EXPECT_EQ(leg.at("orderPrice").get<double>(), 10.5);
    EXPECT_LE(leg.at("orderQty").get<double>(), 300000);
  }
  EXPECT_NE(std::find(shown.begin(), shown.end(), QStringLiteral("订单已提交")), shown.end());
}

TEST_F(SplitOrderSim, DeclinedOrEmptyProposalSendsNothing) {
  auto declined = qorvi::test::start(SplitOrderUtil::instance().split(args(700000)));
  press("tipsCancel");
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return declined->done; }, 10000));
  EXPECT_EQ(declined->value, false);
  // No legs at all: the failure toast, nothing sent.
  auto empty = qorvi::test::start(SplitOrderUtil::instance().split(args(0)));
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return empty->done; }, 10000));
  EXPECT_EQ(empty->value, false);
  EXPECT_EQ(routes->orderPosts(kBatch), 0);
  EXPECT_NE(std::find(shown.begin(), shown.end(), QStringLiteral("获取拆单结果失败")), shown.end());
}

TEST_F(SplitOrderSim, LostBatchAnswerIsUnknownAndNothingIsSentAgain) {
  book->setCash(QStringLiteral("A1"), QStringLiteral("HKD"), 1e9);
  book->script(kBatch, sim::OrderScript::acceptThenDrop());
  auto out = qorvi::test::start(SplitOrderUtil::instance().run(args(700000)));
  press("tipsOk");
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return unknownTipShown(); }, 15000));
  settle(300);
  EXPECT_FALSE(out->done);  // waits for the tip
  press("tipsOk");
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return out->done; }, 10000));
  EXPECT_EQ(out->value, SplitOutcome::unknown);
  settle(500);
  EXPECT_EQ(routes->orderPosts(kBatch), 1);
  // The legs went in: today's orders show them after the reload.
  EXPECT_EQ(book->account("A1").todayOrders.size(), 3);
}

TEST_F(SplitOrderSim, NotOnlineRefusalShowsTheDialog) {
  book->script(kBatch, sim::OrderScript::refuse(QStringLiteral("30060"), QStringLiteral("请致电下单")));
  auto out = qorvi::test::start(SplitOrderUtil::instance().run(args(700000)));
  press("tipsOk");
  // The confirmation goes; the not-online dialog comes with its own OK.
  settle(800);
  EXPECT_FALSE(out->done);
  press("tipsOk");
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return out->done; }, 10000));
  EXPECT_EQ(out->value, SplitOutcome::notPlaced);
  EXPECT_EQ(routes->orderPosts(kBatch), 1);
}

}  // namespace
}  // namespace qorvi::module::trade
