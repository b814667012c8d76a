// The trade tab against the demo book behind a simulated broker: the
// no-account page without a list or a current account, the locked content of
// an account not signed in, positions and orders by market with their counts,
// the switch, the reload triggers (bottom tab, account switch, pull) and the
// quotes rule: builds alone never ask for quotes. Drawn in both themes.
#include "asset_detail_sim_fixture.h"

#include "app/module/_main/config/routes.h"
#include "app/module/_main/pages/tab_layout_pages.h"
#include "app/module/_main/pages/trade/account_card.h"
#include "app/module/_main/pages/trade/no_account.h"
#include "app/module/_main/pages/trade/trade_entry.h"
#include "app/module/_main/pages/trade/trade_entry_content.h"
#include "app/module/utils/trade/table/small_table.h"
#include "app/module/utils/trade/table/trade_list.h"
#include "app/providers/bottom_tab_manager.h"
#include "app/widgets/refresh/smart_refresher.h"
#include "app/widgets/stack/tab_controller.h"
#include "app_lifecycle/app_lifecycle.h"
#include "app_theme/app_theme.h"
#include "app_theme/themes.h"
#include "state/provider_scope.h"
#include "support/painted_texts.h"
#include "support/test_support.h"

#include <QImage>
#include <QTest>
#include <QVBoxLayout>
#include <chrono>

namespace qorvi::module::main2 {
namespace {

using namespace std::chrono_literals;
using core::TabListType;
using providers::AccountManager;
using providers::TradeManager;

providers::TradePosition position(const char* code, std::optional<const char*> assetCode) {
  providers::TradePosition p;
  p.stockCode = QString::fromLatin1(code);
  p.stockName = QString::fromLatin1(code);
  if (assetCode) p.assetCode = QString::fromLatin1(*assetCode);
  p.totalQty = 100;
  p.tradeQty = 100;
  p.avgPrice = 10;
  return p;
}

providers::TradeOrder order(const char* status, const char* assetCode, int n) {
  providers::TradeOrder o;
  o.orderId = QStringLiteral("T%1").arg(n);
  o.stockCode = QStringLiteral("00700.HK");
  o.stockName = QStringLiteral("腾讯控股");
  o.assetCode = QString::fromLatin1(assetCode);
  o.clientOrderStatus = QString::fromLatin1(status);
  o.orderSide = QStringLiteral("Buy");
  o.orderType = QStringLiteral("L");
  o.orderPrice = 320;
  o.orderQty = 100;
  return o;
}

TEST(TradeEntryFilledCount, PartialRejectsAndCancelsCountNotCancelledOrRejected) {
  std::vector<providers::TradeOrder> orders;
  int n = 0;
  for (const char* s : {"FILLED", "PARTIALLY_FILLED", "PARTIALLY_REJECT", "PARTIALLY_CANCEL", "PARTIALLY_FILLED_CANCEL",
                        "ORDER_CANCELED", "REJECT", "NEW", "filled"}) {
    orders.push_back(order(s, "HKD", ++n));
  }
  orders.push_back(providers::TradeOrder{});
  EXPECT_EQ(filledOrderCount(orders), 4);
}

class TradeEntryTest : public AssetDetailSim {
protected:
  void SetUp() override {
    AssetDetailSim::SetUp();
    // Trade data are stamped on the wall clock: the trading state's clock
    // starts there, so advancing it ages them.
    TradeManager::shared().setClock(&now);
    state::ProviderScope::of(&host).provide<providers::MainTabsManager>(&tabs);
    auto* column = new QVBoxLayout(&host);
    column->setContentsMargins(0, 0, 0, 0);
    host.resize(420, 900);
  }
  void TearDown() override {
    delete entry;
    qorvi::test::drainEvents();
    AssetDetailSim::TearDown();
  }

  void open() {
    entry = new TradeEntry(&host);
    host.layout()->addWidget(entry);
    host.show();
    qorvi::test::drainEvents();
  }
  [[nodiscard]] TradeEntryContent* content() const { return entry ? entry->content() : nullptr; }
  [[nodiscard]] int hits(const char* path) const { return int(sim->requests(QString::fromLatin1(path)).size()); }
  [[nodiscard]] int quoteHits() const {
    int n = 0;
    for (const sim::RecordedRequest& r : sim->requests()) {
      n += (r.service == sim::Service::quoteHk || r.service == sim::Service::quoteUs ||
            r.service == sim::Service::quoteHs)
               ? 1
               : 0;
    }
    return n;
  }
  // The loads started so far have reached the simulator and been answered.
  void settle() {
    (void)qorvi::test::waitUntil([] { return TradeManager::shared().lastReloadTime().has_value(); }, 3000);
    for (int seen = -1; seen != int(sim->requests().size());) {
      seen = int(sim->requests().size());
      QTest::qWait(250);
    }
    qorvi::test::drainEvents();
  }
  // A reload's main assets wait half a second on the clock before they go.
  void releaseStaggered() {
    now.advance(500ms);
    qorvi::test::drainEvents();
  }
  // Past the trading state's throttle of full reloads and its reuse of
  // main assets younger than 10 s.
  void afterThrottle() {
    settle();
    now.advance(11s);
    response_cache::DioCacheManager::shared().clear();
    qorvi::test::drainEvents();
  }
  // Trade data of the current account as written here, announced.
  void install(std::vector<providers::TradePosition> positions, std::vector<providers::TradeOrder> orders) {
    // What the content's first reload brings in lands first, its staggered
    // main assets too.
    releaseStaggered();
    settle();
    providers::TradeInfo info = TradeManager::shared().getCurrentAccountTradeInfo();
    info.positionList = std::move(positions);
    info.orderList = std::move(orders);
    TradeManager::shared()._setTradeInfoByAccountNo(AccountManager::shared().account()->accountNo,
                                                    core::CurrencyType::HKD, std::move(info));
    TradeManager::shared().notifyListeners();
    qorvi::test::drainEvents();
  }

  // A minute ahead of the default clock, which stamps the trading state's
  // entries: none is fresh by how long the machine took to get here.
  clock::FakeClock now{qorvi::test::now().addSecs(60)};
  QWidget host;
  providers::MainTabsManager tabs;
  QPointer<TradeEntry> entry;
};

TEST_F(TradeEntryTest, NoListOrNoCurrentAccountShowsTheNoAccountPage) {
  AccountManager::shared().resetForTesting();
  open();
  EXPECT_NE(entry->noAccount(), nullptr) << "the user is signed in, but has no trading account";
  EXPECT_EQ(content(), nullptr);

  async::blockingWait(AccountManager::shared().fetchAccounts());
  qorvi::test::drainEvents();
  ASSERT_NE(content(), nullptr) << "rebuilt on the account manager";
  EXPECT_EQ(entry->noAccount(), nullptr);

  AccountManager::shared().updateCurrentAccount(nullptr);
  qorvi::test::drainEvents();
  EXPECT_NE(entry->noAccount(), nullptr) << "a list without a current account";
}

TEST_F(TradeEntryTest, AnAccountNotSignedInShowsTheLockedContentAndPullsNothing) {
  async::blockingWait(AccountManager::shared().fetchAccounts());
  ASSERT_FALSE(AccountManager::shared().isAccountLogin());
  open();
  ASSERT_NE(content(), nullptr) << "locked, not the no-account page";
  EXPECT_TRUE(content()->locked());
  EXPECT_TRUE(content()->card()->unLoginMode());
  EXPECT_TRUE(content()->positions().empty());
  EXPECT_EQ(content()->positionsLabel(), QStringLiteral("证券持仓(0)"));
  EXPECT_EQ(content()->ordersLabel(), QStringLiteral("今日订单(0/0)"));
  EXPECT_TRUE(content()->list()->isShowingEmpty());
  const QStringList texts = qorvi::test::textsOf(qorvi::test::paintedTextsOfTree(&host));
  EXPECT_TRUE(texts.contains(QStringLiteral("解锁查看"))) << texts.join(u',').toStdString();
  EXPECT_TRUE(texts.contains(QStringLiteral("解锁后查看"))) << texts.join(u',').toStdString();
  content()->selectList(TabListType::orders);
  qorvi::test::drainEvents();
  EXPECT_TRUE(content()->list()->isShowingEmpty());

  const int loads = hits(sim::kLoadOrderPath);
  content()->refresher()->pull(200);
  content()->refresher()->release();
  qorvi::test::drainEvents();
  EXPECT_EQ(hits(sim::kLoadOrderPath), loads) << "nothing to reload without a login";
  EXPECT_EQ(content()->refresher()->status(), ui::RefreshStatus::idle);
}

TEST_F(TradeEntryTest, TheDemoBookFillsBothListsAndTheSwitchReloadsTheOtherList) {
  signIn(sim::kDemoCashAccount);
  open();
  ASSERT_NE(content(), nullptr);
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return !content()->orders().empty(); }, 5000));
  EXPECT_FALSE(content()->positions().empty());
  EXPECT_EQ(content()->list()->objectName(), QStringLiteral("myPositions"));
  EXPECT_FALSE(content()->list()->isShowingEmpty());
  EXPECT_EQ(content()->headerHeight(), 30);
  EXPECT_EQ(content()->header()->params().rows.front().size(), 15u) << "the position columns";

  content()->headerScroll()->jumpTo(80);
  const int loads = hits(sim::kLoadOrderPath);
  content()->selectList(TabListType::orders);
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return hits(sim::kLoadOrderPath) == loads + 1; }, 3000));
  EXPECT_EQ(content()->shownList(), TabListType::orders);
  EXPECT_EQ(content()->list()->objectName(), QStringLiteral("myOrderList"));
  EXPECT_EQ(content()->headerScroll()->offset(), 0) << "the other list starts at its start";
  EXPECT_EQ(content()->header()->params().rows.front().size(), 4u) << "the order columns";
  content()->selectList(TabListType::orders);
  qorvi::test::drainEvents();
  EXPECT_EQ(hits(sim::kLoadOrderPath), loads + 1) << "the selected half does nothing";
}

TEST_F(TradeEntryTest, TheMarketTabFiltersExactlyAndTheCountsFollow) {
  signIn(sim::kDemoCashAccount);
  open();
  ASSERT_NE(content(), nullptr);
  install({position("AAPL", "USD"), position("00700", "HKD"), position("00005", "hkd"), position("00001", std::nullopt)},
          {order("FILLED", "HKD", 1), order("PARTIALLY_FILLED", "HKD", 2), order("PARTIALLY_REJECT", "HKD", 3),
           order("PARTIALLY_CANCEL", "HKD", 4), order("PARTIALLY_FILLED_CANCEL", "HKD", 5),
           order("ORDER_CANCELED", "HKD", 6), order("REJECT", "HKD", 7), order("FILLED", "USD", 8)});
  QStringList codes;
  for (const auto& p : content()->positions()) codes << p.stockCode.value_or(QString());
  EXPECT_EQ(codes, (QStringList{"00001", "00005", "00700", "AAPL"})) << "digits first, then letters";
  EXPECT_EQ(content()->ordersLabel(), QStringLiteral("今日订单(5/8)"));

  afterThrottle();
  const int assets = hits(sim::kMainAssetPath);
  content()->marketTabs()->setIndex(1);
  qorvi::test::drainEvents();
  ASSERT_EQ(content()->filter(), core::TabBarType::hkStocks);
  ASSERT_EQ(content()->positions().size(), 1u) << "\"hkd\" and a missing code are not Hong Kong";
  EXPECT_EQ(content()->positions().front().stockCode, QStringLiteral("00700"));
  EXPECT_EQ(content()->positionsLabel(), QStringLiteral("证券持仓(1)"));
  EXPECT_EQ(content()->orders().size(), 7u);
  EXPECT_EQ(content()->filledCount(), 4);
  EXPECT_EQ(content()->ordersLabel(), QStringLiteral("今日订单(4/7)"));
  releaseStaggered();
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return hits(sim::kMainAssetPath) == assets + 1; }, 3000));

  afterThrottle();
  content()->marketTabs()->setIndex(1);
  qorvi::test::drainEvents(10);
  EXPECT_EQ(hits(sim::kMainAssetPath), assets + 1) << "the selected market tab again sends nothing";
  // The reload brought the demo book back; "其他" shows its OTHER group only.
  content()->marketTabs()->setIndex(4);
  qorvi::test::drainEvents();
  EXPECT_FALSE(content()->positions().empty());
  for (const auto& p : content()->positions()) EXPECT_EQ(p.assetCode, QStringLiteral("OTHER"));
  for (const auto& o : content()->orders()) EXPECT_EQ(o.assetCode, QStringLiteral("OTHER"));
}

TEST_F(TradeEntryTest, TradingStateNotificationsAloneNeverAskForQuotes) {
  signIn(sim::kDemoCashAccount);
  open();
  ASSERT_NE(content(), nullptr);
  install({position("00700", "HKD"), position("AAPL", "USD")}, {});
  ASSERT_GE(content()->quoteRequestCount(), 1) << "the first codes are asked for";
  qorvi::test::drainEvents(20);
  const int asked = content()->quoteRequestCount();
  const int atSimulator = quoteHits();
  const int builds = entry->buildCount();
  for (int i = 0; i < 20; ++i) {
    TradeManager::shared().notifyListeners();
    qorvi::test::drainEvents(1);
  }
  qorvi::test::drainEvents(20);
  EXPECT_GT(entry->buildCount(), builds) << "each notification rebuilds";
  EXPECT_EQ(content()->quoteRequestCount(), asked);
  EXPECT_EQ(quoteHits(), atSimulator) << "no quote request reached the simulator";
  // A new set of shown codes asks again.
  install({position("00700", "HKD"), position("00005", "HKD")}, {});
  EXPECT_EQ(content()->quoteRequestCount(), asked + 1);
}

TEST_F(TradeEntryTest, ReturningToTheTradeTabReloadsAndAnUnchangedIndexDoesNot) {
  signIn(sim::kDemoCashAccount);
  open();
  ASSERT_NE(content(), nullptr);
  qorvi::test::drainEvents(10);
  afterThrottle();
  int loads = hits(sim::kLoadOrderPath);
  tabs.setCurrentBottomNavbarIndex(1);
  qorvi::test::drainEvents();
  EXPECT_EQ(hits(sim::kLoadOrderPath), loads) << "the market tab is not this page's";
  tabs.setCurrentBottomNavbarIndex(2);
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return hits(sim::kLoadOrderPath) == loads + 1; }, 3000));
  afterThrottle();
  loads = hits(sim::kLoadOrderPath);
  tabs.setCurrentBottomNavbarIndex(2);
  qorvi::test::drainEvents(10);
  EXPECT_EQ(hits(sim::kLoadOrderPath), loads) << "the index did not change";
}

TEST_F(TradeEntryTest, ComingBackToTheForegroundReloads) {
  signIn(sim::kDemoCashAccount);
  open();
  ASSERT_NE(content(), nullptr);
  qorvi::test::drainEvents(10);
  afterThrottle();
  const int loads = hits(sim::kLoadOrderPath);
  app_lifecycle::AppLifecycle& life = app_lifecycle::AppLifecycle::shared();
  life.setState(app_lifecycle::AppLifecycleState::inactive);
  qorvi::test::drainEvents();
  EXPECT_EQ(hits(sim::kLoadOrderPath), loads);
  life.setState(app_lifecycle::AppLifecycleState::resumed);
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return hits(sim::kLoadOrderPath) == loads + 1; }, 3000));
}

TEST_F(TradeEntryTest, AnotherSignedInAccountReloadsOnceAndMovesTheHeaderBack) {
  signIn(sim::kDemoMarginAccount);
  signIn(sim::kDemoCashAccount);
  ASSERT_EQ(AccountManager::shared().account()->accountNo, QString::fromLatin1(sim::kDemoCashAccount));
  open();
  ASSERT_NE(content(), nullptr);
  qorvi::test::drainEvents(10);
  content()->headerScroll()->jumpTo(120);
  afterThrottle();
  const int loads = hits(sim::kLoadOrderPath);
  ASSERT_EQ(AccountManager::shared().switchToAccount(QString::fromLatin1(sim::kDemoMarginAccount)),
            providers::AccountSwitchResult::didLogin);
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return hits(sim::kLoadOrderPath) > loads; }, 3000));
  qorvi::test::drainEvents(20);
  EXPECT_EQ(hits(sim::kLoadOrderPath), loads + 1) << "the account listener only; the new configuration adds none";
  EXPECT_EQ(content()->account()->accountNo, QString::fromLatin1(sim::kDemoMarginAccount));
  EXPECT_EQ(content()->headerScroll()->offset(), 0);
}

TEST_F(TradeEntryTest, TheEyeTurnsPrivateModeOnAndTheTableMasks) {
  signIn(sim::kDemoCashAccount);
  open();
  ASSERT_NE(content(), nullptr);
  install({position("00700", "HKD")}, {});
  content()->togglePrivateMode();
  qorvi::test::drainEvents();
  EXPECT_TRUE(AccountManager::shared().account()->isPrivateMode);
  EXPECT_TRUE(content()->card()->figures().masked);
  const QStringList texts = qorvi::test::textsOf(qorvi::test::paintedTextsOfTree(&host));
  EXPECT_GE(texts.count(QStringLiteral("* * * *")), 5 + 13) << "five card figures and the masked columns";
  content()->togglePrivateMode();
  qorvi::test::drainEvents();
  EXPECT_FALSE(AccountManager::shared().account()->isPrivateMode);
}

TEST(TradeEntryRegistration, TheTabLayoutBuildsTheTradeTab) {
  TabLayoutPages::shared().registerPage(TabLayoutPages::kTrade, {});
  AccountManager::shared().resetForTesting();
  RouterList routes;
  ASSERT_TRUE(TabLayoutPages::shared().contains(TabLayoutPages::kTrade));
  QWidget parent;
  std::unique_ptr<QWidget> page(TabLayoutPages::shared().build(TabLayoutPages::kTrade, &parent));
  EXPECT_NE(qobject_cast<TradeEntry*>(page.get()), nullptr);
  page.reset();
  qorvi::test::drainEvents();
}

// --- drawn in both themes

class TradeEntryRenderTest : public TradeEntryTest, public ::testing::WithParamInterface<const theme::ThemeType*> {
protected:
  void SetUp() override {
    TradeEntryTest::SetUp();
    theme::AppTheme::instance().setThemeType(*GetParam());
  }
  void TearDown() override {
    TradeEntryTest::TearDown();
    theme::AppTheme::instance().setThemeType(theme::pcLightTheme());
  }
  // The switch row's background, away from its texts and divider.
  [[nodiscard]] QColor switchBackground() const {
    TradeTabSwitch* row = content()->listSwitch();
    const QImage image = row->grab().toImage();
    return image.pixelColor(4, image.height() / 2);
  }
};

TEST_P(TradeEntryRenderTest, ContentLockedPrivateAndNoAccount) {
  const theme::CustomColor& c = theme::AppTheme::instance().color();
  signIn(sim::kDemoCashAccount);
  open();
  ASSERT_NE(content(), nullptr);
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return !content()->positions().empty(); }, 5000));
  qorvi::test::drainEvents();
  QStringList texts = qorvi::test::textsOf(qorvi::test::paintedTextsOfTree(&host));
  for (const char* t : {"全部", "港股", "美股", "中华通", "其他"}) {
    EXPECT_TRUE(texts.contains(QString::fromUtf8(t))) << t;
  }
  // Painted per script run: "证券持仓" then "(18)".
  EXPECT_TRUE(texts.join(QString()).contains(content()->positionsLabel()));
  EXPECT_TRUE(texts.join(QString()).contains(content()->ordersLabel()));
  EXPECT_EQ(switchBackground(), c.background);
  const QImage page = host.grab().toImage();
  EXPECT_FALSE(page.isNull());

  content()->togglePrivateMode();
  qorvi::test::drainEvents();
  texts = qorvi::test::textsOf(qorvi::test::paintedTextsOfTree(&host));
  EXPECT_GE(texts.count(QStringLiteral("* * * *")), 5);

  AccountManager::shared().account()->logout();
  AccountManager::shared().notifyListeners();
  qorvi::test::drainEvents();
  ASSERT_TRUE(content()->locked());
  texts = qorvi::test::textsOf(qorvi::test::paintedTextsOfTree(&host));
  EXPECT_TRUE(texts.contains(QStringLiteral("解锁查看")));
  EXPECT_TRUE(texts.contains(QStringLiteral("解锁后查看")));
  EXPECT_EQ(switchBackground(), c.background);

  AccountManager::shared().resetForTesting();
  AccountManager::shared().notifyListeners();
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return entry->noAccount() != nullptr; }, 3000));
  qorvi::test::drainEvents();
  texts = qorvi::test::textsOf(qorvi::test::paintedTextsOfTree(&host));
  EXPECT_TRUE(texts.join(QString()).contains(QStringLiteral("证券账户登录")));
}

INSTANTIATE_TEST_SUITE_P(Themes, TradeEntryRenderTest, ::testing::Values(&theme::pcLightTheme(), &theme::pcDarkTheme()),
                         [](const auto& info) { return info.index == 0 ? std::string("Light") : std::string("Dark"); });

}  // namespace
}  // namespace qorvi::module::main2
