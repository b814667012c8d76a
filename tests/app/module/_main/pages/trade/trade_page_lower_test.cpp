// The trade page's lower half and grey-market pieces, offscreen: the tab
// labels and counts, the pinned header, the order book's parts by market and
// rights, the quotes asked only when the shown codes change, the grey quote
// line (names, "--" without a nominal price, the subscription moving with the
// symbol) and the grey book's price clicks; each drawn in both themes.
#include "../../../../../packages/hot_keys/fake_hot_keys_platform.h"
#include "app/module/_main/pages/trade/trade_page_gray_quote.h"
#include "app/module/_main/pages/trade/trade_page_handicap.h"
#include "app/module/_main/pages/trade/trade_page_tabbar.h"

#include "app/module/utils/handicap/grey/handicap.h"
#include "app/module/utils/handicap/handicap_direction.h"
#include "app/module/utils/handicap/level_switch.h"
#include "app/module/utils/trade/table/order_loop_builder.h"
#include "app/module/utils/trade/table/small_table.h"
#include "app/module/utils/trade/table/trade_list.h"
#include "app/providers/l10n/l10n_provider.h"
#include "app/providers/permission/permission_manager.h"
#include "app/quote/grey_market/grey_market_quote.h"
#include "app/quote/grey_market/grey_market_quote_provider.h"
#include "app/widgets/sliver/sliver_scroll_view.h"
#include "app/widgets/stack/tab_controller.h"
#include "app/widgets/status/empty_data.h"
#include "app/widgets/tab_bar/custom_tab_bar.h"
#include "app_theme/app_theme.h"
#include "app_theme/themes.h"
#include "app_theme/trade_page_lower_style.h"
#include "hot_keys/hot_keys_manager.h"
#include "support/painted_texts.h"
#include "support/test_support.h"

#include <QImage>
#include <gtest/gtest.h>

namespace qorvi::module::main2::trade {
namespace {

using providers::PermissionManager;
using providers::QuotePermission;
using quote::GreyMarketQuote;

void setRights(QuotePermission hk, QuotePermission us) {
  providers::QuotePermissionArea area;
  area.mainland.hk = hk;
  area.mainland.us = us;
  area.nonMainland = area.mainland;
  // Outside the mainland Hong Kong level one gives a depth of one.
  area.userType = QStringLiteral("2");
  PermissionManager::shared().setPermissionV2(area);
}

providers::TradeOrder order(const char* code, const char* status) {
  providers::TradeOrder o;
  o.stockCode = QString::fromLatin1(code);
  o.orderStatus = QString::fromLatin1(status);
  o.orderId = QString::fromLatin1(code) + QString::fromLatin1(status);
  return o;
}

providers::TradePosition position(const char* code) {
  providers::TradePosition p;
  p.stockCode = QString::fromLatin1(code);
  return p;
}

GreyMarketQuote greyQuote(const char* code, const char* name, const char* nominal) {
  Json j{{"stockCode", code}, {"simChineseName", name}, {"offerPrice", "16.80"}, {"askPrice1", "17.30"},
         {"askOrderShare1", "12.5k"}, {"askOrderQty1", "3"}, {"askOrderShare2", "2m"}, {"askOrderQty2", "5"},
         {"bidPrice1", "17.28"}, {"bidOrderShare1", "8k"}, {"bidOrderQty1", "2"},
         {"dollarPriceChange", "0.5"}, {"percentagePriceChange", "3%"}};
  if (nominal) j["nominalPrice"] = nominal;
  return GreyMarketQuote::fromJson(j);
}

class TradePageLowerTest : public ::testing::TestWithParam<const theme::ThemeType*> {
protected:
  void SetUp() override {
    // The order book's levels answer to hot keys.
    hot_keys::HotKeysManager::setInstance(std::make_unique<hot_keys::HotKeysManager>(hotKeys));
    l10n::L10nProvider::shared().setLocale(l10n::AppLocale::zhCN());
    theme::AppTheme::instance().setThemeType(*GetParam());
    setRights(QuotePermission::level2, QuotePermission::level1);
    auto& states = quote::GreyMarketQuoteProvider::shared().states();
    states.quotes = quote::GreyQuoteMap{{QStringLiteral("2590"), greyQuote("02590.HK", "暗盘科技", "17.29")},
                                        {QStringLiteral("2591"), greyQuote("02591.HK", "暗盘零价", "0")}};
    states.quoteList = QList<GreyMarketQuote>{greyQuote("02590.HK", "暗盘科技", "17.29")};
  }
  void TearDown() override {
    qorvi::test::drainEvents();
    auto& states = quote::GreyMarketQuoteProvider::shared().states();
    states.quotes = quote::GreyQuoteMap();
    states.quoteList = QList<GreyMarketQuote>();
    PermissionManager::shared().setPermissionV2(std::nullopt);
    theme::AppTheme::instance().setThemeType(theme::pcLightTheme());
    qorvi::test::drainEvents();
    hot_keys::HotKeysManager::setInstance(nullptr);
  }
  const theme::CustomColor& colors() const { return theme::AppTheme::instance().color(); }
  hot_keys::test::FakeHotKeysPlatform hotKeys;
};

// ---- The tab bar's labels -----------------------------------------------------------

TEST(TradePageTabsRules, LabelsCountTheFilledOrdersAndTheCodesSkipTheMissing) {
  l10n::L10nProvider::shared().setLocale(l10n::AppLocale::zhCN());
  EXPECT_EQ(TradePageTabBarView::tabLabels(providers::TradeInfo{}),
            (QStringList{QStringLiteral("盘口"), QStringLiteral("持仓(0)"), QStringLiteral("订单(0/0)")}));

  providers::TradeInfo info;
  info.orderList = {order("00700.HK", "FILLED"), order("00005.HK", "PARTIALLY_CANCEL"), order("AAPL.US", "REJECT"),
                    order("00700.HK", "REJECT"), order("00001.HK", "reject")};
  info.positionList = {position("00700.HK"), position("AAPL.US")};
  EXPECT_EQ(TradePageTabBarView::tabLabels(info).mid(1),
            (QStringList{QStringLiteral("持仓(2)"), QStringLiteral("订单(2/5)")}));

  struct Case {
    const char* status;
    int filled;
  };
  const Case cases[] = {{"FILLED", 1},           {"PARTIALLY_FILLED", 1},        {"PARTIALLY_REJECT", 1},
                        {"PARTIALLY_CANCEL", 1}, {"partially_cancel", 1},        {"PARTIALLY_FILLED_CANCEL", 0},
                        {"ORDER_CANCELED", 0},   {"REJECT", 0},                  {"NEW", 0}};
  for (const Case& c : cases) {
    EXPECT_EQ(filledCount({order("00700.HK", c.status)}), c.filled) << c.status;
  }

  providers::TradeOrder noCode;
  providers::TradeOrder emptyCode = order("", "NEW");
  EXPECT_EQ(getStockList(std::vector<providers::TradeOrder>{order("AAPL.US", "NEW"), noCode, emptyCode,
                                                            order("00700.HK", "NEW")}),
            (QStringList{QStringLiteral("AAPL.US"), QStringLiteral("00700.HK")}));
  EXPECT_EQ(getStockList(info.positionList), (QStringList{QStringLiteral("00700.HK"), QStringLiteral("AAPL.US")}));
}

// The sections as the page places them, in a host of the page's size.
struct TabsHost {
  explicit TabsHost(TradePageTabInputs first) : inputs(std::move(first)) {
    window.resize(650, 500);
    controller = new ui::TabController(3, 0, &window, &window);
    view = new TradePageTabBarView(controller, &window);
    list = new ui::SliverScrollView(&window);
    list->resize(650, 500);
    for (ui::SliverSection* s : view->sections()) list->addSection(s);
    view->buildTabBarView(inputs);
    window.show();
    qorvi::test::drainEvents();
  }
  void select(int tab) {
    controller->setIndex(tab);
    inputs.tabIndex = tab;
    view->buildTabBarView(inputs);
    qorvi::test::drainEvents();
  }
  QWidget window;
  TradePageTabInputs inputs;
  ui::TabController* controller;
  TradePageTabBarView* view;
  ui::SliverScrollView* list;
};

TEST_P(TradePageLowerTest, TabsPinTheHeaderOnlyOverTheTablesAndShowTheEmptyText) {
  TradePageTabInputs in;
  in.symbol = QStringLiteral("00700.HK");
  TabsHost host(in);
  ASSERT_EQ(host.view->sections().size(), 4u);
  EXPECT_EQ(host.view->sections()[0]->extent(650), theme::TradePageTabsStyle().gapAbove);
  EXPECT_EQ(host.view->sections()[1]->extent(650), theme::TradePageTabsStyle().tabBarHeight);
  EXPECT_TRUE(host.view->sections()[1]->isPinned());
  EXPECT_EQ(host.view->tabBarLoop()->key(), QStringLiteral("TradePageIndex"));
  EXPECT_EQ(host.view->headerHeight(), 0);
  EXPECT_EQ(host.view->content(), host.view->handicap());

  for (int tab : {1, 2}) {
    SCOPED_TRACE(tab);
    host.select(tab);
    EXPECT_EQ(host.view->headerHeight(), 30);
    EXPECT_TRUE(host.view->header()->isVisible());
    auto* list = tab == 1 ? host.view->positions() : host.view->orders();
    EXPECT_EQ(host.view->content(), list);
    EXPECT_TRUE(list->isShowingEmpty());
    const QString texts = qorvi::test::textsOf(qorvi::test::paintedTextsOfTree(&host.window)).join(u'|');
    EXPECT_TRUE(texts.contains(QStringLiteral("暂无数据"))) << texts.toStdString();
  }
  host.select(0);
  EXPECT_EQ(host.view->headerHeight(), 0);
  EXPECT_FALSE(host.view->header()->isVisible());

  // The bar on the page's background with its hairline.
  const QImage image = host.window.grab().toImage();
  auto* bar = host.view->tabBarLoop();
  const QPoint barLeft = bar->mapTo(&host.window, QPoint(2, 2));
  EXPECT_EQ(image.pixelColor(barLeft).rgb(), colors().background.rgb());
}

TEST_P(TradePageLowerTest, QuotesAreAskedOnlyWhenTheShownCodesChange) {
  TradePageTabInputs in;
  in.symbol = QStringLiteral("00700.HK");
  in.tradeInfo.positionList = {position("00700.HK")};
  in.tradeInfo.orderList = {order("00005.HK", "NEW")};
  TabsHost host(in);
  EXPECT_EQ(host.view->quoteRequests(), 2);  // positions, orders
  for (int i = 0; i < 20; ++i) host.view->buildTabBarView(host.inputs);
  EXPECT_EQ(host.view->quoteRequests(), 2);
  host.select(2);
  EXPECT_EQ(host.view->quoteRequests(), 2);
  host.inputs.tradeInfo.orderList.push_back(order("AAPL.US", "NEW"));
  host.view->buildTabBarView(host.inputs);
  EXPECT_EQ(host.view->quoteRequests(), 3);
  EXPECT_EQ(host.view->tabBar()->options().tabs.value(2), QStringLiteral("订单(0/2)"));
  host.view->reloadQuotes();
  EXPECT_EQ(host.view->quoteRequests(), 5);
}

TEST_P(TradePageLowerTest, TheOrderBookIsMadeAnewForANewSymbolAndTheTablesKeepTheirSelectionUntilThen) {
  TradePageTabInputs in;
  in.symbol = QStringLiteral("00700.HK");
  in.tradeInfo.orderList = {order("00700.HK", "NEW"), order("00005.HK", "NEW")};
  TabsHost host(in);
  const QPointer<TradePageHandicap> first = host.view->handicap();
  ASSERT_TRUE(first);
  EXPECT_EQ(first->assetId(), QStringLiteral("00700.hk"));
  host.select(2);
  host.view->orders()->tapRow(1);
  ASSERT_EQ(host.view->orders()->selectedIndex(), 1);
  host.view->buildTabBarView(host.inputs);
  EXPECT_EQ(host.view->handicap(), first.data());
  EXPECT_EQ(host.view->orders()->selectedIndex(), 1);

  host.inputs.symbol = QStringLiteral("00005.HK");
  host.view->buildTabBarView(host.inputs);
  qorvi::test::drainEvents();
  EXPECT_FALSE(first);
  ASSERT_TRUE(host.view->handicap());
  EXPECT_EQ(host.view->handicap()->assetId(), QStringLiteral("00005.hk"));
  EXPECT_EQ(host.view->orders()->selectedIndex(), -1);
  EXPECT_EQ(host.view->content(), host.view->orders());
}

TEST_P(TradePageLowerTest, GreyModesShowTheGreyBookAndItsPriceReachesThePage) {
  std::vector<double> prices;
  TradePageTabInputs in;
  in.symbol = QStringLiteral("02590.HK");
  in.mode = core::TradePageMode::greyMarket;
  in.onCurrentPriceChange = [&](double p) { prices.push_back(p); };
  TabsHost host(in);
  EXPECT_EQ(host.view->handicap(), nullptr);
  ASSERT_NE(host.view->greyHandicap(), nullptr);
  EXPECT_EQ(host.view->content(), host.view->greyHandicap());
  EXPECT_EQ(host.view->greyHandicap()->symbolId(), QStringLiteral("02590.hk"));
  handicap::grey::Handicap* book = host.view->greyHandicap()->book();
  ASSERT_NE(book, nullptr);
  book->tapLevel(handicap::HandicapDirection::sell, 0);
  book->tapLevel(handicap::HandicapDirection::sell, 1);
  book->tapLevel(handicap::HandicapDirection::buy, 2);
  ASSERT_EQ(prices.size(), 1u);
  EXPECT_DOUBLE_EQ(prices[0], 17.30);
}

// ---- The order book tab --------------------------------------------------------------

TEST_P(TradePageLowerTest, TheOrderBookFollowsTheMarketAndTheRights) {
  struct Case {
    const char* symbol;
    bool notRealtime;
    QuotePermission hk;
    bool empty, brokers;
  };
  const Case cases[] = {
      {"", false, QuotePermission::level2, true, false},
      {"00700.hk", true, QuotePermission::level2, true, false},        // delayed or BMP
      {"00700.hk", false, QuotePermission::level0, true, false},       // no live quotes
      {"00700.hk", false, QuotePermission::level1, false, false},      // level one: one bar
      {"00700.hk", false, QuotePermission::level2, false, true},
      {"aapl.us", false, QuotePermission::level2, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.symbol) + (c.notRealtime ? " delayed" : "") + " " + std::string(utils::enumName(c.hk)));
    setRights(c.hk, QuotePermission::level1);
    TradePageHandicap tab(QString::fromLatin1(c.symbol), c.notRealtime);
    tab.resize(650, 400);
    tab.show();
    qorvi::test::drainEvents();
    EXPECT_EQ(tab.showsEmpty(), c.empty);
    EXPECT_EQ(tab.showsBrokers(), c.brokers);
    EXPECT_EQ(tab.broker() != nullptr, c.brokers);
    const QString texts = qorvi::test::textsOf(qorvi::test::paintedTextsOfTree(&tab)).join(u'|');
    if (c.empty) {
      EXPECT_EQ(tab.empty()->shownText(), QStringLiteral("暂无盘口数据"));
      EXPECT_EQ(tab.titleBar(), nullptr);
      continue;
    }
    ASSERT_NE(tab.titleBar(), nullptr);
    EXPECT_EQ(tab.titleBar()->left(), QStringLiteral("买盘"));
    EXPECT_EQ(tab.titleBar()->right(), QStringLiteral("卖盘"));
    EXPECT_TRUE(texts.contains(QStringLiteral("买盘")) && texts.contains(QStringLiteral("卖盘"))) << texts.toStdString();
    if (c.brokers) {
      EXPECT_EQ(tab.brokerBar()->left(), QStringLiteral("买盘经纪"));
      EXPECT_EQ(tab.brokerBar()->right(), QStringLiteral("卖盘经纪"));
      ASSERT_NE(tab.brokerSwitch()->levelSwitch(), nullptr);
      EXPECT_EQ(tab.brokerSwitch()->levelSwitch()->levels(),
                (std::vector<profile::Level>{profile::Level::one, profile::Level::five, profile::Level::ten}));
    }
    // The title bar on the panel's background.
    const QImage image = tab.grab().toImage();
    EXPECT_EQ(image.pixelColor(tab.titleBar()->mapTo(&tab, QPoint(3, 3))).rgb(), colors().panelBackground.rgb());
  }
}

TEST_P(TradePageLowerTest, TheOrderBookRebuildsOnlyWhenTheRightsChangeIt) {
  setRights(QuotePermission::level1, QuotePermission::level1);
  TradePageHandicap tab(QStringLiteral("00700.hk"), false);
  EXPECT_EQ(tab.builds(), 1);
  EXPECT_FALSE(tab.showsBrokers());
  setRights(QuotePermission::level1, QuotePermission::level2);  // the same for Hong Kong
  qorvi::test::drainEvents();
  EXPECT_EQ(tab.builds(), 1);
  setRights(QuotePermission::level2, QuotePermission::level1);
  qorvi::test::drainEvents();
  EXPECT_EQ(tab.builds(), 2);
  EXPECT_TRUE(tab.showsBrokers());
}

// ---- The grey-market quote ---------------------------------------------------------

TEST(TradePageGrayQuoteRules, NamesOfFifteenCharactersTakeTheSmallSize) {
  EXPECT_EQ(TradePageGrayQuoteCont::nameSize(QStringLiteral("一二三四五六七八九十一二三四")), 14);
  EXPECT_EQ(TradePageGrayQuoteCont::nameSize(QStringLiteral("一二三四五六七八九十一二三四五")), 12);
}

TEST_P(TradePageLowerTest, TheGreyLineShowsTheStateQuoteAndMovesItsSubscription) {
  auto& provider = quote::GreyMarketQuoteProvider::shared();
  TradePageGrayQuote empty{QString()};
  EXPECT_EQ(empty.content(), nullptr);
  EXPECT_EQ(empty.sizeHint().height(), 0);

  TradePageGrayQuote line(QStringLiteral("02590.hk"));
  line.resize(618, line.sizeHint().height());
  line.show();
  qorvi::test::drainEvents();
  ASSERT_NE(line.content(), nullptr);
  EXPECT_EQ(line.content()->assetId(), QStringLiteral("02590.HK"));
  const QStringList texts = line.content()->texts();
  EXPECT_EQ(texts.value(0), QStringLiteral("暗盘科技"));
  EXPECT_EQ(texts.value(1), QStringLiteral("17.290"));
  EXPECT_TRUE(line.content()->showsArrow());
  EXPECT_EQ(provider.subscriptionCount(QStringLiteral("2590")), 1);

  // The line's band is the panel's; the price is drawn in the rise colour.
  const QImage image = line.grab().toImage();
  EXPECT_EQ(image.pixelColor(2, 2).rgb(), colors().panelBackground.rgb());
  const QString painted = qorvi::test::textsOf(qorvi::test::paintedTextsOfTree(&line)).join(u'|');
  EXPECT_TRUE(painted.contains(QStringLiteral("17.290"))) << painted.toStdString();

  // A new quote in the state repaints the line in place.
  TradePageGrayQuoteCont* cont = line.content();
  provider.states().quotes = quote::GreyQuoteMap{{QStringLiteral("2590"), greyQuote("02590.HK", "暗盘科技", "17.31")},
                                                 {QStringLiteral("2591"), greyQuote("02591.HK", "暗盘零价", "0")}};
  qorvi::test::drainEvents();
  EXPECT_EQ(line.content(), cont);
  EXPECT_EQ(line.content()->texts().value(1), QStringLiteral("17.310"));

  // Another grey security: the subscription moves with it; a nominal 0 shows "--".
  line.setAssetId(QStringLiteral("02591.hk"));
  qorvi::test::drainEvents();
  EXPECT_EQ(provider.subscriptionCount(QStringLiteral("2590")), 0);
  EXPECT_EQ(provider.subscriptionCount(QStringLiteral("2591")), 1);
  EXPECT_EQ(line.content()->texts().mid(1),
            (QStringList{QStringLiteral("--"), QStringLiteral("--"), QStringLiteral("--")}));
  EXPECT_FALSE(line.content()->showsArrow());

  line.setAssetId(QString());
  EXPECT_EQ(line.content(), nullptr);
  EXPECT_EQ(provider.subscriptionCount(QStringLiteral("2591")), 0);
}

TEST_P(TradePageLowerTest, TheGreyBookOfferOnlyPricedLevelsAndEmptyWithoutASymbol) {
  std::vector<double> prices;
  TradePageGreyHandicap none(QString(), [&](double p) { prices.push_back(p); });
  none.resize(618, 300);
  none.show();
  qorvi::test::drainEvents();
  EXPECT_EQ(none.book(), nullptr);
  ASSERT_NE(none.empty(), nullptr);
  EXPECT_EQ(none.empty()->shownText(), QStringLiteral("暂无盘口数据"));
  EXPECT_EQ(none.fetches(), 0);

  TradePageGreyHandicap book(QStringLiteral("02590.hk"), [&](double p) { prices.push_back(p); });
  book.resize(618, 300);
  book.show();
  qorvi::test::drainEvents();
  ASSERT_NE(book.book(), nullptr);
  EXPECT_EQ(book.fetches(), 1);
  EXPECT_EQ(book.book()->config().symbol, QStringLiteral("02590.hk"));
  EXPECT_EQ(book.book()->config().referencePrice, 16.80);
  EXPECT_EQ(book.book()->config().layout, core::HandicapType::horizontalGrey);
  book.book()->tapLevel(handicap::HandicapDirection::sell, 0);
  book.book()->tapLevel(handicap::HandicapDirection::sell, 1);
  book.book()->tapLevel(handicap::HandicapDirection::buy, 0);
  EXPECT_EQ(prices, (std::vector<double>{17.30, 17.28}));

  book.setSymbolId(QStringLiteral("02591.hk"));
  EXPECT_EQ(book.fetches(), 2);
  EXPECT_EQ(book.book()->config().symbol, QStringLiteral("02591.hk"));
  book.setSymbolId(QStringLiteral("02591.hk"));
  EXPECT_EQ(book.fetches(), 2);

  book.setSymbolId(QString());
  EXPECT_EQ(book.book(), nullptr);
  ASSERT_NE(book.empty(), nullptr);
  const QImage image = book.grab().toImage();
  EXPECT_EQ(image.pixelColor(3, 3).rgb(), colors().panelBackground.rgb());
}

INSTANTIATE_TEST_SUITE_P(Themes, TradePageLowerTest, ::testing::Values(&theme::pcLightTheme(), &theme::pcDarkTheme()),
                         [](const testing::TestParamInfo<const theme::ThemeType*>& info) {
                           return info.index == 0 ? "light" : "dark";
                         });

}  // namespace
}  // namespace qorvi::module::main2::trade
