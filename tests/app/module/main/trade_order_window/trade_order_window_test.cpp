// The order and position window without its process: the description its
// start arguments give, the page switching tabs as indexes come in on its
// "trade_order_sub" group, the main window's "trade_order" answers, the
// event handler, the bridge's parameter check, and the page in both themes.
#include "../../utils/trade/table/order_cancel_fixture.h"
#include "app/core/window/change_notifier_w_method.h"
#include "app/module/main/pages/trade/trade_window_function/order/trade_order_window_container.h"
#include "app/module/main/pages/trade/trade_window_function/order/trade_order_window_view_model.h"
#include "app/module/main/pages/trade/trade_window_function/order/window/trade_order_method_group.h"
#include "app/module/main/pages/trade/trade_window_function/order/window/trade_order_window_event_handler.h"
#include "app/module/main/pages/trade/trade_window_function/order/window/trade_order_window_info.h"
#include "app/module/utils/current_stock/current_stock_manager.h"
#include "app/module/utils/tables/bridge/trade_order_bridge_handlers.h"
#include "app/module/utils/tables/trade_order_and_position/trade_order_manager_window.h"
#include "app/module/utils/tables/trade_order_and_position/trade_order_position.h"
#include "app/module/utils/tables/trade_order_list/trade_order_container.h"
#include "app/module/utils/tables/trade_order_list/trade_order_view_model.h"
#include "app/module/utils/webview/bridge/webview_handler.h"
#include "app/quote/relay/quote_mw_helper.h"
#include "app/widgets/tab_bar/custom_tab_bar.h"
#include "app_theme/themes.h"
#include "hot_keys/hot_keys_manager.h"
#include "packages/hot_keys/fake_hot_keys_platform.h"
#include "simulator/demo_order_seed.h"
#include "support/painted_texts.h"

#include <gtest/gtest.h>

namespace qorvi::module::main {
namespace {

using core::PositionOrderIndex;
using tables::TradeOrderPosition;
using Type = tables::TradeOrderPositionTabType;

TEST(TradeOrderWindowInfo, StartArgumentsGiveTheTabTheSecurityAndTheTitle) {
  l10n::L10n::load(QStringLiteral("zh_CN"));
  const struct {
    Json arguments;
    PositionOrderIndex index;
    std::optional<QString> symbol;
    const char* title;
  } cases[] = {
      {tables::TradeOrderManagerWindow::windowArguments(PositionOrderIndex::todayOrder, std::nullopt),
       PositionOrderIndex::todayOrder, std::nullopt, "订单"},
      {tables::TradeOrderManagerWindow::windowArguments(PositionOrderIndex::position, QStringLiteral("00700.HK")),
       PositionOrderIndex::position, QStringLiteral("00700.HK"), "持仓"},
      {Json{{"type", "trade_order"}, {"index", "fundPosition"}, {"symbolId", "HK0000447943"}},
       PositionOrderIndex::fundPosition, QStringLiteral("HK0000447943"), "持仓"},
      {Json{{"type", "trade_order"}, {"index", "historyOrder"}, {"symbolId", 700}}, PositionOrderIndex::historyOrder,
       std::nullopt, "订单"},
      {Json{{"type", "trade_order"}, {"index", "fundOrder"}}, PositionOrderIndex::fundOrder, std::nullopt, "订单"},
      // A name the window does not know opens the positions.
      {Json{{"type", "trade_order"}, {"index", "orders"}}, PositionOrderIndex::position, std::nullopt, "持仓"},
      {Json{{"type", "trade_order"}, {"index", 1}}, PositionOrderIndex::position, std::nullopt, "持仓"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.arguments.dump());
    const auto info = std::dynamic_pointer_cast<TradeOrderWindowInfo>(tradeOrderWindowInfoCreator(c.arguments));
    ASSERT_TRUE(info);
    EXPECT_EQ(info->type(), "trade_order");
    EXPECT_EQ(info->index(), c.index);
    EXPECT_EQ(info->symbol(), c.symbol);
    EXPECT_EQ(info->title(nullptr), QString::fromUtf8(c.title));
    const window::MethodGroupTable groups = info->methodGroups();
    EXPECT_EQ(groups.size(), 3u);
    EXPECT_EQ(groups.at(QStringLiteral("trade_order_sub")), info->subGroup());
    EXPECT_TRUE(groups.contains(window::ChangeNotifierWMethod::kGroup));
    EXPECT_EQ(groups.at(quote::QuoteMWHelper::kGroup), quote::QuoteMWHelper::shared());
  }
  const Json args = tables::TradeOrderManagerWindow::windowArguments(PositionOrderIndex::historyOrder, std::nullopt);
  EXPECT_EQ(args, (Json{{"type", "trade_order"}, {"index", "historyOrder"}, {"symbolId", nullptr}}));
  const window::WindowOptions o = tables::TradeOrderManagerWindow::windowOptions();
  EXPECT_EQ(o.size, QSize(1400, 700));
  EXPECT_EQ(o.minimumSize, QSize(850, 548));
  EXPECT_EQ(o.fullScreenable, false);
  EXPECT_TRUE(o.center);
}

TEST(TradeOrderWindowEvents, OnlyTheCurrentStockEventIsHeard) {
  TradeOrderWindowEventHandler handler;
  int notified = 0;
  int streamed = 0;
  QObject context;
  handler.listen(&context, [&] { ++notified; });
  streams::Subscription sub = handler.stream().listen([&](const bool& v) { streamed += v ? 1 : 0; });
  async::blockingWait(handler.onEvent(window::WEvent{QStringLiteral("orderNo_update"), QString(), Json()}));
  async::blockingWait(
      handler.onEvent(window::WEvent{TradeOrderWindowEventHandler::kCurrentStockUpdated, QString(), Json()}));
  QCoreApplication::processEvents();
  EXPECT_EQ(notified, 1);
  EXPECT_EQ(streamed, 1);
}

TEST(TradeOrderBridge, AFirstParameterThatIsNeitherTextNorNullFailsTheCall) {
  for (const Json& params : {Json::array({5}), Json::array({Json::object()}), Json::array({true})}) {
    SCOPED_TRACE(params.dump());
    EXPECT_THROW((void)async::blockingWait(openDeskOrders(nullptr, params)), webview::BridgeParameterError);
    EXPECT_THROW((void)async::blockingWait(openDeskPositions(nullptr, params)), webview::BridgeParameterError);
  }
}

class TradeOrderWindowPage : public trade::OrderCancelSim {
protected:
  void SetUp() override {
    OrderCancelSim::SetUp();
    if (HasFatalFailure()) return;
    hot_keys::HotKeysManager::setInstance(std::make_unique<hot_keys::HotKeysManager>(platform));
    sim::seedDemoOrders(*book, QStringLiteral("A1"), clock.nowUtc());
    settle();
  }
  void TearDown() override {
    container.reset();
    hot_keys::HotKeysManager::setInstance(nullptr);
    OrderCancelSim::TearDown();
  }
  TradeOrderWindowContainer& make(PositionOrderIndex index, std::optional<QString> symbol) {
    container = std::make_unique<TradeOrderWindowContainer>(std::move(symbol), index, &group, &window);
    container->resize(1400, 700);
    container->show();
    settle(300);
    return *container;
  }
  Json call(const char* name, Json data = nullptr) {
    return async::blockingWait(group.onCall(0, QString::fromLatin1(name), std::move(data)));
  }
  static QStringList tabs(TradeOrderPosition* area) {
    return qorvi::test::textsOf(qorvi::test::paintedTexts(area->tabBar()));
  }

  hot_keys::test::FakeHotKeysPlatform platform;
  TradeOrderSubMethodGroup group;
  std::unique_ptr<TradeOrderWindowContainer> container;
};

TEST_F(TradeOrderWindowPage, IndexesOnTheSubGroupSwitchTheTabAndKeepTheSecurity) {
  TradeOrderWindowContainer& c = make(PositionOrderIndex::historyOrder, QStringLiteral("00700.HK"));
  TradeOrderPosition* area = c.page()->area();
  ASSERT_TRUE(area);
  EXPECT_EQ(area->type(), Type::stock);
  EXPECT_EQ(tabs(area), (QStringList{"证券持仓", "证券订单"}));
  EXPECT_EQ(area->currentIndex(), 1);
  ASSERT_TRUE(area->stockOrders());
  EXPECT_EQ(area->stockOrders()->currentIndex(), tables::TradeStockOrderContainer::kHistoryTab);

  // Today's orders in the same set: the same area (its tables keep their state).
  EXPECT_TRUE(call("selectIndex", "todayOrder").is_null());
  settle(100);
  EXPECT_EQ(c.page()->area(), area);
  EXPECT_EQ(c.model().selectedIndex(), PositionOrderIndex::todayOrder);
  EXPECT_EQ(area->stockOrders()->currentIndex(), 0);
  EXPECT_EQ(c.model().selectedSymbol(), "00700.HK");

  // A fund tab builds the fund set, still for the window's security.
  call("selectIndex", "fundOrder");
  settle(100);
  area = c.page()->area();
  ASSERT_TRUE(area);
  EXPECT_EQ(area->type(), Type::fund);
  EXPECT_EQ(tabs(area), (QStringList{"基金持仓", "基金订单"}));
  EXPECT_EQ(area->currentIndex(), 1);
  EXPECT_EQ(c.model().selectedSymbol(), "00700.HK");

  // An unknown name opens the positions; other methods change nothing.
  call("selectIndex", "whatever");
  settle(100);
  EXPECT_EQ(c.page()->area()->type(), Type::stock);
  EXPECT_EQ(c.page()->area()->currentIndex(), 0);
  EXPECT_TRUE(call("positionList", "fundOrder").is_null());
  EXPECT_TRUE(call("selectIndex", 3).is_null());
  settle(100);
  EXPECT_EQ(c.model().selectedIndex(), PositionOrderIndex::position);

  // Gone with its page, the view model no longer listens (an index arriving
  // later reaches freed memory otherwise; the sanitizer run shows it).
  container.reset();
  call("selectIndex", "fundOrder");
  settle(100);
}

TEST_F(TradeOrderWindowPage, TheMainWindowGroupAnswersWithoutTheToken) {
  TradeOrderMethodGroup main;
  const auto ask = [&](const char* name, Json data = nullptr) {
    return async::blockingWait(main.onCall(3, QString::fromLatin1(name), std::move(data)));
  };
  EXPECT_EQ(ask("accountNo"), "A1");
  EXPECT_EQ(ask("tradeSession"), "•");
  EXPECT_EQ(ask("isAccountLogin"), true);
  // No history loaded yet: an empty list.
  EXPECT_EQ(ask("historyOrders"), "[]");
  ASSERT_NE(async::blockingWait(providers::TradeManager::shared().requestAccountHistoryOrders({}, QString(), true)),
            providers::ListLoadStatus::failed);
  const std::vector<providers::TradeOrder> stored =
      providers::TradeManager::shared().getCurrentAccountTradeInfo().historyOrders;
  ASSERT_FALSE(stored.empty());
  const Json history = Json::parse(ask("historyOrders").get<std::string>());
  ASSERT_EQ(history.size(), stored.size());
  EXPECT_EQ(history.front(), stored.front().toJson());
  EXPECT_EQ(history.back(), stored.back().toJson());

  EXPECT_TRUE(ask("updateSelectedStock", Json{{"stockCode", "00005.HK"}}).is_null());
  EXPECT_EQ(CurrentStockManager::instance().symbol(), "00005.HK");
  EXPECT_EQ(ask("get_current_stock_symbol"), "00005.HK");
  EXPECT_TRUE(ask("quoteModel", Json{{"symbol", "00005.HK"}}).is_object());
  for (const char* other : {"positionList", "orderList", "tradeOrder", "AccountNo"}) {
    EXPECT_TRUE(ask(other).is_null()) << other;
  }
}

TEST_F(TradeOrderWindowPage, ThePagePaintsTodaysOrdersInBothThemes) {
  for (bool light : {true, false}) {
    SCOPED_TRACE(light ? "light" : "dark");
    theme::AppTheme::of(nullptr).setThemeType(light ? theme::pcLightTheme() : theme::pcDarkTheme());
    TradeOrderWindowContainer& c = make(PositionOrderIndex::todayOrder, std::nullopt);
    tables::TradeOrderContainer* today = c.page()->area()->stockOrders()->todayOrders();
    ASSERT_TRUE(qorvi::test::waitUntil([&] { return today->viewModel() && today->viewModel()->rowCount() >= 15; }, 8000));
    settle(200);
    const QStringList texts = qorvi::test::textsOf(qorvi::test::paintedTextsOfTree(c.page()));
    for (const char* t : {"证券持仓", "证券订单", "今日订单", "交易汇总", "历史订单", "撤单", "改单"}) {
      EXPECT_TRUE(texts.contains(QString::fromUtf8(t))) << t;
    }
    // The page's own ground shows nowhere but under the card: the card fills it.
    // Two neighbouring rows are probed, since the striped rows of the light
    // theme have the ground's colour (the earlier single probe passed only
    // while a price flash coloured its cell).
    const QColor ground = theme::AppTheme::of(&c).themeData().pageBackground;
    EXPECT_TRUE(qorvi::test::waitUntil(
        [&] {
          const QImage image = c.grab().toImage();
          return image.pixelColor(700, 375) != ground || image.pixelColor(700, 404) != ground;
        },
        5000));
    EXPECT_EQ(c.page()->area()->currentIndex(), 1);
    container.reset();
  }
  theme::AppTheme::of(nullptr).setThemeType(theme::pcLightTheme());
}

}  // namespace
}  // namespace qorvi::module::main
