// An order placed from a trade panel card on a canvas in a navigator page,
// against the simulated broker: confirmed once, sent once with the card's
// security, and not sent again by the run's follow-up.
#include "../../utils/trade/action/order_panel_fixture.h"
#include "app/module/custom/card/trade_panel/trade_panel_card.h"
#include "app/module/custom/card/trade_panel/trade_panel_card_data.h"
#include "app/module/custom/card/trade_panel/trade_panel_card_info.h"
#include "ccview/cc_card_controller.h"
#include "ccview/cc_card_manager.h"
#include "ccview/cc_layout.h"

#include <gtest/gtest.h>

namespace qorvi::module::custom {
namespace trade_panel_order_test {

class PanelCardOrderSim : public trade::OrderPanelSim {
protected:
  void TearDown() override {
    delete canvas;
    canvas = nullptr;
    card.reset();
    settle(100);
    OrderPanelSim::TearDown();
  }
  void makeCard(const QString& symbol) {
    ccview::CCCardInfo info = tradePanelCardInfo();
    info.cardBuilder = [this](const ccview::CCCardConfig& config) -> std::shared_ptr<ccview::CCCard> {
      card = std::dynamic_pointer_cast<TradePanelCard>(tradePanelCardBuilder()(config));
      return card;
    };
    ccview::CCCardManager::shared().register_(info);
    ccview::CCCardConfig config = tradePanelCardInfo().defaultConfigBuilder(10, 10, 1);
    config.id = QStringLiteral("trade_panel_card");
    config.data = std::make_unique<TradePanelCardData>(symbol, QStringLiteral("HKD"));
    std::vector<ccview::CCCardConfig> configs;
    configs.push_back(std::move(config));
    controller = std::make_shared<ccview::CCCardController>(std::move(configs), ccview::CCLayoutConfig{});
    canvas = new ccview::CCLayout(controller, Qt::gray, Qt::blue, home);
    home->layout()->addWidget(canvas);
    canvas->show();
    ASSERT_TRUE(qorvi::test::waitUntil([&] {
      trade::TradeActionContainer* p = card && card->body() ? card->body()->panel() : nullptr;
      return p && p->panel()->quantity > 0;
    }, 8000));
    settle(200);
  }

  std::shared_ptr<ccview::CCCardController> controller;
  ccview::CCLayout* canvas = nullptr;
  std::shared_ptr<TradePanelCard> card;
};

TEST_F(PanelCardOrderSim, AnOrderFromTheCardIsConfirmedAndSentOnce) {
  makeCard(QStringLiteral("00700.HK"));
  trade::TradeActionViewModel* vm = card->body()->panel()->viewModel();
  vm->priceController.setText(QStringLiteral("320.2"));
  vm->amountController.setText(QStringLiteral("300"));
  settle(100);
  routes->clearOrderPosts();
  // The card's own handle on its panel, as a host's submit would.
  card->controller().trade(false);
  confirm();
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return routes->orderPosts(trade::kNewOrder) == 1; }, 8000));
  const QByteArray body = sim->requests(trade::kNewOrder).last().body;
  EXPECT_TRUE(body.contains("\"orderPrice\":320.2,")) << body.toStdString();
  EXPECT_TRUE(body.contains("\"orderQty\":300,")) << body.toStdString();
  EXPECT_TRUE(body.contains("\"orderSide\":\"Buy\"")) << body.toStdString();
  EXPECT_TRUE(body.contains("00700")) << body.toStdString();
  finishRun();
  EXPECT_EQ(routes->orderPosts(trade::kNewOrder), 1);
}

}  // namespace trade_panel_order_test
}  // namespace qorvi::module::custom
