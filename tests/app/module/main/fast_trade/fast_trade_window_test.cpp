// The four trading windows of one security without their process: the
// descriptions built from start arguments (and the arguments refused), the
// openers' frames, the main window's "FastTrade" and "TradeGrey" answers,
// the view model's rules and actions, and the page in both themes.
#include "../../utils/trade/table/order_cancel_fixture.h"
#include "app/core/controller/action.h"
#include "app/core/controller/app_controller.h"
#include "app/core/controller/module.h"
#include "app/core/window/change_notifier_w_method.h"
#include "app/core/window/window_manager.h"
#include "app/module/main/pages/function/fast_trade/fast_trade_container.h"
#include "app/module/main/pages/function/fast_trade/fast_trade_method_group.h"
#include "app/module/main/pages/function/fast_trade/fast_trade_page.h"
#include "app/module/main/pages/function/fast_trade/fast_trade_window_info.h"
#include "app/module/main/pages/trade/index/trade_page_columns.h"
#include "app/module/utils/function/fast_trade/fast_trade_manager_window.h"
#include "app/module/utils/current_stock/current_stock_manager.h"
#include "app/module/utils/function/fast_trade/fast_trade_view_model.h"
#include "app/module/utils/function/trade_grey/trade_grey_method_group.h"
#include "app/module/utils/tables/trade_order_and_position/trade_order_position.h"
#include "app/module/utils/trade/action/trade_action_container.h"
#include "app/module/utils/trade/handicap/trade_page_handicap_container.h"
#include "app/quote/relay/quote_mw_helper.h"
#include "app_theme/themes.h"
#include "hot_keys/hot_keys_manager.h"
#include "packages/hot_keys/fake_hot_keys_platform.h"
#include "state/provider_scope.h"
#include "support/painted_texts.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

namespace qorvi::module::main {
namespace {

using core::TradePageMode;
using function::FastTradeViewModel;
using function::FastTradeWindowFrame;

providers::TradeOrder orderOf(const char* id, const char* code, double qty) {
  providers::TradeOrder o;
  o.orderId = QString::fromLatin1(id);
  o.stockCode = QString::fromLatin1(code);
  o.orderQty = qty;
  return o;
}

TEST(FastTradeWindowInfo, StartArgumentsGiveTheKindModeSecurityOrderTitleAndGroups) {
  l10n::L10n::load(QStringLiteral("zh_CN"));
  const providers::TradeOrder order = orderOf("O7", "00700.HK", 300);
  using Creator = std::shared_ptr<window::WindowInfo> (*)(const Json&);
  const struct {
    Creator creator;
    Json arguments;
    const char* type;
    TradePageMode mode;
    const char* title;
    const char* group;
  } cases[] = {
      {&fastTradeWindowInfoCreator,
       FastTradeWindowFrame::windowArguments("fast_trade", "00700.HK", TradePageMode::normal), "fast_trade",
       TradePageMode::normal, "快捷交易", "FastTrade"},
      {&tradeGreyWindowInfoCreator, FastTradeWindowFrame::windowArguments("trade_grey", "", TradePageMode::greyMarket),
       "trade_grey", TradePageMode::greyMarket, "暗盘交易", "TradeGrey"},
      {&tradeModifyWindowInfoCreator,
       FastTradeWindowFrame::windowArguments("trade_modify", "00700.HK", TradePageMode::modify, order),
       "trade_modify", TradePageMode::modify, "改单", "FastTrade"},
      {&tradeGreyModifyWindowInfoCreator,
       FastTradeWindowFrame::windowArguments("trade_gery_modify", "00700.HK", TradePageMode::greyMarketModify, order),
       "trade_gery_modify", TradePageMode::greyMarketModify, "暗盘改单", "TradeGrey"},
      // The mode comes from the arguments, not from the kind.
      {&fastTradeWindowInfoCreator, Json{{"type", "fast_trade"}, {"symbolId", "AAPL.US"}, {"tradePageMode", "greyMarket"}},
       "fast_trade", TradePageMode::greyMarket, "暗盘交易", "FastTrade"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.arguments.dump());
    const auto info = std::dynamic_pointer_cast<FastTradeWindowInfoBase>(c.creator(c.arguments));
    ASSERT_TRUE(info);
    EXPECT_EQ(info->type(), c.type);
    EXPECT_EQ(info->mode(), c.mode);
    EXPECT_EQ(info->symbolId(), QString::fromStdString(c.arguments["symbolId"].get<std::string>()));
    EXPECT_EQ(info->order().has_value(), c.arguments.contains("order"));
    if (info->order()) EXPECT_EQ(*info->order(), order);
    EXPECT_EQ(info->title(nullptr), QString::fromUtf8(c.title));
    const window::MethodGroupTable groups = info->methodGroups();
    EXPECT_EQ(groups.size(), 3u);
    EXPECT_TRUE(groups.contains(QString::fromLatin1(c.group)));
    EXPECT_TRUE(groups.contains(window::ChangeNotifierWMethod::kGroup));
    EXPECT_EQ(groups.at(quote::QuoteMWHelper::kGroup), quote::QuoteMWHelper::shared());
    // A new handler each time it is asked for.
    EXPECT_NE(info->eventHandler(), info->eventHandler());
  }
}

TEST(FastTradeWindowInfo, ArgumentsMissingAModeASymbolOrTheOrderToModifyStopTheWindow) {
  const struct {
    std::shared_ptr<window::WindowInfo> (*creator)(const Json&);
    Json arguments;
  } cases[] = {
      {&fastTradeWindowInfoCreator, Json{{"type", "fast_trade"}, {"tradePageMode", "normal"}}},
      {&fastTradeWindowInfoCreator, Json{{"type", "fast_trade"}, {"symbolId", "00700.HK"}}},
      {&fastTradeWindowInfoCreator, Json{{"symbolId", "00700.HK"}, {"tradePageMode", "TradePageMode.normal"}}},
      {&fastTradeWindowInfoCreator, Json{{"symbolId", "00700.HK"}, {"tradePageMode", "Normal"}}},
      {&tradeGreyWindowInfoCreator, Json{{"symbolId", 700}, {"tradePageMode", "greyMarket"}}},
      {&tradeModifyWindowInfoCreator, Json{{"symbolId", "00700.HK"}, {"tradePageMode", "modify"}}},
      {&tradeGreyModifyWindowInfoCreator,
       Json{{"symbolId", "00700.HK"}, {"tradePageMode", "greyMarketModify"}, {"order", "O7"}}},
      {&tradeModifyWindowInfoCreator, Json::array()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.arguments.dump());
    EXPECT_THROW((void)c.creator(c.arguments), std::invalid_argument);
  }
}

TEST(FastTradeWindowFrame, NewOrderWindowsAreBoundedAndModifyWindowsOnlyHeldBelow) {
  const Json args = FastTradeWindowFrame::windowArguments("trade_modify", "00700.HK", TradePageMode::modify,
                                                          orderOf("O1", "00700.HK", 100));
  EXPECT_EQ(args["type"], "trade_modify");
  EXPECT_EQ(args["tradePageMode"], "modify");
  EXPECT_EQ(args["order"]["orderId"], "O1");
  EXPECT_FALSE(FastTradeWindowFrame::windowArguments("fast_trade", "", TradePageMode::normal).contains("order"));

  const window::WindowOptions fresh = FastTradeWindowFrame::windowOptions(QStringLiteral("快捷交易"), true);
  EXPECT_EQ(fresh.size, QSize(1350, 668));
  EXPECT_TRUE(fresh.center);
  EXPECT_EQ(fresh.title, QStringLiteral("快捷交易"));
  EXPECT_EQ(fresh.minimumSize, QSize(1350, 668));
  EXPECT_EQ(fresh.maximumSize, QSize(1620, 802));
  EXPECT_EQ(fresh.fullScreenable, false);
  ASSERT_TRUE(fresh.aspectRatio);
  EXPECT_DOUBLE_EQ(*fresh.aspectRatio, 1350.0 / 668.0);
  // The title travels with the options to the main window and back.
  EXPECT_EQ(window::WindowOptions::fromJson(fresh.toJson()).title, QStringLiteral("快捷交易"));

  const window::WindowOptions modify = FastTradeWindowFrame::windowOptions(QStringLiteral("modify"), false);
  EXPECT_EQ(modify.minimumSize, QSize(1350, 668));
  EXPECT_FALSE(modify.maximumSize);
  EXPECT_FALSE(modify.fullScreenable);
  EXPECT_TRUE(modify.aspectRatio);
}

// The view model with the actions table of an engine of its own.
class FastTradeViewModelTest : public ::testing::Test {
protected:
  struct Handle final : function::FastTradeActionHandle {
    std::vector<double> amounts;
    int sells = 0;
    void onCurrentAmountChange(double amount) override { amounts.push_back(amount); }
    void startOnSell() override { ++sells; }
  };

  void SetUp() override {
    app = &controller::AppController::init({}, {}, nullptr, std::make_shared<controller::Modules>(), key);
    nav = std::make_unique<navigator::Navigator>(&key);
  }
  void TearDown() override {
    nav.reset();
    controller::AppController::resetInstance();
  }
  std::unique_ptr<FastTradeViewModel> make(TradePageMode mode, const char* symbol = "00700.HK",
                                           std::optional<providers::TradeOrder> order = std::nullopt) {
    return std::make_unique<FastTradeViewModel>(QString::fromLatin1(symbol), mode, std::move(order), handle);
  }
  QVariant run(const QString& action, QVariantMap arguments) {
    const std::shared_ptr<controller::Action> a = app->getAction(action);
    if (!a) return QStringLiteral("unregistered");
    return async::blockingWait(a->invoke(std::move(arguments)));
  }

  navigator::NavigatorKey key;
  std::unique_ptr<navigator::Navigator> nav;
  controller::AppController* app = nullptr;
  std::shared_ptr<Handle> handle = std::make_shared<Handle>();
};

TEST_F(FastTradeViewModelTest, OnlyTheGreyWindowStartsOnSell) {
  for (const TradePageMode mode : utils::enumValues<TradePageMode>()) {
    handle = std::make_shared<Handle>();
    auto vm = make(mode);
    EXPECT_EQ(handle->sells, mode == TradePageMode::greyMarket ? 1 : 0) << utils::enumName(mode);
    EXPECT_TRUE(vm->autofocusSymbol());
    EXPECT_FALSE(vm->tradeSearch());
  }
}

TEST_F(FastTradeViewModelTest, ANewSecurityRebuildsOnceAndModifyWindowsKeepTheirOrdersSecurity) {
  auto vm = make(TradePageMode::normal);
  int notified = 0;
  QObject context;
  vm->listen(&context, [&] { ++notified; });
  vm->updateAssetId(QStringLiteral("00700.HK"), true);
  EXPECT_EQ(notified, 0);
  EXPECT_TRUE(vm->autofocusSymbol());
  vm->updateAssetId(QStringLiteral("00005.HK"), true);
  EXPECT_EQ(notified, 1);
  EXPECT_EQ(vm->assetId(), "00005.HK");
  EXPECT_TRUE(vm->tradeSearch());
  EXPECT_FALSE(vm->autofocusSymbol());
  // From the window group's action: empty or missing changes nothing.
  run(FastTradeViewModel::kUpdateAssetIdAction, {{QStringLiteral("assetId"), QString()}});
  run(FastTradeViewModel::kUpdateAssetIdAction, {});
  EXPECT_EQ(notified, 1);
  run(FastTradeViewModel::kUpdateAssetIdAction, {{QStringLiteral("assetId"), QStringLiteral("09988.HK")}});
  EXPECT_EQ(vm->assetId(), "09988.HK");
  EXPECT_FALSE(vm->tradeSearch());

  for (const TradePageMode mode : {TradePageMode::modify, TradePageMode::greyMarketModify}) {
    auto modify = make(mode, "00700.HK", orderOf("O1", "00700.HK", 100));
    modify->updateAssetId(QStringLiteral("00005.HK"), false);
    EXPECT_EQ(modify->assetId(), "00700.HK");
  }
}

TEST_F(FastTradeViewModelTest, TheSameOrderAgainPassesItsQuantityAnotherOrderMovesTheSecurity) {
  auto vm = make(TradePageMode::modify, "00700.HK", orderOf("O1", "00700.HK", 100));
  vm->updateModifyOrder(orderOf("O1", "00700.HK", 250));
  EXPECT_EQ(handle->amounts, std::vector<double>{250});
  EXPECT_EQ(vm->order()->orderQty, 250);
  providers::TradeOrder noQty = orderOf("O1", "00700.HK", 0);
  noQty.orderQty.reset();
  vm->updateModifyOrder(noQty);
  EXPECT_EQ(handle->amounts, (std::vector<double>{250, 0}));
  // Through the order table's action, as a map of the order's JSON.
  const QVariantMap other =
      QJsonDocument::fromJson(QByteArray::fromStdString(orderOf("O2", "00005.HK", 40).toJson().dump())).object().toVariantMap();
  run(FastTradeViewModel::kModifyOrderAction, {{QStringLiteral("order"), other}});
  EXPECT_EQ(vm->order()->orderId, "O2");
  EXPECT_EQ(vm->assetId(), "00005.HK");
  EXPECT_EQ(handle->amounts.size(), 2u);
  // Not a map: nothing.
  run(FastTradeViewModel::kModifyOrderAction, {{QStringLiteral("order"), QStringLiteral("O3")}});
  EXPECT_EQ(vm->order()->orderId, "O2");
}

TEST_F(FastTradeViewModelTest, AfterASubmissionTheLowerAreaShowsTodaysOrdersUnlessItAlreadyDoes) {
  auto vm = make(TradePageMode::normal);
  QWidget host;
  ui::TabController tabs(2, 0, &host);
  // Before the area made its controller: nothing to switch.
  EXPECT_TRUE(run(FastTradeViewModel::kSwitchTabAction, {{QStringLiteral("index"), 1}}).isNull());
  vm->setTabController(&tabs);
  run(FastTradeViewModel::kSwitchTabAction, {{QStringLiteral("index"), 1}});
  EXPECT_TRUE(qorvi::test::waitUntil([&] { return tabs.index() == 1 && !tabs.indexIsChanging(); }, 3000));
  run(FastTradeViewModel::kSwitchTabAction, {{QStringLiteral("index"), 0}});
  QTest::qWait(400);
  EXPECT_EQ(tabs.index(), 1);
}

TEST_F(FastTradeViewModelTest, DisposeRemovesAllThreeActionsButLeavesAnotherPagesOnes) {
  auto vm = make(TradePageMode::normal);
  for (const QString& name : {FastTradeViewModel::kSwitchTabAction, FastTradeViewModel::kModifyOrderAction,
                              FastTradeViewModel::kUpdateAssetIdAction}) {
    EXPECT_TRUE(app->getAction(name)) << name.toStdString();
  }
  vm->dispose();
  for (const QString& name : {FastTradeViewModel::kSwitchTabAction, FastTradeViewModel::kModifyOrderAction,
                              FastTradeViewModel::kUpdateAssetIdAction}) {
    EXPECT_FALSE(app->getAction(name)) << name.toStdString();
  }
  // A later page's actions survive the earlier one's end.
  auto first = make(TradePageMode::normal);
  auto second = make(TradePageMode::normal, "00005.HK");
  first.reset();
  ASSERT_TRUE(app->getAction(FastTradeViewModel::kUpdateAssetIdAction));
  run(FastTradeViewModel::kUpdateAssetIdAction, {{QStringLiteral("assetId"), QStringLiteral("09988.HK")}});
  EXPECT_EQ(second->assetId(), "09988.HK");
  // An action held across the end does nothing.
  const std::shared_ptr<controller::Action> held = app->getAction(FastTradeViewModel::kUpdateAssetIdAction);
  second.reset();
  EXPECT_TRUE(async::blockingWait(held->invoke(QVariantMap{{QStringLiteral("assetId"), QStringLiteral("x")}})).isNull());
}

// The main window's groups and the page, signed in against the simulated broker.
class FastTradeSim : public trade::OrderCancelSim {
protected:
  void SetUp() override {
    OrderCancelSim::SetUp();
    if (HasFatalFailure()) return;
    hot_keys::HotKeysManager::setInstance(std::make_unique<hot_keys::HotKeysManager>(platform));
  }
  void TearDown() override {
    container.reset();
    hot_keys::HotKeysManager::setInstance(nullptr);
    OrderCancelSim::TearDown();
  }
  Json ask(const char* name, Json data = nullptr) {
    FastTradeMethodGroup group;
    return async::blockingWait(group.onCall(3, QString::fromLatin1(name), std::move(data)));
  }
  Json askGrey(const char* name, Json data = nullptr) {
    function::TradeGreyMethodGroup group;
    return async::blockingWait(group.onCall(3, QString::fromLatin1(name), std::move(data)));
  }
  FastTradeContainer& make(TradePageMode mode, const char* symbol,
                           std::optional<providers::TradeOrder> order = std::nullopt) {
    container = std::make_unique<FastTradeContainer>(QString::fromLatin1(symbol), mode, std::move(order), &window);
    container->resize(1350, 668);
    container->show();
    settle(300);
    return *container;
  }

  hot_keys::test::FakeHotKeysPlatform platform;
  std::unique_ptr<FastTradeContainer> container;
};

TEST_F(FastTradeSim, TheMainWindowGroupAnswersPlainValuesAndNeverTheToken) {
  EXPECT_EQ(ask("accountNo"), "A1");
  EXPECT_EQ(askGrey("accountNo"), "A1");
  // The session stays in the main window: a placeholder only.
  EXPECT_EQ(ask("tradeSession"), "•");
  EXPECT_EQ(ask("currencyType"), "HKD");
  EXPECT_TRUE(ask("mainAssets").is_object());
  EXPECT_TRUE(ask("currencyRates").is_object());
  CurrentStockManager::instance().updateSymbol(QStringLiteral("00005.HK"));
  EXPECT_EQ(ask("get_current_stock_symbol"), "00005.HK");
  const Json unknown = ask("quoteModel", Json{{"symbol", "99999.HK"}});
  ASSERT_TRUE(unknown.is_object());
  EXPECT_EQ(unknown.value("symbol", std::string()), "99999.HK");
  // Private mode, read tolerantly.
  for (const auto& [value, on] : std::vector<std::pair<Json, bool>>{
           {true, true}, {"TRUE", true}, {"1", true}, {2, true}, {"yes", false}, {0, false}, {nullptr, false}}) {
    SCOPED_TRACE(value.dump());
    EXPECT_TRUE(ask("updatePrivateMode", Json{{"isPrivate", value}}).is_null());
    EXPECT_EQ(providers::AccountManager::shared().account()->isPrivateMode, on);
  }
  EXPECT_TRUE(ask("updatePrivateMode").is_null());
  EXPECT_FALSE(providers::AccountManager::shared().account()->isPrivateMode);
  for (const char* other : {"AccountNo", "save", "read", "getTipConfig", ""}) {
    EXPECT_TRUE(ask(other).is_null()) << other;
  }
  // No action registered: the updates do nothing.
  EXPECT_TRUE(ask("updateModifyOrder", Json{{"orderId", "O1"}}).is_null());
  EXPECT_TRUE(ask("updateAssetId", Json{{"assetId", "00700.HK"}}).is_null());

  // A signed-out account has no session to stand for.
  providers::AccountManager::shared().clearAllAccountLoginInfo();
  settle();
  EXPECT_EQ(ask("tradeSession"), "");
  // Without an account: "" from FastTrade, null from TradeGrey.
  providers::AccountManager::shared().updateCurrentAccount(nullptr);
  settle();
  EXPECT_EQ(ask("accountNo"), "");
  EXPECT_TRUE(askGrey("accountNo").is_null());
  EXPECT_EQ(ask("currencyType"), "HKD");
}

TEST_F(FastTradeSim, TheGreyGroupStoresOpaqueTextAndAnswersTipsAtOnce) {
  EXPECT_TRUE(askGrey("read").is_null());
  EXPECT_TRUE(askGrey("save", Json{{"data", "{\"day\":\"2026-12-20\"}"}}).is_null());
  settle(100);
  EXPECT_EQ(askGrey("read"), "{\"day\":\"2026-12-20\"}");
  const Json tips = askGrey("getTipConfig");
  EXPECT_TRUE(tips.contains("title"));
  EXPECT_TRUE(tips.contains("content"));
  EXPECT_TRUE(askGrey("unknown").is_null());
}

TEST_F(FastTradeSim, ThePageBuildsItsThreeColumnsAndANewPanelPerSecurity) {
  FastTradeContainer& c = make(TradePageMode::normal, "00700.HK");
  FastTradePage* page = c.page();
  // The panels find the view model as their host.
  auto* host = state::maybeRead<FastTradeHost>(page->orderPanel());
  ASSERT_EQ(host, static_cast<FastTradeHost*>(&c.model()));
  EXPECT_EQ(page->orderPanel()->params().assetId, "00700.HK");
  EXPECT_TRUE(page->orderPanel()->params().isFastTrade);
  EXPECT_FALSE(page->orderPanel()->params().fromAssetInfo);
  EXPECT_EQ(page->orderPanel()->geometry().width(), 370);
  EXPECT_EQ(page->handicapColumn()->geometry(), QRect(371, 0, 216, 668));
  ASSERT_TRUE(page->ordersAndPositions());
  EXPECT_EQ(page->ordersAndPositions()->type(), tables::TradeOrderPositionTabType::stock);
  EXPECT_EQ(page->ordersAndPositions()->currentIndex(), 0);
  EXPECT_TRUE(c.model().tabController());

  QPointer<trade::TradeActionContainer> before = page->orderPanel();
  QPointer<trade::TradePageHandicapContainer> book = page->handicap();
  c.model().updateAssetId(QStringLiteral("00005.HK"), false);
  settle(100);
  EXPECT_TRUE(before.isNull());
  EXPECT_TRUE(book.isNull());
  EXPECT_EQ(page->orderPanel()->params().assetId, "00005.HK");
  EXPECT_EQ(page->handicapColumn()->symbol(), "00005.HK");

  // A modify window opens on today's orders and hands the order to its panel.
  container.reset();
  FastTradeContainer& m = make(TradePageMode::modify, "00700.HK", orderOf("O1", "00700.HK", 100));
  EXPECT_EQ(m.page()->ordersAndPositions()->currentIndex(), 1);
  EXPECT_EQ(m.page()->orderPanel()->params().orderData->orderId, "O1");
  EXPECT_EQ(m.page()->orderPanel()->params().tradePageMode, TradePageMode::modify);
}

TEST_F(FastTradeSim, ThePagePaintsInBothThemesForEveryMode) {
  const struct {
    TradePageMode mode;
    std::optional<providers::TradeOrder> order;
  } modes[] = {{TradePageMode::normal, std::nullopt},
               {TradePageMode::greyMarket, std::nullopt},
               {TradePageMode::modify, orderOf("O1", "00700.HK", 100)}};
  for (bool light : {true, false}) {
    theme::AppTheme::of(nullptr).setThemeType(light ? theme::pcLightTheme() : theme::pcDarkTheme());
    for (const auto& m : modes) {
      SCOPED_TRACE(std::string(light ? "light " : "dark ") + std::string(utils::enumName(m.mode)));
      FastTradeContainer& c = make(m.mode, "00700.HK", m.order);
      settle(300);
      const QStringList texts = qorvi::test::textsOf(qorvi::test::paintedTextsOfTree(c.page()));
      for (const char* t : {"下单交易", "盘口", "证券持仓", "证券订单"}) {
        EXPECT_TRUE(texts.contains(QString::fromUtf8(t))) << t;
      }
      const QImage image = c.grab().toImage();
      const auto& colors = theme::AppTheme::of(&c).color();
      // The order column's divider, and the headers' lines above and below.
      EXPECT_EQ(image.pixelColor(370, 300), colors.primaryDivider);
      EXPECT_EQ(image.pixelColor(100, 0), colors.primaryDivider);
      EXPECT_EQ(image.pixelColor(100, 31), colors.primaryDivider);
      EXPECT_EQ(image.pixelColor(586, 300), colors.primaryDivider);
      container.reset();
    }
  }
  theme::AppTheme::of(nullptr).setThemeType(theme::pcLightTheme());
}

}  // namespace
}  // namespace qorvi::module::main
