// The trade panel card on a real canvas against the demo trading book: the
// currency rule, the panel's own search pick, the refresh through the
// panel's action (also before it exists and with two copies of one template
// card), the prices a linked order book sends, the currency switch, and how
// the card paints in both themes.
#include "trade_cards_fixture.h"

#include "app/core/controller/action.h"
#include "app/core/controller/app_controller.h"
#include "app/core/controller/module.h"
#include "app/module/custom/base/card_title_text.h"
#include "app/module/custom/card/handicap/handicap_card.h"
#include "app/module/custom/card/handicap/handicap_card_body.h"
#include "app/module/custom/card/handicap/handicap_card_data.h"
#include "app/module/custom/card/handicap/handicap_vertical_card_info.h"
#include "app/module/custom/card/trade_panel/trade_panel_card.h"
#include "app/module/utils/handicap/handicap_level.h"
#include "app/module/utils/handicap/handicap_level_profile_adapter.h"
#include "app/module/utils/trade/handicap/trade_page_handicap.h"
#include "app/module/utils/trade/handicap/trade_page_handicap_container.h"
#include "app/module/custom/card/trade_panel/trade_panel_card_data.h"
#include "app/module/custom/card/trade_panel/trade_panel_card_info.h"
#include "app/module/custom/init_cc_views.h"
#include "app/module/utils/trade/action/trade_action.h"
#include "app/module/utils/trade/action/trade_action_container.h"
#include "app/module/utils/trade/action/trade_action_controller.h"
#include "app/module/utils/trade/action/trade_action_rules.h"
#include "app/module/utils/trade/assets/trade_assets.h"
#include "app/module/utils/trade/assets/trade_assets_container.h"
#include "app/module/utils/trade/assets/trade_assets_view_model.h"
#include "app/module/utils/trade/search/trade_page_search.h"
#include "app/module/utils/trade/widgets/currency_switch.h"
#include "app/quote/http/http_manager.h"
#include "app/quote/service/quote_service.h"
#include "app_theme/themes.h"
#include "hot_keys/hot_keys_manager.h"
#include "navigator/navigator.h"
#include "navigator/navigator_key.h"
#include "packages/hot_keys/fake_hot_keys_platform.h"
#include "simulator/order_panel_routes.h"
#include "support/painted_texts.h"

#include <QDir>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>
#include <cmath>
#include <limits>

namespace qorvi::module::custom::test {
namespace trade_panel_card_test {

using trade::TradeAction;

class TradePanelSim : public TradeCardsSim {
protected:
  void SetUp() override {
    hot_keys::HotKeysManager::setInstance(std::make_unique<hot_keys::HotKeysManager>(platform));
    TradeCardsSim::SetUp();
    if (HasFatalFailure()) return;
    panelRoutes = std::make_unique<sim::OrderPanelRoutes>(*sim, *users, *book);
    // The panel's quotes come from the simulator's market data.
    quote::QuoteService::shared().resetForTesting();
    quote::QuoteService::shared().initialize(quote::Env::dev);
    quote::HttpManager::shared().init(quote::Env::dev);
    controller::AppController::init({}, {}, nullptr, std::make_shared<controller::Modules>(), key);
    navigator = std::make_unique<navigator::Navigator>(&key);
    c->add(tradePanelCardInfo(), tradePanelCardBuilder());
  }
  void TearDown() override {
    if (c) TradeCardsSim::TearDown();
    quote::HttpManager::shared().resetForTesting();
    quote::QuoteService::shared().resetForTesting();
    panelRoutes.reset();
    navigator.reset();
    controller::AppController::resetInstance();
    hot_keys::HotKeysManager::setInstance(nullptr);
  }

  static ccview::CCCardConfig panelCard(const QString& assetId = QStringLiteral("00700.HK"),
                                        const QString& currency = QStringLiteral("HKD"), int group = 1,
                                        const QString& id = QStringLiteral("trade_panel_card")) {
    ccview::CCCardConfig config = tradePanelCardInfo().defaultConfigBuilder(10, 10, 1);
    config.id = id;
    config.groupId = group;
    config.data = std::make_unique<TradePanelCardData>(assetId, currency);
    return config;
  }
  // The cards and a peer of group 1.
  void makeWithPeer(std::vector<ccview::CCCardConfig> configs) {
    configs.push_back(baseTestConfig(QStringLiteral("peer"), {700, 10, 200, 150}, 5, 1));
    make(std::move(configs));
  }
  [[nodiscard]] TradePanelCard* panelAt(int index) const { return c->card<TradePanelCard>(index); }
  [[nodiscard]] TradePanelCard* card() const { return panelAt(0); }
  // The order panel of a card, once loaded.
  TradeAction* loaded(TradePanelCard* card) {
    EXPECT_NE(card, nullptr);
    if (!card || !card->body()) return nullptr;
    EXPECT_TRUE(qorvi::test::waitUntil([&] {
      trade::TradeActionContainer* p = card->body()->panel();
      return p && p->panel()->quantity > 0;
    }, 8000));
    qorvi::test::drainEvents(6);
    trade::TradeActionContainer* p = card->body()->panel();
    return p ? p->panel() : nullptr;
  }
  static QString priceField(TradePanelCard* card) {
    return card->body()->panel()->viewModel()->priceController.text();
  }
  static void typePrice(TradePanelCard* card, const QString& price) {
    card->body()->panel()->viewModel()->priceController.setText(price);
  }
  // A linked order-book card of group 1 showing `symbol`.
  static ccview::CCCardConfig bookCard(const QString& symbol) {
    ccview::CCCardConfig config = handicapVerticalCardInfo().defaultConfigBuilder(420, 10, 3);
    config.id = QStringLiteral("self_handicap_card_vertical_1");
    config.groupId = 1;
    config.dataAs<HandicapCardData>()->assetId = symbol;
    return config;
  }
  [[nodiscard]] HandicapCard* orderBook() const { return c->card<HandicapCard>(); }
  // A level of the book tapped at `price`.
  void tapLevel(double price) {
    orderBook()->viewModel().setClickedPrice(price);
    orderBook()->viewModel().publishClickedPrice(orderBook()->body());
    qorvi::test::drainEvents(4);
  }
  [[nodiscard]] int recordPushes() const { return records; }
  void countRecords(TradePanelCardViewModel& vm) {
    watch = vm.recordStream().listen([this](const CardRecordChange&) { ++records; });
  }

  hot_keys::test::FakeHotKeysPlatform platform;
  std::unique_ptr<sim::OrderPanelRoutes> panelRoutes;
  navigator::NavigatorKey key;
  std::unique_ptr<navigator::Navigator> navigator;
  int records = 0;
  streams::Subscription watch;
};

TEST(TradePanelCardTypes, StartUpRegistersThePanelAfterThePositionsCard) {
  initCCViews();
  QStringList types;
  for (const ccview::CCCardInfo& info : ccview::CCCardManager::shared().infos()) types << info.type;
  const qsizetype positions = types.indexOf(QStringLiteral("trade_position_card"));
  ASSERT_GE(positions, 0);
  EXPECT_EQ(types.value(positions + 1), kTradePanelCardType);
  const ccview::CCCardInfo* info = ccview::CCCardManager::shared().find(kTradePanelCardType);
  ASSERT_NE(info, nullptr);
  ASSERT_TRUE(bool(info->cardBuilder));
  const std::shared_ptr<ccview::CCCard> made = info->cardBuilder(info->defaultConfigBuilder(0, 0, 1));
  auto* panel = dynamic_cast<TradePanelCard*>(made.get());
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(panel->listenTypes().contains(ccview::CCLinkEventType::stockPrice));
  EXPECT_TRUE(panel->listenTypes().contains(ccview::CCLinkEventType::symbol));
  made->dispose();
}

TEST(TradePanelCardModel, TheCurrencyRuleNormalisesTheCodeAndEachViewModelHasItsOwnActionName) {
  struct Case {
    const char* stored;
    core::CurrencyType currency;
    const char* written;
  };
  for (const Case& k : {Case{"RMB", core::CurrencyType::CNY, "CNY"}, Case{"CNY", core::CurrencyType::CNY, "CNY"},
                        Case{"USD", core::CurrencyType::USD, "USD"}, Case{"EUR", core::CurrencyType::HKD, "HKD"},
                        Case{"", core::CurrencyType::HKD, "HKD"}}) {
    ccview::CCCardConfig config = tradePanelCardInfo().defaultConfigBuilder(0, 0, 1);
    config.data = std::make_unique<TradePanelCardData>(QStringLiteral("AAPL.US"), QString::fromLatin1(k.stored));
    TradePanelCardViewModel vm(std::move(config));
    EXPECT_EQ(vm.currency(), k.currency) << k.stored;
    EXPECT_EQ(vm.data().currencyType, QString::fromLatin1(k.written)) << k.stored;
    EXPECT_EQ(vm.data().toJson().value("currencyType", ""), k.written) << k.stored;
  }
  // An empty security is the house security.
  ccview::CCCardConfig empty = tradePanelCardInfo().defaultConfigBuilder(0, 0, 1);
  empty.id = QStringLiteral("trade_panel_card");
  empty.data = std::make_unique<TradePanelCardData>(QString(), QStringLiteral("HKD"));
  TradePanelCardViewModel first(empty);
  TradePanelCardViewModel second(empty);
  EXPECT_EQ(first.assetId(), defaultCardSymbol());
  // Copies of one template card: the same id, names of their own.
  EXPECT_TRUE(first.actionId().startsWith(QStringLiteral("refresh_trade_panel_trade_panel_card")));
  EXPECT_TRUE(second.actionId().startsWith(QStringLiteral("refresh_trade_panel_trade_panel_card")));
  EXPECT_NE(first.actionId(), second.actionId());
  // The setter writes the code and stores nothing.
  int pushes = 0;
  streams::Subscription s = first.recordStream().listen([&](const CardRecordChange&) { ++pushes; });
  first.setCurrencyType(core::CurrencyType::USD);
  EXPECT_EQ(first.data().currencyType, QStringLiteral("USD"));
  EXPECT_EQ(pushes, 0);
}

TEST_F(TradePanelSim, ARefreshBeforeThePanelRegisteredDoesNothingAndAfterwardsReloadsItsPanel) {
  // A view model without a panel: nothing registered under its name.
  TradePanelCardViewModel alone(panelCard());
  ASSERT_EQ(controller::AppController::instance()->getAction(alone.actionId()), nullptr);
  async::blockingWait(alone.refresh());

  signIn(sim::kDemoCashAccount);
  make({panelCard()});
  TradeAction* panel = loaded(card());
  ASSERT_NE(panel, nullptr);
  ASSERT_NE(controller::AppController::instance()->getAction(card()->viewModel().actionId()), nullptr);
  const QString shown = priceField(card());
  typePrice(card(), QStringLiteral("1.000"));
  async::blockingWait(card()->viewModel().refresh());
  EXPECT_TRUE(qorvi::test::waitUntil([&] { return priceField(card()) == shown; }, 8000)) << priceField(card()).toStdString();
}

TEST_F(TradePanelSim, TwoTabsOfTheClassicTemplateRefreshEachItsOwnPanelAlsoAfterOneCloses) {
  signIn(sim::kDemoCashAccount);
  make({panelCard()});
  ccview::CCLayout* firstCanvas = c->canvas;
  c->canvas = nullptr;
  make({panelCard()});
  TradePanelCard* a = panelAt(0);
  TradePanelCard* b = panelAt(1);
  ASSERT_TRUE(a && b);
  ASSERT_NE(loaded(a), nullptr);
  ASSERT_NE(loaded(b), nullptr);
  const QString shown = priceField(a);
  ASSERT_NE(a->viewModel().actionId(), b->viewModel().actionId());

  typePrice(a, QStringLiteral("1.000"));
  typePrice(b, QStringLiteral("2.000"));
  async::blockingWait(a->viewModel().refresh());
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return priceField(a) == shown; }, 8000));
  EXPECT_EQ(priceField(b), QStringLiteral("2.000"));

  // The first tab closes: the second panel keeps its action.
  const QString second = b->viewModel().actionId();
  const QString first = a->viewModel().actionId();
  delete firstCanvas;
  qorvi::test::drainEvents(6);
  EXPECT_EQ(controller::AppController::instance()->getAction(first), nullptr);
  ASSERT_NE(controller::AppController::instance()->getAction(second), nullptr);
  async::blockingWait(b->viewModel().refresh());
  EXPECT_TRUE(qorvi::test::waitUntil([&] { return priceField(b) == shown; }, 8000));
}

TEST_F(TradePanelSim, APriceFromTheLinkedBookLandsOnlyWhenItIsARealPriceForTheShownSecurity) {
  signIn(sim::kDemoCashAccount);
  c->add(handicapVerticalCardInfo(), handicapVerticalCardBuilder(&c->permissions));
  c->rights(providers::QuotePermission::level2);
  make({panelCard(QStringLiteral("00700.HK")), bookCard(QStringLiteral("00700.hk"))});
  ASSERT_NE(loaded(card()), nullptr);
  ASSERT_NE(orderBook(), nullptr);
  // The book shows a first ask of 350.2 and a level without price; the user taps them.
  handicap::HandicapLevel* levels = orderBook()->body()->book()->panel()->levelView()->level();
  quote::OrderModel depth;
  depth.symbol = QStringLiteral("00700.HK");
  depth.askList = {quote::OrderListElement{350.2, 1200, 3}, quote::OrderListElement{std::nullopt, 800, 2}};
  depth.bidList = {quote::OrderListElement{350.0, 500, 1}};
  levels->applyPush(depth);
  qorvi::test::drainEvents(4);
  levels->tapLevel(handicap::HandicapDirection::sell, 0);
  qorvi::test::drainEvents(4);
  const QString taken = trade::TradeActionRules::priceText(QStringLiteral("00700.HK"), 350.2);
  EXPECT_EQ(priceField(card()), taken);
  levels->tapLevel(handicap::HandicapDirection::sell, 1);
  qorvi::test::drainEvents(4);
  EXPECT_EQ(priceField(card()), taken) << "a level without price publishes 0";
  // Prices that are none.
  for (const double price : {0.0, -1.0, std::nan(""), std::numeric_limits<double>::infinity()}) {
    tapLevel(price);
    EXPECT_EQ(priceField(card()), taken) << price;
  }
  // The book moved to another security on its own: its prices are not the panel's.
  orderBook()->viewModel().changeAssetId(QStringLiteral("03690.hk"));
  qorvi::test::drainEvents(4);
  ASSERT_EQ(card()->viewModel().assetId(), QStringLiteral("00700.HK"));
  tapLevel(12.5);
  EXPECT_EQ(priceField(card()), taken);
  // A price never moves the panel to another security.
  EXPECT_EQ(card()->viewModel().assetId(), QStringLiteral("00700.HK"));
  EXPECT_EQ(card()->body()->panel()->params().assetId, QStringLiteral("00700.HK"));
}

TEST_F(TradePanelSim, ThePanelsSearchPickPublishesAlsoTheShownSecurityAndALinkedSecurityGetsANewPanel) {
  signIn(sim::kDemoCashAccount);
  makeWithPeer({panelCard(QStringLiteral("00700.HK"))});
  TradeAction* panel = loaded(card());
  ASSERT_NE(panel, nullptr);
  countRecords(card()->viewModel());
  peer->received.clear();
  auto* search = panel->findChild<trade::TradePageSearch*>();
  ASSERT_NE(search, nullptr);
  search->viewModel()->setSearchResultList({trade::StockItem{.assetId = QStringLiteral("00700.hk"), .name = {}}});
  search->viewModel()->clickItem(0);
  qorvi::test::drainEvents(6);
  EXPECT_EQ(peer->received, QStringList{QStringLiteral("00700.HK")});
  EXPECT_EQ(recordPushes(), 0);
  EXPECT_EQ(stored(QStringLiteral("trade_panel_card"))->dataAs<TradePanelCardData>()->assetId, QStringLiteral("00700.HK"));

  // Another pick: stored without a rebuild and published.
  search = loaded(card())->findChild<trade::TradePageSearch*>();
  search->viewModel()->setSearchResultList({trade::StockItem{.assetId = QStringLiteral("03690.hk"), .name = {}}});
  search->viewModel()->clickItem(0);
  qorvi::test::drainEvents(6);
  EXPECT_EQ(peer->received.last(), QStringLiteral("03690.HK"));
  EXPECT_EQ(recordPushes(), 1);
  EXPECT_EQ(stored(QStringLiteral("trade_panel_card"))->dataAs<TradePanelCardData>()->assetId, QStringLiteral("03690.HK"));
  EXPECT_EQ(loaded(card())->newAssetId, QStringLiteral("03690.HK"));

  // The group's security: a new panel for it; the same again changes nothing.
  const QPointer<trade::TradeActionContainer> before = card()->body()->panel();
  card()->onEvent(ccview::CCLinkSymbolEvent(QStringLiteral("AAPL.US")));
  TradeAction* us = loaded(card());
  ASSERT_NE(us, nullptr);
  EXPECT_NE(card()->body()->panel(), before.data());
  EXPECT_EQ(us->newAssetId, QStringLiteral("AAPL.US"));
  EXPECT_EQ(recordPushes(), 2);
  // A US security trades in dollars: the card's currency follows, stored without a rebuild.
  EXPECT_TRUE(qorvi::test::waitUntil([&] { return card()->viewModel().currency() == core::CurrencyType::USD; }, 8000));
  EXPECT_EQ(stored(QStringLiteral("trade_panel_card"))->dataAs<TradePanelCardData>()->currencyType, QStringLiteral("USD"));
  const QPointer<trade::TradeActionContainer> us1 = card()->body()->panel();
  card()->onEvent(ccview::CCLinkSymbolEvent(QStringLiteral("AAPL.US")));
  qorvi::test::drainEvents(4);
  EXPECT_EQ(card()->body()->panel(), us1.data());
}

TEST_F(TradePanelSim, OnlyTheFrontCardsPanelTakesHotKeysAndAFocusMovesThem) {
  signIn(sim::kDemoCashAccount);
  ccview::CCCardConfig back = panelCard(QStringLiteral("00700.HK"), QStringLiteral("HKD"), 1, QStringLiteral("back"));
  ccview::CCCardConfig front = panelCard(QStringLiteral("00700.HK"), QStringLiteral("HKD"), 1, QStringLiteral("front"));
  front.x = 400;
  front.zIndex = 5;
  make({std::move(back), std::move(front)});
  ASSERT_NE(loaded(panelAt(0)), nullptr);
  ASSERT_NE(loaded(panelAt(1)), nullptr);
  EXPECT_FALSE(panelAt(0)->body()->panel()->params().isVisible);
  EXPECT_TRUE(panelAt(1)->body()->panel()->params().isVisible);
  // The back card brought forward takes them; the same panel stays.
  const QPointer<trade::TradeActionContainer> kept = panelAt(0)->body()->panel();
  ccview::CCViewContainer::of(panelAt(0)->body())->onFocused();
  qorvi::test::drainEvents(6);
  EXPECT_TRUE(panelAt(0)->body()->panel()->params().isVisible);
  EXPECT_FALSE(panelAt(1)->body()->panel()->params().isVisible);
  EXPECT_EQ(panelAt(0)->body()->panel(), kept.data());
  // Off screen, none.
  c->page->hide();
  qorvi::test::drainEvents(6);
  EXPECT_FALSE(panelAt(0)->body()->panel()->params().isVisible);
}

TEST_F(TradePanelSim, TheSummarysCurrencySwitchChangesTheCardsCurrencyNotTheAccounts) {
  signIn(sim::kDemoCashAccount);
  make({panelCard(QStringLiteral("00700.HK"), QStringLiteral("HKD"))});
  ASSERT_NE(loaded(card()), nullptr);
  const auto accountCurrency = providers::AccountManager::shared().account()->currencyType;
  trade::TradeAssets* summary = card()->body()->assets()->summary();
  ASSERT_NE(summary, nullptr);
  ASSERT_NE(summary->currencySwitch(), nullptr);
  EXPECT_EQ(summary->currencySwitch()->currency(), core::CurrencyType::HKD);
  summary->currencySwitch()->switchTo(core::CurrencyType::CNY);
  qorvi::test::drainEvents(6);
  EXPECT_EQ(card()->viewModel().currency(), core::CurrencyType::CNY);
  EXPECT_EQ(stored(QStringLiteral("trade_panel_card"))->dataAs<TradePanelCardData>()->currencyType, QStringLiteral("CNY"));
  EXPECT_EQ(card()->body()->assets()->viewModel()->currencyType(), core::CurrencyType::CNY);
  EXPECT_EQ(providers::AccountManager::shared().account()->currencyType, accountCurrency);
}

int inkIn(const QImage& image, const QRect& box, const QColor& background) {
  int ink = 0;
  for (int y = std::max(0, box.top()); y <= std::min(image.height() - 1, box.bottom()); ++y) {
    for (int x = std::max(0, box.left()); x <= std::min(image.width() - 1, box.right()); ++x) {
      const QColor p = image.pixelColor(x, y);
      ink += std::abs(p.red() - background.red()) + std::abs(p.green() - background.green()) +
                     std::abs(p.blue() - background.blue()) > 60 ? 1 : 0;
    }
  }
  return ink;
}

bool paints(QWidget* root, const QString& text) {
  for (const qorvi::test::PaintedText& t : qorvi::test::paintedTextsOfTree(root)) {
    if (t.text.contains(text)) return true;
  }
  return false;
}

class TradePanelRender : public TradePanelSim, public testing::WithParamInterface<bool> {
protected:
  void SetUp() override {
    TradePanelSim::SetUp();
    theme::AppTheme::of(nullptr).setThemeType(GetParam() ? theme::pcLightTheme() : theme::pcDarkTheme());
  }
  void TearDown() override {
    TradePanelSim::TearDown();
    theme::AppTheme::of(nullptr).setThemeType(theme::pcLightTheme());
  }
};

TEST_P(TradePanelRender, TheCardPaintsItsTitleTheSummaryAndThePanelOnTheCardBackground) {
  signIn(sim::kDemoCashAccount);
  make({panelCard(QStringLiteral("00700.HK"))});
  ASSERT_NE(loaded(card()), nullptr);
  qorvi::test::drainEvents(10);
  TradePanelCardBody* body = card()->body();
  const QImage image = c->host.grab().toImage();
  const QString dir = QDir::tempPath() + QStringLiteral("/trade_panel_card_") + (GetParam() ? "light" : "dark") + ".png";
  image.save(dir);
  const theme::AppTheme& t = theme::AppTheme::of(nullptr);
  // The title, bold.
  auto* title = card()->body()->window()->findChild<CardTitleText*>();
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->text(), QStringLiteral("下单交易"));
  EXPECT_EQ(title->weight(), QFont::Bold);
  // The summary 12 in from the body's left, on the card background.
  const QRect summary(card()->body()->assets()->mapTo(&c->host, QPoint()), card()->body()->assets()->size());
  const QPoint bodyAt = body->mapTo(&c->host, QPoint());
  EXPECT_EQ(summary.left() - bodyAt.x(), 12);
  EXPECT_EQ(summary.top() - bodyAt.y(), 12);
  // The panel starts 6 under the summary.
  const QPoint panelAt = card()->body()->panel()->panel()->mapTo(&c->host, QPoint());
  EXPECT_EQ(panelAt.y() - (summary.top() + card()->body()->assets()->summary()->height()), 6);
  // The currency label in the theme's secondary text, readable on the summary's tint.
  trade::CurrencySwitch* currency = card()->body()->assets()->summary()->currencySwitch();
  EXPECT_EQ(currency->titleColor(), t.color().secondaryText);
  const QRect label = currency->labelRect().toRect().translated(currency->mapTo(&c->host, QPoint()));
  EXPECT_GT(inkIn(image, label, t.color().tintBackground), 20);
  const QColor ground = t.styles().cardFrame.cardBackground;
  EXPECT_EQ(image.pixelColor(bodyAt + QPoint(4, 4)), ground);
  // The summary shows the account's figures, the panel its security and price.
  EXPECT_TRUE(paints(body, card()->body()->assets()->summary()->marketValueText()));
  EXPECT_FALSE(priceField(card()).isEmpty());
  EXPECT_TRUE(paints(card()->body()->panel(), QStringLiteral("买入")) ||
              paints(card()->body()->panel(), QStringLiteral("买")));
}

INSTANTIATE_TEST_SUITE_P(Themes, TradePanelRender, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) { return info.param ? "light" : "dark"; });

}  // namespace trade_panel_card_test
}  // namespace qorvi::module::custom::test
