// The past orders card in a real window under Xvfb against the demo trading
// book, driven through xdotool: the user picks "卖出" in the table's side
// filter, which the card stores; the next refresh from the title bar asks the
// broker for sells only; a tapped row hands its security to the card's group.
#include "trade_cards_fixture.h"

#include "app/module/custom/card/trade_order/history_order_card_info.h"
#include "app/module/custom/card/trade_order/trade_order_card_data.h"
#include "app/module/custom/card/trade_order/trade_order_custom_card.h"
#include "app/module/utils/tables/trade_order_list/trade_order_card.h"
#include "app/module/utils/tables/trade_order_list/trade_order_view_model.h"
#include "app/module/utils/tables/table/rank_list.h"
#include "app/widgets/table/grid_view.h"
#include "app/widgets/chips/trade_radio_group.h"
#include "hot_keys/hot_keys_manager.h"
#include "packages/hot_keys/fake_hot_keys_platform.h"
#include "simulator/trade_routes.h"
#include "support/x11_tools.h"
#include "support/test_support.h"

#include <QGuiApplication>
#include <QTest>
#include <gtest/gtest.h>

namespace qorvi::module::custom::test {
namespace order_cards_x11_test {

using tables::TradeOrderViewModel;


class OrderCardsX11 : public TradeCardsSim {
protected:
  void SetUp() override {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) GTEST_SKIP() << "runs under Xvfb only";
    if (!qorvi::test::haveXdotool()) GTEST_SKIP() << "needs xdotool";
    hot_keys::HotKeysManager::setInstance(std::make_unique<hot_keys::HotKeysManager>(platform));
    TradeCardsSim::SetUp();
    if (HasFatalFailure()) return;
    // The demo book's orders are dated from the real today.
    clock.setWallTime(qorvi::test::now());
    c->add(historyOrderCardInfo(), tradeOrderCardBuilder());
  }
  void TearDown() override {
    if (c) TradeCardsSim::TearDown();
    hot_keys::HotKeysManager::setInstance(nullptr);
  }

  [[nodiscard]] TradeOrderCustomCard* card() const { return c->card<TradeOrderCustomCard>(); }
  [[nodiscard]] TradeOrderViewModel* table() const {
    TradeOrderCustomCard* card = this->card();
    return card && card->body() && card->body()->table() ? card->body()->table()->viewModel() : nullptr;
  }
  void waitIdle() {
    ASSERT_TRUE(qorvi::test::waitUntil([&] { return table() && !table()->isFetching() && table()->rowCount() > 0; }, 8000));
    qorvi::test::drainEvents(6);
  }
  [[nodiscard]] std::vector<Json> historyBodies() const {
    std::vector<Json> out;
    for (const sim::RecordedRequest& r : sim->requests(QString::fromLatin1(sim::kLoadOrderHisPath))) {
      out.push_back(r.json().value_or(Json()));
    }
    return out;
  }

  hot_keys::test::FakeHotKeysPlatform platform;
};

TEST_F(OrderCardsX11, PickingSellIsStoredTheNextRefreshAsksForSellsAndATappedRowGoesToTheGroup) {
  signIn(sim::kDemoCashAccount);
  ccview::CCCardConfig history = historyOrderCardInfo().defaultConfigBuilder(10, 10, 1);
  history.id = QStringLiteral("trade_order_history_card_1");
  history.groupId = 1;
  history.width = 900;
  history.height = 420;
  // In front: a click on a card behind only brings it forward.
  history.zIndex = 3;
  make({std::move(history), baseTestConfig(QStringLiteral("peer"), {10, 450, 300, 200}, 2, 1)});
  waitIdle();
  const QString id = QStringLiteral("trade_order_history_card_1");

  // "卖出" in the side filter, clicked.
  ui::TradeRadioGroup* sides = card()->body()->findChild<ui::TradeRadioGroup*>(QStringLiteral("orderSides"));
  ASSERT_NE(sides, nullptr);
  ASSERT_EQ(sides->labels().size(), 3);
  ASSERT_TRUE(qorvi::test::clickWidget(sides, sides->itemRect(2).center().toPoint()));
  ASSERT_TRUE(qorvi::test::waitUntil(
      [&] { return stored(id) && stored(id)->dataAs<TradeOrderCardData>()->selectDirect == 2; }, 5000));
  waitIdle();
  EXPECT_EQ(table()->directFilter(), tables::OrderDirect::sell);

  // The title bar's refresh, clicked: the broker is asked for sells.
  sim->clearRequests();
  ccview::CCViewContainer* frame = ccview::CCViewContainer::of(card()->body());
  ASSERT_NE(frame, nullptr);
  auto* bar = frame->findChild<CCCardTitleBar*>();
  ASSERT_NE(bar, nullptr);
  ASSERT_NE(bar->refreshButton(), nullptr);
  ASSERT_TRUE(qorvi::test::clickWidget(bar->refreshButton(), bar->refreshButton()->rect().center()));
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return !historyBodies().empty() && !table()->isFetching(); }, 8000));
  for (const Json& body : historyBodies()) EXPECT_EQ(body.value("orderSide", std::string()), "Sell");
  waitIdle();
  for (const providers::TradeOrder& o : table()->rows()) EXPECT_EQ(o.orderSide, QStringLiteral("Sell"));

  // A row tapped: its security goes to the group once.
  peer->received.clear();
  tables::RankList* list = card()->body()->table()->card()->table();
  ASSERT_NE(list, nullptr);
  table::GridView* view = list->view();
  const QString symbol = table()->getItemSymbol(0);
  ASSERT_FALSE(symbol.isEmpty());
  const QPoint cell = view->cellRect(0, 1).center().toPoint();
  ASSERT_TRUE(qorvi::test::clickWidget(view->viewport(), cell));
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return !peer->received.isEmpty(); }, 5000));
  EXPECT_EQ(peer->received, QStringList{symbol});
}

}  // namespace order_cards_x11_test
}  // namespace qorvi::module::custom::test
