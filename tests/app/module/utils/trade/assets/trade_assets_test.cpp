// The asset summary at the top of an order-entry column, signed in to a
// trading account of the simulated broker: the market value and today's
// profit with their masks and colours, the unlock button without a signed-in
// account, the private-mode toggle, and a trade-panel card's currency.
#include "../table/order_cancel_fixture.h"
#include "app/module/utils/custom/card_hosts.h"
#include "app/module/utils/trade/assets/trade_assets.h"
#include "app/module/utils/trade/assets/trade_assets_container.h"
#include "app/module/utils/trade/assets/trade_assets_view_model.h"
#include "state/change_notifier.h"
#include "state/provider_scope.h"

#include <QTest>

namespace qorvi::module::trade {
namespace {

const QString kMainAssets = QString::fromLatin1(sim::kMainAssetPath);

// A trade-panel card: its currency, notifying on every change.
class FakeTradeCard final : public state::ChangeNotifier, public TradePanelCardHost {
public:
  [[nodiscard]] QString actionId() const override { return QStringLiteral("card/1"); }
  [[nodiscard]] core::CurrencyType currency() const override { return _currency; }
  void updateAssetId(QWidget*, const QString&) override {}
  void switchCurrency(QWidget*, core::CurrencyType currency) override {
    _currency = currency;
    notifyListeners();
  }

private:
  core::CurrencyType _currency = core::CurrencyType::HKD;
};

class TradeAssetsTest : public OrderCancelSim {
protected:
  void SetUp() override {
    OrderCancelSim::SetUp();
    sim::TradeBook::Holding h;
    h.assetCode = QStringLiteral("00700.HK");
    h.stockCode = QStringLiteral("00700");
    h.stockName = QStringLiteral("腾讯控股");
    h.qty = 100;
    h.avgPrice = 280;
    h.close = 300;
    book->setHolding(QStringLiteral("A1"), h);
    book->setPriceSource([this](const QString&) -> std::optional<sim::TradeBook::LivePrice> {
      return sim::TradeBook::LivePrice{last, 300};
    });
    reload();
  }
  void TearDown() override {
    delete container;
    container = nullptr;
    OrderCancelSim::TearDown();
  }

  void reload() {
    ASSERT_TRUE(async::blockingWait(TradeManager::shared().requestAccountMainAssetsWithParams(true)));
    settle(100);
  }
  TradeAssets* place(QWidget* parent = nullptr) {
    container = new TradeAssetsContainer(std::nullopt, parent ? parent : home);
    container->resize(371, 67);
    container->show();
    settle(100);
    return container->summary();
  }
  [[nodiscard]] QColor rise() const { return theme::AppTheme::of(home).color().raiseFall(1.0); }
  [[nodiscard]] QColor fall() const { return theme::AppTheme::of(home).color().raiseFall(-1.0); }

  double last = 320;
  TradeAssetsContainer* container = nullptr;
};

TEST_F(TradeAssetsTest, FiguresMasksAndColoursFollowTheAccount) {
  TradeAssets* card = place();
  ASSERT_NE(card, nullptr);
  EXPECT_EQ(card->height(), 67);
  EXPECT_EQ(card->marketValueText(), QStringLiteral("32,000.00"));
  EXPECT_EQ(card->todayProfitText(), QStringLiteral("+2,000.00"));
  EXPECT_EQ(card->todayProfitColor(), rise());
  EXPECT_TRUE(card->showsPrivateToggle());
  EXPECT_FALSE(card->showsUnlock());
  EXPECT_EQ(card->privateGlyph(), TradeAssets::kPrivateOffGlyph);

  // A real click on the toggle: both figures masked, the profit keeps its colour.
  QTest::mouseClick(card, Qt::LeftButton, {}, card->privateToggleRect().center().toPoint());
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return card->marketValueText() == QStringLiteral("****"); }, 2000));
  EXPECT_TRUE(AccountManager::shared().account()->isPrivateMode);
  EXPECT_EQ(card->todayProfitText(), QStringLiteral("****"));
  EXPECT_EQ(card->todayProfitColor(), rise());
  EXPECT_EQ(card->privateGlyph(), TradeAssets::kPrivateOnGlyph);

  // A loss, still masked: the fall colour.
  last = 290;
  reload();
  EXPECT_EQ(card->todayProfitText(), QStringLiteral("****"));
  EXPECT_EQ(card->todayProfitColor(), fall());
  QTest::qWait(350);  // past the toggle's double-click guard
  QTest::mouseClick(card, Qt::LeftButton, {}, card->privateToggleRect().center().toPoint());
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return card->todayProfitText() == QStringLiteral("-1,000.00"); }, 2000));

  // Unchanged: no profit, the neutral text colour.
  last = 300;
  reload();
  EXPECT_EQ(card->todayProfitText(), QStringLiteral("0.00"));
  EXPECT_EQ(card->todayProfitColor(), theme::AppTheme::of(home).color().primaryText);
}

TEST_F(TradeAssetsTest, WithoutASignedInAccountTheCardOffersTheUnlock) {
  TradeAssets* card = place();
  AccountManager::shared().handleSessionInvalid(QStringLiteral("A1"));
  settle(100);
  EXPECT_TRUE(card->showsUnlock());
  EXPECT_FALSE(card->showsPrivateToggle());
  EXPECT_EQ(card->todayProfitText(), QStringLiteral("- -"));
  EXPECT_TRUE(card->marketValueText().isEmpty());
  const QRectF unlock = card->unlockRect();
  EXPECT_EQ(unlock.size(), QSizeF(92, 28));
  EXPECT_GE(unlock.top(), 0);
  EXPECT_LE(unlock.bottom(), card->height());
}

TEST_F(TradeAssetsTest, InATradePanelCardTheCurrencyFollowsTheCard) {
  FakeTradeCard cardHost;
  auto* cardWidget = new QWidget(home);
  state::ProviderScope::of(cardWidget).provide<TradePanelCardHost>(&cardHost);
  place(cardWidget);
  ASSERT_EQ(container->viewModel()->currencyType(), core::CurrencyType::HKD);
  const int before = sim->hits(kMainAssets);
  cardHost.switchCurrency(cardWidget, core::CurrencyType::USD);
  EXPECT_EQ(container->viewModel()->currencyType(), core::CurrencyType::USD);
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return sim->hits(kMainAssets) > before; }, 3000));
  EXPECT_NE(sim->requests(kMainAssets).last().body.indexOf("USD"), -1) << sim->requests(kMainAssets).last().body.toStdString();
  delete container;
  container = nullptr;
  delete cardWidget;
}

}  // namespace
}  // namespace qorvi::module::trade
