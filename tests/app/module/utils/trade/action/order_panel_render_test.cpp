// The order panel as it paints in both themes: a Hong Kong panel with its
// order type, a US panel with its session row, a grey-market panel, a
// modification, the confirmation and the market-order tip. Each screen is
// grabbed; the themes must give different pixels and the screen its texts.
#include "order_panel_fixture.h"
#include "app/module/utils/trade/grey_market/trade_page_grey_search.h"
#include "app/module/utils/trade/action/trade_direction_row.h"
#include "app/module/utils/trade/widgets/trade_page_order_type_tips.h"
#include "app_theme/app_theme.h"
#include "app_theme/themes.h"
#include "support/painted_texts.h"

#include <QImage>
#include <QLineEdit>
#include <gtest/gtest.h>

namespace qorvi::module::trade {
namespace {

class OrderPanelRender : public OrderPanelSim, public ::testing::WithParamInterface<bool> {
protected:
  void SetUp() override {
    OrderPanelSim::SetUp();
    theme::AppTheme::instance().setThemeType(GetParam() ? theme::pcDarkTheme() : theme::pcLightTheme());
    settle(100);
  }
  void TearDown() override {
    theme::AppTheme::instance().setThemeType(theme::pcLightTheme());
    OrderPanelSim::TearDown();
  }
  [[nodiscard]] QStringList texts() const { return qorvi::test::textsOf(qorvi::test::paintedTextsOfTree(const_cast<QWidget*>(&window))); }
  [[nodiscard]] bool paints(const QString& text) const {
    for (const QString& t : texts()) {
      if (t.contains(text)) return true;
    }
    return false;
  }
  // The window's pixels: drawn on the theme's background, not blank.
  void expectDrawn(const char* name, bool underMask = false) {
    const QImage shot = window.grab().toImage();
    ASSERT_FALSE(shot.isNull()) << name;
    // The panel's own ground, above its submit row (or its foot without one).
    TradeAction* panel = container->panel();
    const int groundY = panel->submitRow() ? panel->submitRow()->y() - 3 : panel->height() - 3;
    const QColor ground = shot.pixelColor(panel->mapTo(&window, QPoint(3, groundY)));
    if (!underMask) {
      EXPECT_EQ(ground, theme::AppTheme::instance().color().background) << name;
    }
    // Dark and light themes paint it differently.
    EXPECT_EQ(ground.lightness() < 128, GetParam()) << name << " " << ground.name().toStdString();
    int distinct = 0;
    QColor last;
    for (int y = 0; y < shot.height(); y += 7) {
      const QColor c = shot.pixelColor(shot.width() / 3, y);
      if (c != last) ++distinct;
      last = c;
    }
    EXPECT_GT(distinct, 5) << name;
  }
};

TEST_P(OrderPanelRender, HongKongPanelWithItsOrderType) {
  open(QStringLiteral("00700.HK"));
  const l10n::L10n t = l10n::L10n::of(nullptr);
  expectDrawn("hk");
  EXPECT_EQ(container->panel()->height(), TradeAction::kHeight);
  EXPECT_TRUE(paints(t.tradePage_order_type_with_space()));
  EXPECT_TRUE(paints(QStringLiteral("增强限价单"))) << texts().join(QStringLiteral("|")).toStdString();
  EXPECT_TRUE(paints(t.tradePage_buttonBuy()));
  EXPECT_TRUE(container->panel()->directionRow()->isVisible());
}

TEST_P(OrderPanelRender, UsPanelWithItsSessionRow) {
  open(QStringLiteral("AAPL.US"));
  const l10n::L10n t = l10n::L10n::of(nullptr);
  expectDrawn("us");
  EXPECT_EQ(container->panel()->height(), TradeAction::kUsHeight);
  EXPECT_TRUE(paints(t.tradePage_trading_session()));
  EXPECT_EQ(container->panel()->lotSize, 1);
}

TEST_P(OrderPanelRender, ModifyPanelShowsTheOrderWithoutTheSideRow) {
  const TradeOrder order = placedOrder();
  TradeActionContainer::Params p;
  p.tradePageMode = core::TradePageMode::modify;
  p.orderData = order;
  open(QStringLiteral("00700.HK"), p);
  const l10n::L10n t = l10n::L10n::of(nullptr);
  expectDrawn("modify");
  EXPECT_TRUE(paints(t.function_tradePageMode_modify_buy()));
  EXPECT_FALSE(container->panel()->directionRow()->isVisible());
  // The symbol cannot be edited: no field, or a read-only one.
  QLineEdit* field = container->panel()->symbolField();
  EXPECT_TRUE(field == nullptr || field->isReadOnly() || !field->isVisible());
}

TEST_P(OrderPanelRender, GreyMarketPanel) {
  TradeActionContainer::Params p;
  p.tradePageMode = core::TradePageMode::greyMarket;
  controller = std::make_unique<TradeActionController>();
  p.controller = controller.get();
  p.assetId = QStringLiteral("02359.HK");
  container = new TradeActionContainer(std::move(p), home);
  home->layout()->addWidget(container);
  container->show();
  settle(1500);
  const l10n::L10n t = l10n::L10n::of(nullptr);
  // The grey-market search holds the security; the grey-market notice shows over the panel.
  ASSERT_NE(container->panel()->greySearch(), nullptr);
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return paints(QStringLiteral("我知道了")); }, 5000));
  expectDrawn("grey", true);
  EXPECT_EQ(container->viewModel()->currentOrderType(), tables::OrderType::G);
  EXPECT_TRUE(paints(t.tradePage_buttonSellTM()));
}

TEST_P(OrderPanelRender, ConfirmationAndMarketOrderTip) {
  TradeAction* panel = open(QStringLiteral("00700.HK"));
  enter(QStringLiteral("320.2"), QStringLiteral("200"));
  settle(100);
  const l10n::L10n t = l10n::L10n::of(nullptr);
  panel->startTrade(false);
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return confirmations() == 1; }, 5000));
  settle(300);
  expectDrawn("confirmation", true);
  EXPECT_TRUE(paints(t.tradePage_order_confirm()));
  // The price with the three decimals of a Hong Kong price, not as typed.
  EXPECT_TRUE(paints(QStringLiteral("320.200")));
  pressOk("tipsCancel");
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return !panel->isSubmitting(); }, 3000));

  container->viewModel()->setCurrentOrderType(tables::OrderType::MO);
  // The market-order poll's first round rewrites the price; the test's own goes in after it.
  settle(800);
  enter(QStringLiteral("320.2"), QStringLiteral("200"));
  panel->startTrade(false);
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return window.findChild<TradePageOrderTypeTips*>() != nullptr; }, 5000));
  settle(300);
  expectDrawn("market-order tip", true);
  auto* tip = window.findChild<TradePageOrderTypeTips*>();
  EXPECT_TRUE(tip->isVisible());
  EXPECT_TRUE(paints(tip->content().left(8))) << texts().join(QStringLiteral("|")).toStdString();
  QTest::mouseClick(tip->cancelButton(), Qt::LeftButton);
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return !panel->isSubmitting(); }, 3000));
  EXPECT_EQ(routes->orderPosts(kNewOrder), 0);
}

INSTANTIATE_TEST_SUITE_P(Themes, OrderPanelRender, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "dark" : "light"; });

}  // namespace
}  // namespace qorvi::module::trade
