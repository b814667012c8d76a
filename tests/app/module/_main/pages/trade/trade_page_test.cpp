// The routed trade page: its arguments, and the page drawn in its four modes
// in both themes (background, the buttons each mode offers, the order-type
// row only for HK normal orders).
#include "../../../../../packages/hot_keys/fake_hot_keys_platform.h"
#include "app/module/_main/pages/trade/trade_page.h"
#include "trade_page_render_fixture.h"
#include "app/module/_main/pages/trade/trade_page_search.h"
#include "app/module/utils/trade/widgets/trade_order_type_select.h"
#include "app/module/utils/trade/widgets/trade_button.h"
#include "app/module/utils/trade/widgets/trade_page_buy_sell_button.h"
#include "app/module/utils/trade/widgets/trade_row_item.h"
#include "app/providers/account_manager.h"
#include "app/providers/l10n/l10n_provider.h"
#include "app/providers/models/account.h"
#include "app/providers/trade_manager.h"
#include "app/quote/service/quote_config.h"
#include "app/quote/service/quote_service.h"
#include "app_theme/app_theme.h"
#include "app_theme/themes.h"
#include "hot_keys/hot_keys_manager.h"
#include "support/painted_texts.h"
#include "support/test_support.h"

#include <QImage>
#include <QLineEdit>
#include <gtest/gtest.h>

namespace qorvi::module::main2::trade {
namespace {

using core::TradePageMode;
using providers::AccountManager;
using providers::TradeManager;

providers::TradeOrder order(const char* side) {
  providers::TradeOrder o;
  o.orderId = QStringLiteral("ORD-1");
  o.orderSide = QString::fromLatin1(side);
  o.orderType = QStringLiteral("E");
  o.orderPrice = 320.2;
  o.orderQty = 200;
  o.filledQty = 0;
  o.stockCode = QStringLiteral("00700.HK");
  return o;
}

TEST(TradePageArgumentsTest, ReadsWhatTheCallersPass) {
  const TradePageArguments plain = tradePageArguments({{QStringLiteral("assetId"), QStringLiteral(" 00700.hk ")}});
  EXPECT_EQ(plain.assetId, QStringLiteral("00700.HK"));
  EXPECT_EQ(plain.mode, TradePageMode::normal);
  EXPECT_EQ(plain.initTabIndex, 0);
  EXPECT_FALSE(plain.orderData);

  const TradePageArguments grey = tradePageArguments(
      {{QStringLiteral("assetId"), QString()}, {QStringLiteral("tradePageMode"), QStringLiteral("greyMarket")},
       {QStringLiteral("initTabIndex"), 2}});
  EXPECT_EQ(grey.mode, TradePageMode::greyMarket);
  EXPECT_EQ(grey.initTabIndex, 2);

  const TradePageArguments modify =
      tradePageArguments({{QStringLiteral("orderData"), QVariant::fromValue(order("BUY"))},
                          {QStringLiteral("tradePageMode"), QVariant::fromValue(TradePageMode::modify)}});
  ASSERT_TRUE(modify.orderData);
  EXPECT_EQ(modify.orderData->orderId, QStringLiteral("ORD-1"));

  providers::TradeOrder noId = order("BUY");
  noId.orderId.reset();
  const QVariantMap refused[] = {
      {{QStringLiteral("assetId"), 700}},
      {{QStringLiteral("tradePageMode"), QStringLiteral("sideways")}},
      {{QStringLiteral("tradePageMode"), 3}},
      {{QStringLiteral("initTabIndex"), 5}},
      {{QStringLiteral("initTabIndex"), QStringLiteral("x")}},
      {{QStringLiteral("orderData"), QStringLiteral("{}")}},
      // A modification needs the order it modifies.
      {{QStringLiteral("tradePageMode"), QVariant::fromValue(TradePageMode::modify)}},
      {{QStringLiteral("tradePageMode"), QVariant::fromValue(TradePageMode::greyMarketModify)},
       {QStringLiteral("orderData"), QVariant::fromValue(noId)}},
  };
  for (const QVariantMap& arguments : refused) {
    EXPECT_THROW((void)tradePageArguments(arguments), std::invalid_argument) << QVariant(arguments).toString().toStdString();
  }
}

// Drawn without a broker, the demo account signed in.
class TradePageRenderTest : public test::TradePageThemeFixture {};

TEST_P(TradePageRenderTest, FourModes) {
  struct Case {
    TradePageMode mode;
    const char* side;  // of the modified order
    bool buy, sell, orderTypeMenu;
    const char* buyText;
  };
  const Case cases[] = {
      {TradePageMode::normal, nullptr, true, true, true, "买入"},
      {TradePageMode::modify, "SELL", false, true, false, "买入"},
      {TradePageMode::greyMarket, nullptr, true, true, false, "暗盘买入"},
      {TradePageMode::greyMarketModify, "BUY", true, false, false, "暗盘买入"},
  };
  const QColor background = theme::AppTheme::instance().color().background;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(utils::enumName(c.mode)));
    TradePageArguments a;
    a.assetId = QStringLiteral("00700.HK");
    a.mode = c.mode;
    if (c.side) a.orderData = order(c.side);
    TradePage page(a);
    page.resize(int(TradePage::kWidth), int(TradePage::kHeight));
    page.show();
    qorvi::test::drainEvents();
    const QImage image = page.grab().toImage();
    ASSERT_FALSE(image.isNull());
    // The form's margin (the list's scroll bar runs along the right edge).
    EXPECT_EQ(image.pixelColor(3, image.height() / 2).rgb(), background.rgb());
    // The row names the type in every mode; only HK's normal mode offers a choice.
    EXPECT_TRUE(page.orderTypeRow()->isVisible());
    if (!c.orderTypeMenu) EXPECT_FALSE(page.orderTypeSelect()->hasArrow());
    EXPECT_EQ(page.buttons()->buyButton() != nullptr && page.buttons()->buyButton()->isVisible(), c.buy);
    EXPECT_EQ(page.buttons()->sellButton() != nullptr && page.buttons()->sellButton()->isVisible(), c.sell);
    const QString texts = qorvi::test::textsOf(qorvi::test::paintedTextsOfTree(&page)).join(QChar(u'|'));
    if (c.buy) EXPECT_TRUE(texts.contains(QString::fromUtf8(c.buyText))) << texts.toStdString();
    // The code row shows the security: the search's field, the modified
    // order's code, or the grey-market line (code, badge, name).
    if (page.search() && page.search()->field()) {
      EXPECT_EQ(page.search()->field()->text(), QStringLiteral("00700.HK"));
    } else {
      EXPECT_TRUE(texts.contains(page.search() ? QStringLiteral("00700.HK") : QStringLiteral("00700")))
          << texts.toStdString();
    }
    EXPECT_FALSE(page.searchField() && page.searchField()->hasFocus()) << "nothing is edited at opening";
    if (c.side) {
      // The modified order's own figures are what the page starts from.
      EXPECT_FALSE(page.isSubmitDisabled());
      EXPECT_EQ(page.figures().price, *Decimal::parse(std::string_view("320.2")));
      EXPECT_EQ(page.figures().quantity, 200);
    } else {
      // Nothing typed and no quote yet: nothing to send.
      EXPECT_TRUE(page.isSubmitDisabled());
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Themes, TradePageRenderTest, ::testing::Values(&theme::pcLightTheme(), &theme::pcDarkTheme()),
                         [](const testing::TestParamInfo<const theme::ThemeType*>& info) {
                           return info.index == 0 ? "light" : "dark";
                         });

}  // namespace
}  // namespace qorvi::module::main2::trade
