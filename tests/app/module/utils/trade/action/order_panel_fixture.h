// An order-entry panel in a window, signed in to a trading account of the
// simulated broker: the panel's own requests served by the simulator, the
// trading state on a fake clock, toasts and dialogs at hand.
#pragma once

#include "../table/order_cancel_fixture.h"
#include "app/module/utils/trade/action/submit_row.h"
#include "app/module/utils/trade/action/trade_action.h"
#include "app/module/utils/trade/action/trade_action_container.h"
#include "app/module/utils/trade/action/trade_action_controller.h"
#include "app/module/utils/trade/widgets/trade_button.h"
#include "simulator/order_panel_routes.h"
#include "app/widgets/button/qorv_button.h"
#include "app/widgets/dialog/qorv_dialog_action.h"
#include "fake_hot_keys_platform.h"
#include "hot_keys/hot_keys_manager.h"

#include "async/spawn.h"

#include <QLabel>
#include <QVBoxLayout>

namespace qorvi::module::trade {

inline const QString kNewOrder = QString::fromLatin1(sim::kNewOrderPath);
inline const QString kModify = QString::fromLatin1(sim::kModifyOrderPath);

class OrderPanelSim : public OrderCancelSim {
protected:
  void SetUp() override {
    hot_keys::HotKeysManager::setInstance(std::make_unique<hot_keys::HotKeysManager>(platform));
    OrderCancelSim::SetUp();
    panelRoutes = std::make_unique<sim::OrderPanelRoutes>(*sim, *users, *book);
    // Enough for every order here: no purchasing-power warning on the way.
    book->setCash(QStringLiteral("A1"), QStringLiteral("HKD"), 10'000'000);
    async::spawn(TradeManager::shared().requestAccountMainAssetsWithParams(true));
    ASSERT_TRUE(qorvi::test::waitUntil(
        [] { return TradeManager::shared().getCurrentAccountTradeInfo().mainAssets.purchasingPower > 1e6; }, 5000));
    auto* layout = new QVBoxLayout(home);
    layout->setContentsMargins(0, 0, 0, 0);
  }
  void TearDown() override {
    delete container;
    container = nullptr;
    controller.reset();
    settle(100);
    panelRoutes.reset();
    OrderCancelSim::TearDown();
    hot_keys::HotKeysManager::setInstance(nullptr);
  }

  // A panel for the symbol, loaded: its price and one lot in the fields.
  TradeAction* open(const QString& symbol, TradeActionContainer::Params p = {}) {
    p.assetId = symbol;
    if (!p.controller) {
      controller = std::make_unique<TradeActionController>();
      p.controller = controller.get();
    }
    container = new TradeActionContainer(std::move(p), home);
    home->layout()->addWidget(container);
    container->show();
    TradeAction* panel = container->panel();
    EXPECT_TRUE(qorvi::test::waitUntil([&] { return panel->quantity > 0 && (container->viewModel()->orderTypesReady || !panel->getIsHKStockMarket()); }, 8000));
    settle(200);
    return panel;
  }
  void enter(const QString& price, const QString& quantity) {
    container->viewModel()->priceController.setText(price);
    container->viewModel()->amountController.setText(quantity);
  }
  [[nodiscard]] int confirmations() const {
    int n = 0;
    for (QWidget* w : window.findChildren<QWidget*>(QStringLiteral("orderConfirmRows"))) n += w->isVisible() ? 1 : 0;
    return n;
  }
  void confirm() {
    ASSERT_TRUE(qorvi::test::waitUntil([&] { return confirmations() == 1; }, 5000)) << tipText().toStdString();
    pressOk();
  }
  [[nodiscard]] QWidget* visible(const char* name) const {
    for (QWidget* w : window.findChildren<QWidget*>(QString::fromLatin1(name))) {
      if (w->isVisible()) return w;
    }
    return nullptr;
  }
  // The tip dialog's OK (or another of its actions), once shown.
  void pressOk(const char* name = "tipsOk") {
    ASSERT_TRUE(qorvi::test::waitUntil([&] { return visible(name) != nullptr; }, 8000));
    auto* ok = qobject_cast<ui::QORVDialogAction*>(visible(name));
    ASSERT_NE(ok, nullptr);
    QTest::mouseClick(ok->button(), Qt::LeftButton);
    settle(100);
  }
  // The run's follow-up: two seconds on the trading state's clock, then the reload.
  void finishRun() {
    settle(200);
    clock.advance(std::chrono::milliseconds(2100));
    settle(500);
    pastTheThrottle();
  }
  // The text of a warning tip showing, if any.
  [[nodiscard]] QString tipText() const {
    auto* tip = window.findChild<QLabel*>(QStringLiteral("popTipContent"));
    return tip ? tip->text() : QString();
  }
  [[nodiscard]] bool toasted(const QString& text) const {
    return std::find(shown.begin(), shown.end(), text) != shown.end();
  }
  [[nodiscard]] Json lastBody(const QString& path) const {
    const auto sent = sim->requests(path);
    return sent.isEmpty() ? Json() : Json::parse(sent.last().body.toStdString());
  }

  hot_keys::test::FakeHotKeysPlatform platform;
  std::unique_ptr<sim::OrderPanelRoutes> panelRoutes;
  std::unique_ptr<TradeActionController> controller;
  TradeActionContainer* container = nullptr;
};

}  // namespace qorvi::module::trade
