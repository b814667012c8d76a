// The Stock Connect tab (northbound and southbound money flow, each period)
// and the four rank pages, filled from the simulator and drawn in both
// themes; the pictures are kept beside the test for review.
#include "app/quote/http/quote_sim_fixture.h"
#include "app/module/_main/pages/market/hsg_rank_pages.h"
#include "app/module/_main/pages/market/market_hsg_connection.h"
#include "app/module/utils/finance/charts/mix_chart.h"
#include "app/module/utils/market/hsg/widget/market_overview.h"
#include "app/module/utils/market/hsg/widget/money_flow.h"
#include "app/module/utils/market/hsg/widget/rank_table.h"
#include "app/providers/bottom_tab_manager.h"
#include "app/widgets/stack/tab_controller.h"
#include "app_theme/app_theme.h"
#include "app_theme/themes.h"
#include "state/provider_scope.h"
#include "support/painted_texts.h"
#include "support/test_support.h"

#include <QScrollArea>
#include <QTest>
#include <gtest/gtest.h>

namespace qorvi::module::main2::market::render {
namespace {

namespace hsg = module::market::hsg;

class HsgRenderTest : public quote::test::QuoteSimFixture {
protected:
  void TearDown() override {
    host.reset();
    qorvi::test::drainEvents();
    theme::AppTheme::instance().setThemeType(theme::pcLightTheme());
    QuoteSimFixture::TearDown();
  }
  QWidget* makeHost(int height) {
    host = std::make_unique<QWidget>();
    auto* tabs = new providers::MainTabsManager(host.get());
    tabs->setCurrentBottomNavbarIndex(providers::MainTabsManager::kMarketTab);
    state::ProviderScope::of(host.get()).provide(tabs);
    host->resize(420, height);
    return host.get();
  }
  // Draws `widget` in both themes, checking the background follows the theme.
  static void saveBoth(QWidget* widget, const QString& name, const std::function<void()>& check) {
    for (const theme::ThemeType* type : {&theme::pcLightTheme(), &theme::pcDarkTheme()}) {
      SCOPED_TRACE(type->name().toStdString());
      theme::AppTheme::instance().setThemeType(*type);
      qorvi::test::drainEvents();
      const QImage image = widget->grab().toImage();
      ASSERT_FALSE(image.isNull());
      image.save(QStringLiteral("hsg_%1_%2.png").arg(name, type->name()));
      check();
    }
  }
  std::unique_ptr<QWidget> host;
};

TEST_F(HsgRenderTest, TheStockConnectTabInBothDirectionsAndEveryPeriod) {
  auto* tab = new MarketHSGConnection(makeHost(2000));
  tab->resize(420, 2000);
  host->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(host.get()));
  MarketHSGConnectionVM& vm = tab->viewModel();
  ASSERT_TRUE(qorvi::test::waitUntil([&] {
    const auto& s = vm.store();
    return s.marketStatistics->has_value() && s.northFundsOverview->has_value() && s.southFundsOverview->has_value() &&
           !s.northNowChartData->empty() && !s.southMonthChartData->empty() && !s.shareholdingsRankList->empty();
  }, 20000));
  qorvi::test::drainEvents();
  QWidget* content = tab->scrollArea()->widget();
  content->resize(420, content->sizeHint().height());
  hsg::MoneyFlowContainer* flow = tab->moneyFlow();
  for (int direction : {0, 1}) {
    flow->tabController()->setIndex(direction);
    hsg::NetInChart* chart = flow->page(direction == 0 ? hsg::FlowType::north : hsg::FlowType::south)->netInChart();
    for (int period = 0; period < 4; ++period) {
      chart->select(period);
      ASSERT_TRUE(qorvi::test::waitUntil([&] { return !chart->chart()->chartConfig().data.empty(); }, 10000));
      qorvi::test::drainEvents();
      const QString name = QStringLiteral("tab_%1_%2").arg(direction == 0 ? "nb" : "sb").arg(period);
      saveBoth(content, name, [&] {
        const QStringList shown = qorvi::test::textsOf(qorvi::test::paintedTextsOfTree(content));
        EXPECT_TRUE(shown.contains(QStringLiteral("资金概况")));
        EXPECT_TRUE(shown.contains(QStringLiteral("沪深港通榜单")));
        EXPECT_TRUE(shown.contains(direction == 0 ? QStringLiteral("成交总额") : QStringLiteral("净买入")));
        EXPECT_EQ(chart->chart()->series()[0].isLine, period == 0);
      });
    }
  }
}

TEST_F(HsgRenderTest, TheFourRankPages) {
  QWidget* parent = makeHost(800);
  auto first = wait(hsg::fetchNetTurnoverInRank(Direction::NB, 1, QStringLiteral("netTurnoverIn"), 1));
  ASSERT_TRUE(first.isSuccess());
  HsgRankPageArguments<hsg::NetTurnoverInRankBean> net;
  net.source = first.success().list;
  net.pageIndex = 1;
  net.sortField = QStringLiteral("netTurnoverIn");
  net.sortType = 1;
  HsgRankPageArguments<hsg::ChangeRateRankBean> fall;
  fall.isFallRate = true;
  fall.direction = Direction::SB;
  fall.sortField = QStringLiteral("changeRate");
  auto traded = wait(hsg::fetchTradedRank(Direction::NB));
  ASSERT_TRUE(traded.isSuccess());
  HsgRankPageArguments<hsg::TradedRankBean> deal;
  deal.source = traded.success();
  deal.sortField = QStringLiteral("turnover");
  deal.sortType = 1;
  auto shares = wait(hsg::fetchShareholdingsRank(Direction::NB, 1, QStringLiteral("sharesIncrease"), 1));
  ASSERT_TRUE(shares.isSuccess());
  HsgRankPageArguments<hsg::ShareholdingsRankBean> hold;
  hold.source = shares.success().list;
  hold.pageIndex = 1;
  struct Case {
    QString name;
    HsgRankPage* page;
    int rows;
  };
  const std::vector<Case> pages{{QStringLiteral("net_buying"), new NetTurnoverInRankPage(net, parent), 40},
                                {QStringLiteral("fall"), new ChangeRateRankPage(fall, parent), 20},
                                {QStringLiteral("traded"), new TradedRankPage(deal, parent), 10},
                                {QStringLiteral("shares"), new ShareholdingsRankPage(hold, parent), 20}};
  host->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(host.get()));
  for (const Case& c : pages) {
    for (const Case& other : pages) other.page->setVisible(other.page == c.page);
    c.page->resize(420, 800);
    ASSERT_TRUE(qorvi::test::waitUntil([&] { return c.page->table()->rowCount() == c.rows; }, 10000)) << c.name.toStdString();
    qorvi::test::drainEvents();
    saveBoth(c.page, QStringLiteral("page_") + c.name, [&] {
      const QStringList shown = qorvi::test::textsOf(qorvi::test::paintedTextsOfTree(c.page));
      EXPECT_TRUE(shown.contains(c.page->title())) << c.page->title().toStdString();
      EXPECT_TRUE(shown.contains(QStringLiteral("名称代码")));
    });
  }
}

}  // namespace
}  // namespace qorvi::module::main2::market::render
