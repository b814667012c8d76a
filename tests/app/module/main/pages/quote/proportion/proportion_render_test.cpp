// The industry and concept page and block drawn offscreen in both themes
// against the simulator's plates: panels, headers, tabs, the constituent
// header's counts, the tables' rows and the tree maps' tiles.
#include "proportion_fixture.h"

#include "app/module/main/pages/quote/proportion/constituent_list_container.h"
#include "app/module/main/pages/quote/proportion/constituent_list_page.h"
#include "app/module/main/pages/quote/proportion/constituent_list_view_model.h"
#include "app/module/main/pages/quote/proportion/proportion_container.h"
#include "app/module/main/pages/quote/proportion/proportion_left_list_container.h"
#include "app/module/main/pages/quote/proportion/proportion_left_list_view_model.h"
#include "app/module/main/pages/quote/proportion/proportion_left_page.h"
#include "app/module/main/pages/quote/proportion/proportion_list_page.h"
#include "app/module/main/pages/quote/proportion/proportion_list_page_container.h"
#include "app/module/main/pages/quote/proportion/proportion_page.h"
#include "app/module/main/pages/quote/proportion/proportion_view_model.h"
#include "app/module/utils/quotes/gainter_loser/gainter_loser.h"
#include "app/widgets/panel/refresh_loading_button.h"
#include "app/widgets/panel/title_panel.h"
#include "app/widgets/tab_bar/custom_tab_bar.h"
#include "app_theme/app_theme.h"
#include "app_theme/styles.h"
#include "app_theme/themes.h"
#include "support/painted_texts.h"

#include <QEnterEvent>
#include <QImage>
#include <QTest>
#include <gtest/gtest.h>

namespace qorvi::module::main::proportion_test {
namespace {

class ProportionRender : public ProportionSim, public ::testing::WithParamInterface<bool> {
protected:
  void SetUp() override {
    ProportionSim::SetUp();
    theme::AppTheme::of(nullptr).setThemeType(GetParam() ? theme::pcLightTheme() : theme::pcDarkTheme());
  }
  void TearDown() override {
    theme::AppTheme::of(nullptr).setThemeType(theme::pcLightTheme());
    ProportionSim::TearDown();
  }
  static void enter(QWidget* w) {
    QEnterEvent e(QPointF(5, 5), QPointF(5, 5), w->mapToGlobal(QPointF(5, 5)));
    QCoreApplication::sendEvent(w, &e);
  }
  static void leave(QWidget* w) {
    QEvent e(QEvent::Leave);
    QCoreApplication::sendEvent(w, &e);
  }
};

TEST_P(ProportionRender, ThePageWithPlatesConstituentsAndCounts) {
  QWidget root;
  root.resize(1400, 760);
  auto* c = new ProportionListPageContainer(core::MarketType::hk, QStringLiteral("quote/hk"), &root);
  c->resize(root.size());
  root.show();
  ProportionListPage* page = c->page();
  ConstituentListContainer* list = page->constituents();
  ASSERT_TRUE(test::waitUntil([&] {
    return page->leftPage()->list()->model().rowCount() > 0 && list->model().rowCount() > 0 &&
           list->page()->header()->riseText() != QStringLiteral("--");
  }));
  test::drainEvents(5);
  QTest::qWait(100);

  const theme::AppTheme& app = theme::AppTheme::of(&root);
  const theme::TitlePanelStyle& st = app.styles().titlePanel;
  const QImage shot = root.grab().toImage();
  ProportionLeftPage* left = page->leftPage();
  const QPoint leftAt = left->mapTo(&root, QPoint(0, 0));
  // The plate panel: border, header ground, the divider under the header.
  EXPECT_EQ(shot.pixelColor(leftAt + QPoint(0, 100)), st.border);
  EXPECT_EQ(shot.pixelColor(leftAt + QPoint(left->width() - 30, 16)), st.barBg);
  EXPECT_EQ(shot.pixelColor(leftAt + QPoint(left->width() - 30, 33)), st.border);
  // The page's ground around the panels, and the tabs inside the 32-high header.
  EXPECT_EQ(shot.pixelColor(page->mapTo(&root, QPoint(4, 4))), app.color().contentBackground);
  const QRect tabs(left->tabBar()->mapTo(left, QPoint(0, 0)), left->tabBar()->size());
  EXPECT_GE(tabs.top(), 1);
  EXPECT_LE(tabs.bottom(), 33);
  // The constituent panel's title bar.
  ui::TitlePanel* panel = page->constituentPanel();
  const QPoint panelAt = panel->mapTo(&root, QPoint(0, 0));
  EXPECT_EQ(shot.pixelColor(panelAt + QPoint(panel->width() - 60, 16)), st.barBg);

  const QStringList texts = test::textsOf(test::paintedTextsOfTree(&root));
  for (const char* t : {"行业", "概念", "成分股", "上涨家数", "平盘家数", "下跌家数", "名称", "涨跌幅", "序号"}) {
    EXPECT_TRUE(texts.contains(QString::fromUtf8(t))) << t;
  }
  // The counts are the plate's own, in the rise and fall colours.
  ConstituentListHeader* header = list->page()->header();
  const auto& plateSnap = list->model().plate()->snapshot;
  ASSERT_TRUE(plateSnap && plateSnap->rise);
  EXPECT_EQ(header->riseText(), QString::number(*plateSnap->rise));
  EXPECT_TRUE(texts.contains(header->plateName()));
  // The refresh buttons show only while the pointer is over their panel.
  EXPECT_FALSE(left->refreshButton()->isVisible());
  EXPECT_FALSE(panel->refreshButton()->isVisible());
  enter(panel);
  EXPECT_TRUE(panel->refreshButton()->isVisible());
  leave(panel);
  EXPECT_FALSE(panel->refreshButton()->isVisible());
  enter(left->findChild<QWidget*>(QString(), Qt::FindDirectChildrenOnly));
  EXPECT_TRUE(left->refreshButton()->isVisible());
}

TEST_P(ProportionRender, TheBlocksTwoPanelsWithTheirTreeMaps) {
  QWidget root;
  root.resize(640, 560);
  auto* c = new ProportionContainer(core::MarketType::hk, QStringLiteral("quote/hk"), &root);
  c->resize(root.size());
  root.show();
  ProportionPage* page = c->page();
  ASSERT_TRUE(test::waitUntil([&] { return !page->map(0)->isEmpty() && !page->map(1)->isEmpty(); }));
  QTest::qWait(400);  // the tiles' first move
  const theme::AppTheme& app = theme::AppTheme::of(&root);
  const theme::TitlePanelStyle& st = app.styles().titlePanel;
  const QImage shot = root.grab().toImage();
  for (int i = 0; i < 2; ++i) {
    ui::TitlePanel* panel = page->panel(i);
    const QPoint at = panel->mapTo(&root, QPoint(0, 0));
    EXPECT_EQ(shot.pixelColor(at + QPoint(panel->width() / 2, 16)), st.barBg) << i;
    // Tiles fill the body: its middle is neither the panel's ground nor its border.
    const QColor middle = shot.pixelColor(at + QPoint(panel->width() / 4, 32 + (panel->height() - 32) / 2));
    EXPECT_NE(middle, st.background) << i;
  }
  // Equal heights, 16 apart.
  EXPECT_EQ(page->panel(0)->height(), page->panel(1)->height());
  EXPECT_EQ(page->panel(1)->y() - (page->panel(0)->y() + page->panel(0)->height()), 16);
  const QStringList texts = test::textsOf(test::paintedTextsOfTree(&root));
  EXPECT_EQ(texts.count(QStringLiteral("查看全部")), 2);
  EXPECT_TRUE(texts.contains(QStringLiteral("行业")));
  EXPECT_TRUE(texts.contains(QStringLiteral("概念")));
}

INSTANTIATE_TEST_SUITE_P(Themes, ProportionRender, ::testing::Bool());

}  // namespace
}  // namespace qorvi::module::main::proportion_test
