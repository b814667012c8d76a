// The news home page against the simulated broker: the 7×24 click event once
// at open, again for a tap on the selected label, the tapped tab's event for
// another label and nothing for a swipe; each tab's content over the page's
// own feed model; the market page's news title holding it; and the page
// drawn in both themes.
#include "../../../quote/http/quote_sim_fixture.h"
#include "app/module/_main/config/routes.h"
#include "app/module/_main/pages/home/home_page.h"
#include "app/module/_main/pages/home/index_quote_model.h"
#include "app/module/_main/pages/market/market_page.h"
#include "app/module/_main/pages/tab_layout_pages.h"
#include "app/module/main/click_records.h"
#include "app/module/utils/news/favor_info_list.h"
#include "app/module/utils/news/home_page_model.h"
#include "app/module/utils/news/refresh_list_view.h"
#include "app/module/utils/news/research_view.h"
#include "app/module/utils/news/sticky_header_refresh_listview.h"
#include "app/providers/l10n/l10n.h"
#include "app/providers/l10n/l10n_provider.h"
#include "app/root/requests/header_step_binding.h"
#include "app/widgets/stack/tab_controller.h"
#include "app/widgets/tab_bar/custom_tab_bar.h"
#include "app/widgets/tab_bar/tab_bar_view.h"
#include "app_theme/app_theme.h"
#include "app_theme/tab_layout_pages_style.h"
#include "app_theme/themes.h"
#include "state/provider_scope.h"
#include "support/painted_texts.h"
#include "support/test_support.h"

#include <QTest>
#include <QWheelEvent>
#include <gtest/gtest.h>

namespace qorvi::module::main2 {
namespace {

using news::NewsCategory;

class HomePageTest : public quote::test::QuoteSimFixture, public testing::WithParamInterface<bool> {
protected:
  void SetUp() override {
    quote::test::QuoteSimFixture::SetUp();
    qorvi::bindRequestHeaderHost();
    l10n::L10nProvider::shared().setLocale(l10n::AppLocale::zhCN());
    theme::AppTheme::instance().setThemeType(GetParam() ? theme::pcLightTheme() : theme::pcDarkTheme());
  }
  void TearDown() override {
    page.reset();
    records.reset();
    theme::AppTheme::instance().setThemeType(theme::pcLightTheme());
    quote::test::QuoteSimFixture::TearDown();
  }

  HomePage* show() {
    records = std::make_unique<main::test::ClickRecords>();
    page = std::make_unique<HomePage>();
    page->resize(420, 760);
    page->show();
    qorvi::test::drainEvents();
    return page.get();
  }
  void tapLabel(int index) {
    ui::CustomTabBar* bar = page->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center().toPoint());
    qorvi::test::drainEvents();
  }
  // A sideways touchpad swipe over the pages, towards the next tab.
  void swipeToNext() {
    ui::TabBarView* view = page->tabView();
    const QPointF at = QRectF(view->rect()).center();
    QWheelEvent wheel(at, view->mapToGlobal(at), QPoint(-240, 0), QPoint(-240, 0), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(view, &wheel);
    qorvi::test::waitUntil([&] { return !page->tabController()->indexIsChanging(); }, 2000);
    qorvi::test::drainEvents();
  }

  std::unique_ptr<main::test::ClickRecords> records;
  std::unique_ptr<HomePage> page;
};

TEST_P(HomePageTest, ReportsTheOpenedTabOnceAndEveryTapButNoSwipe) {
  show();
  EXPECT_EQ(records->keys(), QStringList{QStringLiteral("twentyFourSeven")}) << "the open reports 7×24 once";
  ASSERT_EQ(records->clicks().size(), 1u);
  EXPECT_EQ(records->clicks()[0].value("element", std::string()), "7X24");

  tapLabel(0);
  EXPECT_EQ(records->keys().size(), 2) << "the selected tab tapped again reports again";

  tapLabel(2);
  ASSERT_EQ(records->clicks().size(), 3u);
  EXPECT_EQ(records->clicks()[2].value("element", std::string()), "港股");
  EXPECT_EQ(page->tabController()->index(), 2);

  swipeToNext();
  EXPECT_EQ(page->tabController()->index(), 3) << "the swipe did not turn the page";
  EXPECT_EQ(records->clicks().size(), 3u) << "a swipe reported a click";
  auto* us = qobject_cast<news::RefreshListView*>(page->content(3));
  ASSERT_NE(us, nullptr);
  EXPECT_EQ(us->category(), NewsCategory::us);
  EXPECT_TRUE(us->isVisible());
}

TEST_P(HomePageTest, EachTabShowsItsOwnFeedOverThePagesModels) {
  show();
  EXPECT_EQ(state::maybeRead<news::HomePageModel>(page->tabView()), &page->model());
  EXPECT_EQ(state::maybeRead<IndexQuoteModel>(page->tabView()), &page->indexQuoteModel());
  auto* timeLine = qobject_cast<news::StickyHeaderRefreshListview*>(page->content(0));
  ASSERT_NE(timeLine, nullptr);
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return !timeLine->meta().dataList.empty(); })) << "7×24 never loaded";
  EXPECT_EQ(timeLine->meta(), page->model().store().allDaysMeta.value());

  const NewsCategory lists[] = {NewsCategory::hk, NewsCategory::us, NewsCategory::hs, NewsCategory::ipo};
  for (int index = 2; index <= 5; ++index) {
    SCOPED_TRACE(index);
    tapLabel(index);
    auto* list = qobject_cast<news::RefreshListView*>(page->content(index));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->category(), lists[index - 2]);
    EXPECT_EQ(list->tabIndex(), 0);
    ASSERT_TRUE(qorvi::test::waitUntil([&] { return !list->meta().dataList.empty(); })) << "the list never loaded";
    EXPECT_EQ(list->meta(), page->model().infoMetaOf(lists[index - 2])->value());
  }
  // A list follows only its own category: the HK list keeps its rows while US loads more.
  const auto hk = qobject_cast<news::RefreshListView*>(page->content(2))->meta();
  EXPECT_EQ(hk, page->model().store().hkStocksMeta.value());

  tapLabel(1);
  EXPECT_NE(qobject_cast<news::FavorInfoList*>(page->content(1)), nullptr);
  tapLabel(6);
  EXPECT_NE(qobject_cast<news::ResearchView*>(page->content(6)), nullptr);
}

TEST_P(HomePageTest, DrawsTheStartAlignedTabBarOverItsShadowLine) {
  show();
  const QString labels = qorvi::test::textsOf(qorvi::test::paintedTexts(page->tabBar())).join(u'|');
  // The research tab's label is the catalogue's text of its key.
  for (const QString& label : {QStringLiteral("7×24"), QStringLiteral("自选"), QStringLiteral("港股"), QStringLiteral("美股"),
                               QStringLiteral("沪深"), QStringLiteral("新股"), l10n::L10n().newsTab_tabBar7()}) {
    EXPECT_TRUE(labels.contains(label)) << label.toStdString() << " | " << labels.toStdString();
  }
  EXPECT_EQ(page->tabBar()->options().tabs.size(), HomePage::kTabCount);
  // Packed from the start: the first label sits at the left edge, not centred in a seventh.
  EXPECT_LT(page->tabBar()->tabRect(0).left(), 1.0);
  EXPECT_LT(page->tabBar()->tabRect(6).right(), page->width() * 0.95);
  const theme::HomePageStyle s;
  EXPECT_EQ(page->tabBar()->height(), s.tabBarHeight);
  EXPECT_EQ(page->tabBar()->options().fontSize, s.labelPx);
  const QImage image = page->grab().toImage();
  const theme::CustomColor& palette = theme::AppTheme::instance().color();
  // The bar's background at its far right, clear of the labels.
  EXPECT_EQ(image.pixelColor(page->width() - 3, 3), palette.contentBackground);
}

TEST_P(HomePageTest, TheMarketPagesNewsTitleHoldsTheHomePage) {
  RouterList routes;  // registers the tab layout's pages
  ASSERT_TRUE(TabLayoutPages::shared().contains(TabLayoutPages::kNewsHome));
  records = std::make_unique<main::test::ClickRecords>();
  market::MarketPage market;
  market.resize(420, 760);
  market.show();
  qorvi::test::drainEvents();
  market.onTitleTap(1);
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return market.findChild<HomePage*>() != nullptr; }, 3000));
  EXPECT_TRUE(qorvi::test::waitUntil([&] { return market.findChild<HomePage*>()->isVisible(); }, 3000));
}

INSTANTIATE_TEST_SUITE_P(Themes, HomePageTest, testing::Values(true, false),
                         [](const auto& info) { return info.param ? std::string("Light") : std::string("Dark"); });

}  // namespace
}  // namespace qorvi::module::main2
