// The order and position area: which outer and inner tab a key opens in
// each asset class, the tables it hosts, today's hot keys only while its tab
// shows, one click record per tab change, and the bar in both themes.
#include "../../../main/click_records.h"
#include "../../trade/table/order_cancel_fixture.h"
#include "app/module/utils/tables/trade_order_and_position/trade_order_position.h"
#include "app/module/utils/tables/trade_order_list/trade_order_card.h"
#include "app/module/utils/tables/trade_order_list/trade_order_container.h"
#include "app/module/utils/tables/trade_order_list/trade_order_view_model.h"
#include "app_theme/styles.h"
#include "app/module/utils/tables/trade_order_summary/trade_order_summary_page.h"
#include "app/module/utils/tables/trade_order_summary/trade_order_summary_view_model.h"
#include "app/widgets/stack/tab_controller.h"
#include "app/widgets/tab_bar/custom_tab_bar.h"
#include "app_theme/themes.h"
#include "hot_keys/hot_keys_manager.h"
#include "packages/hot_keys/fake_hot_keys_platform.h"
#include "simulator/demo_order_seed.h"
#include "support/painted_texts.h"

#include <gtest/gtest.h>

namespace qorvi::module::tables {
namespace {

using core::PositionOrderIndex;
using Type = TradeOrderPositionTabType;

TEST(OrderPositionTabs, TheFirstTabFollowsTheKeyAndTheClass) {
  const struct {
    const char* key;
    Type type;
    int tab;
  } cases[] = {{"position", Type::all, 0},      {"todayOrder", Type::all, 1},    {"historyOrder", Type::all, 1},
               {"fundPosition", Type::all, 2},  {"fundOrder", Type::all, 3},     {"fundPosition", Type::stock, 0},
               {"fundOrder", Type::stock, 1},   {"todayOrder", Type::fund, 1},   {"historyOrder", Type::stock, 1},
               {"nonsense", Type::all, 0},      {"", Type::fund, 0}};
  for (const auto& c : cases) {
    const PositionOrderIndex index = core::positionOrderIndexFromText(QString::fromLatin1(c.key));
    EXPECT_EQ(firstOrderPositionTab(index, c.type), c.tab) << c.key << " " << int(c.type);
  }
  EXPECT_EQ(orderPositionTabs(Type::all).size(), 4u);
  EXPECT_EQ(orderPositionTabs(Type::stock),
            (std::vector<OrderPositionTab>{OrderPositionTab::stockPosition, OrderPositionTab::stockOrders}));
  EXPECT_EQ(orderPositionTabs(Type::fund),
            (std::vector<OrderPositionTab>{OrderPositionTab::fundPosition, OrderPositionTab::fundOrders}));
}

class OrderPositionArea : public trade::OrderCancelSim {
protected:
  void SetUp() override {
    OrderCancelSim::SetUp();
    if (HasFatalFailure()) return;
    hot_keys::HotKeysManager::setInstance(std::make_unique<hot_keys::HotKeysManager>(platform));
    sim::seedDemoOrders(*book, QStringLiteral("A1"), clock.nowUtc());
    settle();
  }
  void TearDown() override {
    area.reset();
    TradeOrderPosition::setFundContents({}, {});
    hot_keys::HotKeysManager::setInstance(nullptr);
    OrderCancelSim::TearDown();
  }
  TradeOrderPosition& make(PositionOrderIndex index, Type type) {
    area = std::make_unique<TradeOrderPosition>(index, std::nullopt, type, [this](ui::TabController* c) { handed = c; },
                                                &window);
    area->resize(1000, 500);
    area->show();
    settle(200);
    return *area;
  }
  static void tap(ui::CustomTabBar* bar, int index) {
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center().toPoint());
    QCoreApplication::processEvents();
  }

  hot_keys::test::FakeHotKeysPlatform platform;
  std::unique_ptr<TradeOrderPosition> area;
  ui::TabController* handed = nullptr;
};

TEST_F(OrderPositionArea, AHistoryKeyOpensTheHistoryInnerTabAndAnUnknownOneThePositions) {
  TradeOrderPosition& a = make(core::positionOrderIndexFromText(QStringLiteral("historyOrder")), Type::all);
  EXPECT_EQ(handed, a.controller());
  EXPECT_EQ(a.currentIndex(), 1);
  ASSERT_NE(a.stockOrders(), nullptr);
  EXPECT_EQ(a.stockOrders()->currentIndex(), TradeStockOrderContainer::kHistoryTab);
  EXPECT_TRUE(a.stockOrders()->historyOrders()->isVisible());
  ASSERT_TRUE(qorvi::test::waitUntil([&] {
    return a.stockOrders()->historyOrders()->viewModel() && a.stockOrders()->historyOrders()->viewModel()->rowCount() > 0;
  }, 8000));
  // Tabs not shown yet are not built.
  EXPECT_EQ(a.content(OrderPositionTab::stockPosition), nullptr);
  // A host's rebuild with another key jumps there.
  a.setPositionOrderIndex(PositionOrderIndex::todayOrder);
  EXPECT_EQ(a.stockOrders()->currentIndex(), 0);

  TradeOrderPosition& unknown = make(core::positionOrderIndexFromText(QStringLiteral("whatever")), Type::all);
  EXPECT_EQ(unknown.currentIndex(), 0);
  EXPECT_NE(unknown.content(OrderPositionTab::stockPosition), nullptr);
  ASSERT_NE(unknown.separator(), nullptr);
  EXPECT_EQ(unknown.separator()->geometry(), QRect(160, 10, 1, 12));
}

TEST_F(OrderPositionArea, StockClassHasTwoTabsAndTodaysHotKeysFollowItsInnerTab) {
  TradeOrderPosition& a = make(PositionOrderIndex::todayOrder, Type::stock);
  EXPECT_EQ(a.tabs().size(), 2u);
  EXPECT_EQ(a.separator(), nullptr);
  TradeStockOrderContainer* orders = a.stockOrders();
  ASSERT_NE(orders, nullptr);
  EXPECT_TRUE(orders->todayOrders()->hotKeyEnabled());
  tap(orders->tabBar(), 1);
  EXPECT_EQ(orders->currentIndex(), 1);
  EXPECT_FALSE(orders->todayOrders()->hotKeyEnabled());
  EXPECT_TRUE(orders->summary()->isVisible());
  tap(orders->tabBar(), 0);
  EXPECT_TRUE(orders->todayOrders()->hotKeyEnabled());
  // Away from the stock orders, none.
  tap(a.tabBar(), 0);
  EXPECT_FALSE(orders->todayOrders()->hotKeyEnabled());
  // The history table never answers them.
  EXPECT_FALSE(orders->historyOrders()->hotKeyEnabled());
}

TEST_F(OrderPositionArea, EachTabChangeReportsOneClickWithTheNewLabel) {
  main::test::ClickRecords records;
  TradeOrderPosition& a = make(PositionOrderIndex::position, Type::all);
  records.clear();
  tap(a.tabBar(), 1);
  tap(a.tabBar(), 1);  // no change, no record
  tap(a.stockOrders()->tabBar(), 2);
  tap(a.tabBar(), 3);
  QStringList labels;
  for (const Json& c : records.clicks()) labels << QString::fromStdString(c.value("description", std::string()));
  EXPECT_EQ(labels, (QStringList{"证券订单", "历史订单", "基金订单"}));
}

TEST_F(OrderPositionArea, FundTabsShowTheInstalledTablesAndTheBarPaintsInBothThemes) {
  TradeOrderPosition::setFundContents(
      [](const std::optional<QString>&, QWidget* parent) {
        auto* w = new QWidget(parent);
        w->setObjectName(QStringLiteral("installedFundPositions"));
        return w;
      },
      {});
  for (bool light : {true, false}) {
    SCOPED_TRACE(light ? "light" : "dark");
    theme::AppTheme::of(nullptr).setThemeType(light ? theme::pcLightTheme() : theme::pcDarkTheme());
    TradeOrderPosition& a = make(PositionOrderIndex::fundPosition, Type::all);
    ASSERT_NE(a.content(OrderPositionTab::fundPosition), nullptr);
    EXPECT_EQ(a.content(OrderPositionTab::fundPosition)->objectName(), "installedFundPositions");
    const QStringList texts = qorvi::test::textsOf(qorvi::test::paintedTexts(a.tabBar()));
    EXPECT_EQ(texts, (QStringList{"证券持仓", "证券订单", "基金持仓", "基金订单"}));
    const QImage image = a.grab().toImage();
    EXPECT_EQ(image.pixelColor(a.separator()->geometry().center()), theme::AppTheme::of(&a).styles().orderCard.separator);
  }
  theme::AppTheme::of(nullptr).setThemeType(theme::pcLightTheme());
}

}  // namespace
}  // namespace qorvi::module::tables
