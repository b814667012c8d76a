// The price and quantity panel with an order-entry view model in memory, in
// an offscreen window: lot and price steps in exact figures, the guards of
// the step buttons and their hot keys, the rows each mode shows, the amount
// and notes texts.
#include "../../../../../packages/hot_keys/fake_hot_keys_platform.h"
#include "app/module/utils/trade/widgets/trade_number_field.h"
#include "app/module/utils/trade/widgets/trade_row_item.h"
#include "app/providers/l10n/l10n.h"
#include "app_theme/app_theme.h"
#include "app_theme/themes.h"
#include "app_theme/trade_form_style.h"
#include "error_guard/error_guard.h"
#include "fake_order_entry_source.h"
#include "hot_keys/hot_keys_manager.h"
#include "panel_owner.h"
#include "support/painted_texts.h"
#include "support/test_support.h"

#include <QLabel>
#include <QTest>
#include <cmath>
#include <gtest/gtest.h>

namespace qorvi::module::trade::test {
namespace {

using core::TradeBuySellDirection;
using core::TradePageMode;
using tables::OrderType;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

class PanelTest : public testing::Test {
protected:
  void SetUp() override {
    ErrorGuard::instance().setWindowFlag(QStringLiteral("main"));
    l10n::L10n::load(QStringLiteral("zh_CN"));
    hot_keys::HotKeysManager::setInstance(std::make_unique<hot_keys::HotKeysManager>(platform));
    window.resize(420, 520);
  }
  void TearDown() override { hot_keys::HotKeysManager::setInstance(nullptr); }

  // A US or other panel with the given lot, texts and mode.
  PanelOwner& open(TradePageAssetPanel::Inputs inputs) {
    if (owner) delete owner->panel;  // one panel in the window at a time
    owner = std::make_unique<PanelOwner>(std::move(inputs));
    TradePageAssetPanel* made = owner->make(&source, &window);
    made->setGeometry(window.rect());
    made->show();
    window.show();
    return *owner;
  }
  static TradePageAssetPanel::Inputs usual(double lot, QString quantity = {}, QString price = QStringLiteral("10.00")) {
    TradePageAssetPanel::Inputs in;
    in.assetId = QStringLiteral("AAPL.us");
    in.lotSize = lot;
    in.amountText = std::move(quantity);
    in.priceText = std::move(price);
    in.priceFloat = 2;
    return in;
  }
  TradePageAssetPanel* panel() const { return owner->panel; }

  hot_keys::test::FakeHotKeysPlatform platform;
  FakeOrderEntrySource source;
  QWidget window;
  std::unique_ptr<PanelOwner> owner;
};

TEST_F(PanelTest, QuantityStepsMoveByWholeLots) {
  struct Case {
    bool us;
    double lot;
    QString quantity;
    AmountChangeType step;
    std::optional<double> proposed;
  };
  const std::vector<Case> cases{
      {false, 100, QStringLiteral("250"), AmountChangeType::down, 200},
      {false, 100, QStringLiteral("250"), AmountChangeType::up, 300},
      {false, 100, QStringLiteral("200"), AmountChangeType::down, 100},
      {false, 100, QStringLiteral("100"), AmountChangeType::down, std::nullopt},
      {false, 100, QStringLiteral("50"), AmountChangeType::up, 100},
      {false, 100, QString(), AmountChangeType::up, 100},
      {false, 100, QString(), AmountChangeType::down, std::nullopt},
      {false, 100, QStringLiteral("1,250"), AmountChangeType::up, 1300},
      {true, 1, QStringLiteral("7"), AmountChangeType::down, 6},
      {true, 1, QStringLiteral("7"), AmountChangeType::up, 8},
      {false, 100, QStringLiteral("99,999,999"), AmountChangeType::up, std::nullopt},
      {false, kNaN, QStringLiteral("500"), AmountChangeType::up, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.quantity.toStdString() + (c.step == AmountChangeType::up ? " up" : " down"));
    source.us = c.us;
    open(usual(c.lot, c.quantity));
    const int clearsBefore = source.clears;
    panel()->handleAmountChange(c.step);
    EXPECT_EQ(source.clears, clearsBefore + 1);  // a step always drops the quick-amount highlight
    if (c.proposed) {
      ASSERT_EQ(owner->amounts.size(), 1u);
      EXPECT_EQ(owner->amounts[0], *c.proposed);
    } else {
      EXPECT_TRUE(owner->amounts.empty());
    }
  }
}

TEST_F(PanelTest, QuantityButtonsFollowTheLotAndTheLimit) {
  open(usual(100, QStringLiteral("100")));
  EXPECT_FALSE(panel()->amountMinusButton()->isActive());
  EXPECT_TRUE(panel()->amountPlusButton()->isActive());
  owner->setQuantity(QStringLiteral("99,999,999"));
  EXPECT_TRUE(panel()->amountMinusButton()->isActive());
  EXPECT_FALSE(panel()->amountPlusButton()->isActive());

  // An unknown lot: both buttons off, their hot keys silent, the arrows inert.
  owner->inputs().lotSize = kNaN;
  owner->inputs().hotKeyEnable = true;
  owner->setQuantity(QStringLiteral("500"));
  EXPECT_FALSE(panel()->amountMinusButton()->isActive());
  EXPECT_FALSE(panel()->amountPlusButton()->isActive());
  EXPECT_FALSE(panel()->amountHotKeysActive());
  EXPECT_TRUE(panel()->priceHotKeysActive());
  QTest::keyClick(panel()->amountField(), Qt::Key_Up);
  QTest::keyClick(panel()->amountField(), Qt::Key_Down);
  EXPECT_TRUE(owner->amounts.empty());
  EXPECT_EQ(panel()->amountField()->text(), QStringLiteral("500"));
}

TEST_F(PanelTest, PriceStepsAreExactDecimals) {
  // 10.02 + 0.02 is proposed as the double nearest 10.04, not 10.040000000000001.
  TradePageAssetPanel::Inputs in = usual(100, {}, QStringLiteral("10.02"));
  in.assetId = QStringLiteral("00700.hk");
  in.upPriceStep = 0.02;
  in.downPriceStep = 0.02;
  open(in);
  panel()->handlePriceChange(PriceChangeType::increase);
  ASSERT_EQ(owner->prices.size(), 1u);
  EXPECT_EQ(owner->prices[0], 10.04);
  EXPECT_EQ(panel()->priceField()->text(), QStringLiteral("10.04"));
  // Three decreases of 0.02 from 10.04 land on 9.98 exactly.
  for (int i = 0; i < 3; ++i) panel()->handlePriceChange(PriceChangeType::decrease);
  EXPECT_EQ(owner->prices.back(), 9.98);
}

TEST_F(PanelTest, UsPriceStepsChangeAtOne) {
  source.us = true;
  struct Case {
    QString price;
    PriceChangeType type;
    double step;
    double proposed;
  };
  const std::vector<Case> cases{
      {QStringLiteral("0.999"), PriceChangeType::increase, 0.001, 1.0},
      {QStringLiteral("1.00"), PriceChangeType::increase, 0.01, 1.01},
      {QStringLiteral("1.00"), PriceChangeType::decrease, 0.001, 0.999},
      {QStringLiteral("1.01"), PriceChangeType::decrease, 0.01, 1.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.price.toStdString());
    TradePageAssetPanel::Inputs in = usual(1, {}, c.price);
    in.priceFloat = 3;
    open(in);
    EXPECT_EQ(panel()->getPriceStep(c.type), c.step);
    panel()->handlePriceChange(c.type);
    ASSERT_EQ(owner->prices.size(), 1u);
    EXPECT_EQ(owner->prices[0], c.proposed);
  }
}

TEST_F(PanelTest, PriceMinusStopsAtTheStepAndPlusAboveTheLimit) {
  TradePageAssetPanel::Inputs in = usual(100, {}, QStringLiteral("0.01"));
  in.downPriceStep = 0.01;
  open(in);
  EXPECT_FALSE(panel()->priceMinusButton()->isActive());
  EXPECT_TRUE(panel()->marketPriceButton()->isActive());
  panel()->handlePriceChange(PriceChangeType::decrease);
  EXPECT_TRUE(owner->prices.empty());
  owner->setPrice(QStringLiteral("100000000"));
  EXPECT_FALSE(panel()->pricePlusButton()->isActive());
  panel()->handlePriceChange(PriceChangeType::increase);
  EXPECT_TRUE(owner->prices.empty());
  // Unparsable text counts as 0.
  owner->setPrice(QStringLiteral("."));
  EXPECT_EQ(panel()->currentPrice(), 0.0);
  EXPECT_FALSE(panel()->priceMinusButton()->isActive());
}

TEST_F(PanelTest, HotKeysRunTheActionEvenWhileTheButtonIsOff) {
  (void)QCoro::waitFor(hot_keys::HotKeysManager::instance().register_(
      hot_keys::HotKey(TradePageAssetPanel::kPriceSubtractKey, hot_keys::KeyCode::keyS,
                       hot_keys::KeyModifiers{hot_keys::KeyModifier::alt})));
  (void)QCoro::waitFor(hot_keys::HotKeysManager::instance().register_(
      hot_keys::HotKey(TradePageAssetPanel::kPriceAddKey, hot_keys::KeyCode::keyA,
                       hot_keys::KeyModifiers{hot_keys::KeyModifier::alt})));
  TradePageAssetPanel::Inputs in = usual(100, {}, QStringLiteral("0.01"));
  in.hotKeyEnable = true;
  open(in);
  auto press = [](hot_keys::KeyCode key) {
    hot_keys::HotKeysManager::instance().onKeyEvent(hot_keys::RawKeyEvent{
        hot_keys::RawKeyEvent::Kind::down, hot_keys::KeyCodeParser::logicalKey(key), Qt::AltModifier});
  };
  // Minus shows as off; its hot key runs the action, whose own guard stops it.
  press(hot_keys::KeyCode::keyS);
  EXPECT_TRUE(owner->prices.empty());
  press(hot_keys::KeyCode::keyA);
  ASSERT_EQ(owner->prices.size(), 1u);
  EXPECT_EQ(owner->prices[0], 0.02);
  press(hot_keys::KeyCode::keyS);
  EXPECT_EQ(owner->prices.back(), 0.01);
  // With the panel's hot keys off nothing listens.
  owner->inputs().hotKeyEnable = false;
  owner->rebuild();
  press(hot_keys::KeyCode::keyA);
  EXPECT_EQ(owner->prices.size(), 2u);
}

TEST_F(PanelTest, AuctionAndMarketOrdersOfHongKongHaveNoPriceRow) {
  for (OrderType type : {OrderType::AO, OrderType::MO, OrderType::ELO}) {
    TradePageAssetPanel::Inputs in = usual(100);
    in.assetId = QStringLiteral("NOMARKET");  // no book to ask for
    in.isHK = true;
    in.orderType = type;
    open(in);
    const bool priced = type == OrderType::ELO;
    EXPECT_EQ(panel()->isPriceRowShown(), priced);
    EXPECT_EQ(panel()->priceRow()->isVisibleTo(&window), priced);
    EXPECT_EQ(panel()->moneyRow()->title(), priced ? QStringLiteral("金额") : QStringLiteral("金额(估算)"));
  }
}

TEST_F(PanelTest, AmountShowsTwoDecimalsAndTheTradingCurrency) {
  struct Case {
    QString symbol;
    bool bShare;
    double amount;
    QString shown;
  };
  const std::vector<Case> cases{
      {QStringLiteral("00700.hk"), false, 0, QStringLiteral("0")},
      {QStringLiteral("00700.hk"), false, 12345.6, QStringLiteral("12,345.60  HKD")},
      {QStringLiteral("AAPL.us"), false, 1.005, QStringLiteral("1.01  USD")},
      {QStringLiteral("600000.sh"), false, 5, QStringLiteral("5.00  CNY")},
      {QStringLiteral("900901.sh"), true, 5, QStringLiteral("5.00  USD")},
      {QStringLiteral("200002.sz"), true, 5, QStringLiteral("5.00  HKD")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.symbol.toStdString());
    TradePageAssetPanel::Inputs in = usual(100);
    in.assetId = c.symbol;
    in.isBStock = c.bShare;
    in.moneyAmount = c.amount;
    in.submitDesc = QStringLiteral("约1手");
    open(in);
    EXPECT_EQ(panel()->moneyLabel()->text(), c.shown);
    EXPECT_EQ(panel()->submitDescLabel()->text(), QStringLiteral("约1手"));
    EXPECT_EQ(panel()->bStockLink()->isVisibleTo(&window), c.bShare);
  }
}

TEST_F(PanelTest, GreyMarketModifyKeepsTheQuantityBetweenFilledAndOrdered) {
  source.orderQty = 1000;
  TradePageAssetPanel::Inputs in = usual(100, QStringLiteral("300"));
  in.tradePageMode = TradePageMode::greyMarketModify;
  in.filledQty = 300;
  open(in);
  EXPECT_FALSE(panel()->amountMinusButton()->isActive());
  EXPECT_TRUE(panel()->amountPlusButton()->isActive());
  EXPECT_EQ(panel()->quantityNoteLabel()->text(), QStringLiteral("其中300股已成交，仅支持减少订单数量"));
  owner->setQuantity(QStringLiteral("1,000"));
  EXPECT_TRUE(panel()->amountMinusButton()->isActive());
  EXPECT_FALSE(panel()->amountPlusButton()->isActive());
  owner->setQuantity(QStringLiteral("1,100"));
  EXPECT_TRUE(panel()->quantityNoteLabel()->text().endsWith(QStringLiteral("改单数量超出限制")));

  // A plain modify shows the filled note alone.
  owner->inputs().tradePageMode = TradePageMode::modify;
  owner->rebuild();
  EXPECT_EQ(panel()->quantityNoteLabel()->text(), QStringLiteral("其中300股已成交"));
  owner->inputs().filledQty.reset();
  owner->rebuild();
  EXPECT_FALSE(panel()->quantityNoteLabel()->isVisibleTo(&window));
}

TEST_F(PanelTest, SidesBuildTheirQuickRowAndTheBuySideItsNotes) {
  TradePageAssetPanel::Inputs in = usual(100, {}, QStringLiteral("12.5"));
  in.assetId = QStringLiteral("00700.hk");
  providers::TradeMainAssets assets;
  assets.purchasingPower = 1234.5;
  in.mainAssets = assets;
  in.positionNum = 1000;
  in.isShowTradeTip = true;
  in.dualCounterAssetInfo = core::DualCounterAssetInfo{QStringLiteral("80700.hk"), 12345.678};
  open(in);
  EXPECT_EQ(panel()->quickAmountRow(), nullptr);  // nothing before the first side
  source.choose(TradeBuySellDirection::buy);
  ASSERT_NE(panel()->quickAmountRow(), nullptr);
  ASSERT_EQ(source.quickRequests.size(), 1u);
  EXPECT_EQ(source.quickRequests[0].price, 12.5);
  EXPECT_EQ(source.quickRequests[0].lotSize, 100);
  ASSERT_EQ(source.descPairs.size(), 2u);
  EXPECT_EQ(source.descPairs[0], std::make_pair(QStringLiteral("最大购买力(HKD)"), QStringLiteral("1,234.50")));
  EXPECT_EQ(source.descPairs[1], std::make_pair(QStringLiteral("持仓可卖"), QStringLiteral("1,000")));
  EXPECT_NE(panel()->assetDescRow(), nullptr);
  EXPECT_TRUE(panel()->notCnyLabel()->isVisibleTo(&window));
  EXPECT_EQ(panel()->dualCounterLabel()->text(), QStringLiteral("双柜台可卖(80700.hk):12,345.68"));

  // A chosen quick amount goes to the owner.
  source.quickRequests[0].onAmountChange(800);
  EXPECT_EQ(owner->amounts, std::vector<double>{800});

  // The sell side: its own row, no notes row.
  source.choose(TradeBuySellDirection::sell);
  EXPECT_EQ(panel()->assetDescRow(), nullptr);
  EXPECT_EQ(source.quickRequests.size(), 2u);

  // Without main assets the purchasing power is the formatter's placeholder.
  owner->inputs().mainAssets.reset();
  owner->rebuild();
  source.choose(TradeBuySellDirection::buy);
  EXPECT_EQ(source.descPairs[0].second, QStringLiteral("--"));
  EXPECT_EQ(TradePageAssetPanel::getDualCounterInfo(std::nullopt), QString());
}

TEST_F(PanelTest, ThePriceFocusRequestSelectsThePrice) {
  open(usual(100, QStringLiteral("300"), QStringLiteral("12.34")));
  window.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  Q_EMIT source.priceFocusRequested();
  EXPECT_TRUE(panel()->priceField()->hasFocus());
  EXPECT_EQ(panel()->priceField()->selectedText(), QStringLiteral("12.34"));
  // The focused field's frame takes the highlight colour.
  const auto& st = theme::tradeFormStyles(panel()).assetPanel;
  EXPECT_EQ(panel()->priceRow()->borderColorNow(), st.focusBorder);
  EXPECT_EQ(panel()->amountRow()->borderColorNow(), st.border);
  // Typed text reaches the owner and passes the field's rule: a third
  // decimal is refused with two allowed.
  QTest::keyClicks(panel()->priceField(), QStringLiteral("9.876"));
  EXPECT_EQ(owner->inputs().priceText, QStringLiteral("9.87"));
}


// The panel's forms in both themes: buy and sell, Hong Kong and US, grey
// modify; frames, step glyphs, notes and texts by pixel and paint probes.
class PanelRender : public PanelTest, public testing::WithParamInterface<bool> {
protected:
  void SetUp() override {
    PanelTest::SetUp();
    theme::AppTheme::of(nullptr).setThemeType(GetParam() ? theme::pcLightTheme() : theme::pcDarkTheme());
  }
  void TearDown() override {
    theme::AppTheme::of(nullptr).setThemeType(theme::pcLightTheme());
    PanelTest::TearDown();
  }
  // How many of the widget's drawn pixels are nearer `colour` than `other`
  // (the glyphs are antialiased, so few pixels carry the colour exactly).
  static int inkNearer(QWidget* w, const QColor& colour, const QColor& other) {
    // Grabbed through the row that paints the background under the button.
    QWidget* row = w->parentWidget();
    while (row && !qobject_cast<TradeRowItem*>(row)) row = row->parentWidget();
    const QImage shot = row->grab(QRect(w->mapTo(row, QPoint()), w->size())).toImage();
    const QColor background = shot.pixelColor(0, 0);
    // Text colours of a theme may be translucent: compare as drawn over the row.
    const auto over = [&background](const QColor& c) {
      const qreal a = c.alphaF();
      return QColor::fromRgbF(c.redF() * a + background.redF() * (1 - a), c.greenF() * a + background.greenF() * (1 - a),
                              c.blueF() * a + background.blueF() * (1 - a));
    };
    const QColor mine = over(colour);
    const QColor theirs = over(other);
    const auto distance = [](const QColor& a, const QColor& b) {
      return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue());
    };
    int n = 0;
    for (int y = 0; y < shot.height(); ++y) {
      for (int x = 0; x < shot.width(); ++x) {
        const QColor p = shot.pixelColor(x, y);
        if (distance(p, background) < 40) continue;
        n += distance(p, mine) < distance(p, theirs);
      }
    }
    return n;
  }
};

TEST_P(PanelRender, BuyAndSellOfHongKongAndUs) {
  for (const bool us : {false, true}) {
    SCOPED_TRACE(us ? "US" : "HK");
    source.us = us;
    // At the down step in both markets: 0.01 in Hong Kong, 0.001 below 1 in the US.
    TradePageAssetPanel::Inputs in =
        usual(us ? 1 : 100, QStringLiteral("1,000"), us ? QStringLiteral("0.001") : QStringLiteral("0.01"));
    in.priceFloat = 3;
    in.assetId = us ? QStringLiteral("AAPL.us") : QStringLiteral("00700.hk");
    in.moneyAmount = 10;
    in.isShowTradeTip = !us;
    open(in);
    source.choose(us ? TradeBuySellDirection::sell : TradeBuySellDirection::buy);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    const auto& st = theme::tradeFormStyles(panel()).assetPanel;
    // Minus is off at the down step: only the disabled colour; plus in its own.
    EXPECT_GT(inkNearer(panel()->priceMinusButton(), st.stepDisabledFg, st.stepFg), 10);
    EXPECT_EQ(inkNearer(panel()->priceMinusButton(), st.stepFg, st.stepDisabledFg), 0);
    EXPECT_GT(inkNearer(panel()->pricePlusButton(), st.stepFg, st.stepDisabledFg), 10);
    // The unfocused quantity frame in the divider colour (the price field
    // holds the focus).
    const QImage row = panel()->amountRow()->grab().toImage();
    const QRect frame = panel()->amountRow()->contentRect().toRect();
    EXPECT_EQ(row.pixelColor(frame.left(), frame.center().y()), st.border);
    EXPECT_EQ(row.pixelColor(2, 2), theme::tradeFormStyles(panel()).rowItem.background);
    EXPECT_EQ(panel()->sessionRow() != nullptr, us);
    // Runs of one script are painted apart: the texts are read joined.
    const QString texts = qorvi::test::textsOf(qorvi::test::paintedTextsOfTree(&window)).join(QString());
    for (const char* t : {"价格", "数量", "金额", "有效期:当日有效"}) {
      EXPECT_TRUE(texts.contains(QString::fromUtf8(t))) << t << " in " << texts.toStdString();
    }
    EXPECT_EQ(texts.contains(QStringLiteral("时段")), us);
    EXPECT_EQ(texts.contains(QStringLiteral("*不在中华通合资格股票名单内,下单可能失败")), !us);
    EXPECT_EQ(panel()->notCnyLabel()->palette().color(QPalette::WindowText), st.highlightFg);
  }
}

TEST_P(PanelRender, GreyModifyShowsTheOrangeNote) {
  source.orderQty = 1000;
  TradePageAssetPanel::Inputs in = usual(100, QStringLiteral("1,100"));
  in.assetId = QStringLiteral("02359.hk");
  in.tradePageMode = TradePageMode::greyMarketModify;
  in.filledQty = 300;
  open(in);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  QLabel* note = panel()->quantityNoteLabel();
  ASSERT_TRUE(note->isVisible());
  EXPECT_EQ(note->palette().color(QPalette::WindowText), QColor::fromRgba(0xFFF1922E));
  EXPECT_EQ(note->font().pixelSize(), 12);
  const auto& st = theme::tradeFormStyles(panel()).assetPanel;
  EXPECT_GT(inkNearer(panel()->amountPlusButton(), st.stepDisabledFg, st.stepFg), 10);
  // The note sits under the quantity row's frame, inside the row.
  EXPECT_GE(note->mapTo(panel()->amountRow(), QPoint()).y(), 6 + 32);
}

INSTANTIATE_TEST_SUITE_P(Themes, PanelRender, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) { return info.param ? "Light" : "Dark"; });

}  // namespace
}  // namespace qorvi::module::trade::test
