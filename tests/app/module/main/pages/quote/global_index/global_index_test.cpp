// The global index tab against the simulator: the twelve cards in their
// panels and groups, a panel's refresh reaching only its own cards, the tab's
// refresh reaching all three, the BMP reports of a BMP user and of a real-time
// one, and the page at 1000 × 600 keeping its
// 1200 × 776 and scrolling both ways, drawn scrolled in both themes.
#include "../index_cards_sim_fixture.h"
#include "app/module/main/pages/quote/components/kline_overview.h"
#include "app/module/main/pages/quote/components/kline_overview_container.h"
#include "app/module/main/pages/quote/components/kline_overview_view_model.h"
#include "app/module/main/pages/quote/global_index/global_index_container.h"
#include "app/module/main/pages/quote/global_index/global_index_page.h"
#include "app/module/main/pages/quote/global_index/global_index_panels.h"
#include "app/module/main/pages/quote/global_index/global_index_view_model.h"
#include "app/providers/permission/permission_manager.h"
#include "app/providers/refresh/refresh_manager.h"
#include "app/widgets/panel/title_panel.h"
#include "app/widgets/refresh/refresh_container.h"
#include "app_theme/app_theme.h"
#include "app_theme/custom_color.h"
#include "app_theme/quote_overview_style.h"
#include "async/blocking_wait.h"
#include "support/pixel_count.h"

#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace qorvi::module::main {
namespace {

class GlobalIndexTest : public test::IndexCardsSimFixture {
protected:
  GlobalIndexContainer* open(QSize size = {1400, 900}) {
    host = std::make_unique<QWidget>();
    host->resize(size);
    auto* column = new QVBoxLayout(host.get());
    column->setContentsMargins(0, 0, 0, 0);
    auto* tab = new GlobalIndexContainer;
    column->addWidget(tab);
    host->show();
    qorvi::test::drainEvents();
    return tab;
  }
  static std::vector<KLineOverviewContainer*> cardsOf(GlobalIndexContainer* tab) {
    std::vector<KLineOverviewContainer*> out;
    for (GlobalIndexPanel* panel : {static_cast<GlobalIndexPanel*>(tab->page()->hkPanel()),
                                    static_cast<GlobalIndexPanel*>(tab->page()->hsPanel()),
                                    static_cast<GlobalIndexPanel*>(tab->page()->usPanel())}) {
      out.insert(out.end(), panel->cards().begin(), panel->cards().end());
    }
    return out;
  }
  static std::vector<int> fetchesOf(const std::vector<KLineOverviewContainer*>& cards) {
    std::vector<int> out;
    for (auto* c : cards) out.push_back(c->model().fetches());
    return out;
  }
  static std::vector<KLineOverview*> viewsOf(const std::vector<KLineOverviewContainer*>& cards) {
    std::vector<KLineOverview*> out;
    for (auto* c : cards) out.push_back(c->card());
    return out;
  }
  // Lets the reports already started reach the simulator.
  static void settle() { QTest::qWait(500); }
};

TEST_F(GlobalIndexTest, TwelveCardsInThreePanelsEachInItsGroup) {
  GlobalIndexContainer* tab = open();
  struct Card {
    const char* symbol;
    OverviewType type;
    const char* group;
  };
  const Card expected[] = {
      {"HSI.HK", OverviewType::index_, "quote_global_hk"},    {"HSCEI.HK", OverviewType::index_, "quote_global_hk"},
      {"HSTECH.HK", OverviewType::index_, "quote_global_hk"}, {"000001.sh", OverviewType::index_, "quote_global_hs"},
      {"399001.sz", OverviewType::index_, "quote_global_hs"}, {"399006.sz", OverviewType::index_, "quote_global_hs"},
      {"000300.sh", OverviewType::index_, "quote_global_hs"}, {"399005.sz", OverviewType::index_, "quote_global_hs"},
      {"000016.sh", OverviewType::index_, "quote_global_hs"}, {"DIA.us", OverviewType::etf, "quote_global_us"},
      {"QQQ.us", OverviewType::etf, "quote_global_us"},       {"SPY.us", OverviewType::etf, "quote_global_us"},
  };
  const std::vector<KLineOverviewContainer*> cards = cardsOf(tab);
  ASSERT_EQ(cards.size(), std::size(expected));
  for (std::size_t i = 0; i < cards.size(); ++i) {
    EXPECT_EQ(cards[i]->model().symbol(), expected[i].symbol);
    EXPECT_EQ(cards[i]->model().type(), expected[i].type) << expected[i].symbol;
    EXPECT_EQ(cards[i]->refreshContainer()->refreshListener()->group(), QString::fromLatin1(expected[i].group));
    EXPECT_EQ(cards[i]->model().fetches(), 1) << expected[i].symbol;
  }
  EXPECT_EQ(tab->refreshContainer()->refreshListener()->group(), "quote/index");
  EXPECT_EQ(tab->page()->hkPanel()->spec().title, "港股指数");
  EXPECT_EQ(tab->page()->hsPanel()->spec().title, "沪深指数");
  EXPECT_EQ(tab->page()->usPanel()->spec().title, "美股指数");
  // The mainland panel: two rows of three; the US panel one column.
  const auto* hs = tab->page()->hsPanel();
  const auto at = [](const QWidget* card, const QWidget* panel) { return card->mapTo(panel, QPoint(0, 0)); };
  EXPECT_EQ(at(hs->cards()[0], hs).y(), at(hs->cards()[2], hs).y());
  EXPECT_EQ(at(hs->cards()[3], hs).y() - at(hs->cards()[0], hs).y(), hs->cards()[0]->height() + 2 + 12);
  EXPECT_EQ(at(hs->cards()[1], hs).x() - at(hs->cards()[0], hs).x(), hs->cards()[0]->width() + 2 + 12);
  const auto* us = tab->page()->usPanel();
  EXPECT_EQ(at(us->cards()[0], us).x(), at(us->cards()[2], us).x());
  EXPECT_GT(at(us->cards()[2], us).y(), at(us->cards()[1], us).y());
  // The left part three times the right; the Hong Kong panel above the mainland one, 36 : 60.
  const QWidget* content = tab->page()->content();
  const int left = tab->page()->hkPanel()->width() + 32;
  const int right = tab->page()->usPanel()->width() + 16;
  EXPECT_NEAR(double(left) / (left + right), 0.75, 0.01);
  const int hkSpace = tab->page()->hkPanel()->height() + 32;
  const int hsSpace = tab->page()->hsPanel()->height() + 16;
  EXPECT_NEAR(double(hkSpace) / (hkSpace + hsSpace), 36.0 / 96.0, 0.01);
  EXPECT_EQ(tab->page()->hkPanel()->mapTo(content, QPoint(0, 0)), QPoint(16, 16));
  EXPECT_EQ(tab->page()->usPanel()->mapTo(content, QPoint(0, 0)).y(), 16);
}

TEST_F(GlobalIndexTest, APanelsRefreshReachesItsCardsOnlyAndTheTabsReachesAll) {
  GlobalIndexContainer* tab = open();
  const std::vector<KLineOverviewContainer*> cards = cardsOf(tab);
  ASSERT_TRUE(waitFilled(viewsOf(cards)));

  // The Hong Kong panel's button: its own group, not awaited.
  tab->page()->hkPanel()->refresh();
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return cards[2]->model().fetches() == 2; }, 10000));
  QTest::qWait(200);
  std::vector<int> expected{2, 2, 2, 1, 1, 1, 1, 1, 1, 1, 1, 1};
  EXPECT_EQ(fetchesOf(cards), expected);

  // The tab bar's refresh: every panel's group.
  async::blockingWait(providers::RefreshManager::shared().refreshByGroup(GlobalIndexViewModel::kRefreshGroup));
  expected = {3, 3, 3, 2, 2, 2, 2, 2, 2, 2, 2, 2};
  EXPECT_EQ(fetchesOf(cards), expected);
}

TEST_F(GlobalIndexTest, ABMPUserReportsHongKongAtCreationAndOnEveryTabRefresh) {
  setHongKongBMP(true);
  open();
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return usage("HK") == 1; }, 10000));
  async::blockingWait(providers::RefreshManager::shared().refreshByGroup(GlobalIndexViewModel::kRefreshGroup));
  EXPECT_EQ(usage("HK"), 2);
  async::blockingWait(providers::RefreshManager::shared().refreshByGroup(GlobalIndexViewModel::kRefreshGroup));
  EXPECT_EQ(usage("HK"), 3);
  settle();
  EXPECT_EQ(usage("HS"), 0);
  EXPECT_EQ(usage("US"), 0);
}

TEST_F(GlobalIndexTest, ARealTimeUserReportsNothing) {
  setHongKongBMP(false);
  GlobalIndexContainer* tab = open();
  async::blockingWait(providers::RefreshManager::shared().refreshByGroup(GlobalIndexViewModel::kRefreshGroup));
  tab->page()->hkPanel()->refresh();
  settle();
  EXPECT_EQ(usage("HK"), 0);
  EXPECT_EQ(usage("HS"), 0);
  EXPECT_EQ(usage("US"), 0);
}

class GlobalIndexRenderTest : public GlobalIndexTest, public ::testing::WithParamInterface<bool> {};

TEST_P(GlobalIndexRenderTest, ASmallWindowKeepsThePageSizeAndScrollsBothWays) {
  theme::AppTheme::of(nullptr).setThemeType(GetParam() ? theme::pcDarkTheme() : theme::pcLightTheme());
  GlobalIndexContainer* tab = open({1000, 600});
  const std::vector<KLineOverviewContainer*> cards = cardsOf(tab);
  ASSERT_TRUE(waitFilled(viewsOf(cards)));
  // Every card's chart draws its line.
  QWidget* content = tab->page()->content();
  ASSERT_TRUE(waitChartsDrawn(content, viewsOf(cards)));
  QScrollArea* area = tab->page()->scrollArea();
  EXPECT_EQ(content->size(), QSize(1200, 776));
  ASSERT_GT(area->horizontalScrollBar()->maximum(), 0);
  ASSERT_GT(area->verticalScrollBar()->maximum(), 0);
  area->horizontalScrollBar()->setValue(area->horizontalScrollBar()->maximum());
  area->verticalScrollBar()->setValue(area->verticalScrollBar()->maximum());
  QTest::qWait(150);

  const QImage image = host->grab().toImage();
  if (!qEnvironmentVariableIsEmpty("QORVI_SAVE_RENDERS")) image.save(QStringLiteral("/tmp/s35b_global_%1.png").arg(GetParam()));
  const theme::CustomColor& palette = theme::AppTheme::of(tab).color();
  const theme::IndexPanelStyle page = theme::IndexPanelStyle::build(palette);
  const theme::KLineOverviewStyle card = theme::KLineOverviewStyle::build(palette);
  // Scrolled to the end: the page's right and bottom margins in the page ground.
  const QRect viewport(area->viewport()->mapTo(host.get(), QPoint(0, 0)), area->viewport()->size());
  EXPECT_GT(qorvi::test::countNear(image, QRect(viewport.right() - 12, viewport.top() + 40, 10, 200), page.pageBackground, 6),
            1500);
  EXPECT_GT(qorvi::test::countNear(image, QRect(viewport.left() + 40, viewport.bottom() - 12, 300, 10), page.pageBackground, 6),
            2500);
  // The last US card and the last mainland card show: their quote lines in their change's colour.
  for (KLineOverviewContainer* c : {cards[8], cards[11]}) {
    KLineOverview* view = c->card();
    const QRect line(view->mapTo(host.get(), QPoint(0, 0)), QSize(view->width(), 32));
    ASSERT_TRUE(viewport.intersects(line)) << c->model().symbol().toStdString();
    EXPECT_GT(qorvi::test::countNear(image, line.intersected(viewport), view->texts().changeColor, 60), 10)
        << c->model().symbol().toStdString();
    EXPECT_GT(qorvi::test::countNear(image, line.intersected(viewport), card.background, 8), 1000);
  }
  // The Hong Kong panel scrolled out above.
  EXPECT_LT(tab->page()->hkPanel()->mapTo(host.get(), QPoint(0, 0)).y(), 0);
}

INSTANTIATE_TEST_SUITE_P(Themes, GlobalIndexRenderTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "dark" : "light"; });

}  // namespace
}  // namespace qorvi::module::main
