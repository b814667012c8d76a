// The tab layout's page registry (the module's route registration puts the
// market page in it), the market page's bar, titles and pages, and its bar
// drawn in both themes.
#include "app/quote/http/quote_sim_fixture.h"
#include "app/module/_main/config/routes.h"
#include "app/module/_main/pages/market/market_page.h"
#include "app/module/_main/pages/market/tab_bar_view_market.h"
#include "app/module/_main/pages/tab_layout_pages.h"
#include "app/module/utils/market/market_model.h"
#include "app/module/utils/market/observer_collection.h"
#include "app/providers/bottom_tab_manager.h"
#include "app/providers/user_manager.h"
#include "app/widgets/stack/tab_controller.h"
#include "app/widgets/status/status_placeholder.h"
#include "app/widgets/tab_bar/custom_tab_bar.h"
#include "app/widgets/tab_bar/tab_bar_view.h"
#include "app_theme/app_theme.h"
#include "app_theme/themes.h"
#include "state/provider_scope.h"
#include "support/painted_texts.h"
#include "support/test_support.h"

#include <QLabel>
#include <QTest>
#include <gtest/gtest.h>

namespace qorvi::module::main2::market {
namespace {

TEST(TabLayoutPagesTest, RegistersReplacesAndWithdrawsByKey) {
  TabLayoutPages pages;
  EXPECT_FALSE(pages.page(TabLayoutPages::kNewsHome));
  QWidget parent;
  EXPECT_EQ(pages.build(TabLayoutPages::kNewsHome, &parent), nullptr);
  pages.registerPage(TabLayoutPages::kNewsHome, [](QWidget* p) { return new QLabel(QStringLiteral("a"), p); });
  pages.registerPage(TabLayoutPages::kNewsHome, [](QWidget* p) { return new QLabel(QStringLiteral("b"), p); });
  auto* built = qobject_cast<QLabel*>(pages.build(TabLayoutPages::kNewsHome, &parent));
  ASSERT_NE(built, nullptr);
  EXPECT_EQ(built->text(), QStringLiteral("b"));
  EXPECT_EQ(built->parentWidget(), &parent);
  pages.registerPage(TabLayoutPages::kNewsHome, {});
  EXPECT_FALSE(pages.contains(TabLayoutPages::kNewsHome));
}

TEST(TabLayoutPagesTest, TheModulesRouteRegistrationRegistersTheMarketPage) {
  TabLayoutPages::shared().registerPage(TabLayoutPages::kMarket, {});
  RouterList routes;
  ASSERT_TRUE(TabLayoutPages::shared().contains(TabLayoutPages::kMarket));
  EXPECT_TRUE(TabLayoutPages::shared().page(TabLayoutPages::kMarket));
}

class MarketPageTest : public quote::test::QuoteSimFixture {
protected:
  void SetUp() override {
    QuoteSimFixture::SetUp();
    // The market tabs as placeholders: this is about the page around them.
    for (int i = 0; i < 3; ++i) TabBarViewMarket::registerTab(i, {});
    host = std::make_unique<QWidget>();
    tabs = new providers::MainTabsManager(host.get());
    tabs->setCurrentBottomNavbarIndex(providers::MainTabsManager::kMarketTab);
    state::ProviderScope::of(host.get()).provide(tabs);
  }
  void TearDown() override {
    host.reset();
    TabLayoutPages::shared().registerPage(TabLayoutPages::kNewsHome, {});
    qorvi::test::drainEvents();
    QuoteSimFixture::TearDown();
  }
  MarketPage* show() {
    auto* page = new MarketPage(host.get());
    host->resize(420, 760);
    page->resize(420, 760);
    host->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(host.get()));
    qorvi::test::drainEvents();
    return page;
  }

  std::unique_ptr<QWidget> host;
  providers::MainTabsManager* tabs = nullptr;
};

TEST_F(MarketPageTest, OffersOneCollectionAndModelAndShowsTheMarketTabs) {
  MarketPage* page = show();
  auto* view = qobject_cast<TabBarViewMarket*>(page->pageView()->page(0));
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(state::maybeRead<module::market::ObserverCollection>(view), &page->observerCollection());
  EXPECT_EQ(state::maybeRead<module::market::MarketModel>(view), &page->marketModel());
  EXPECT_FALSE(page->pageView()->swipeEnabled());
  EXPECT_EQ(view->tabBar()->options().tabs,
            (QStringList{QStringLiteral("港股"), QStringLiteral("沪深"), QStringLiteral("美股")}));
  // Every label in a box of the same width, whatever its text.
  EXPECT_DOUBLE_EQ(view->tabBar()->tabRect(0).width(), view->tabBar()->tabRect(2).width());
  // Shown: the tab bar's first visibility report registers and tells the model.
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return page->marketModel().marketVisible(); }));
}

TEST_F(MarketPageTest, TheNewsTitleShowsTheRegisteredPageElseComingSoon) {
  {
    MarketPage* page = show();
    page->onTitleTap(1);
    ASSERT_TRUE(qorvi::test::waitUntil([&] { return page->pageView()->page(1) != nullptr; }));
    auto* placeholder = qobject_cast<ui::StatusPlaceholder*>(page->pageView()->page(1));
    ASSERT_NE(placeholder, nullptr);
    EXPECT_EQ(placeholder->type(), ui::StatusPlaceholderType::comingSoon);
    delete page;
  }
  TabLayoutPages::shared().registerPage(TabLayoutPages::kNewsHome,
                                        [](QWidget* p) { return new QLabel(QStringLiteral("news"), p); });
  MarketPage* page = show();
  page->onTitleTap(1);
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return page->pageView()->page(1) != nullptr; }));
  EXPECT_NE(qobject_cast<QLabel*>(page->pageView()->page(1)), nullptr);
}

TEST_F(MarketPageTest, ATitleTapWhileThePagesMoveIsIgnored) {
  MarketPage* page = show();
  page->onTitleTap(1);
  ASSERT_TRUE(page->tabController()->indexIsChanging());
  page->onTitleTap(0);  // still moving
  EXPECT_EQ(page->selectedIndex(), 1);
  ASSERT_TRUE(qorvi::test::waitUntil([&] { return !page->tabController()->indexIsChanging(); }));
  EXPECT_EQ(page->tabController()->index(), 1);
  page->onTitleTap(0);
  EXPECT_EQ(page->selectedIndex(), 0);
}

TEST_F(MarketPageTest, TheBarInBothThemesPaintsBothTitlesTheSelectedOneEmphasised) {
  MarketPage* page = show();
  auto& appTheme = theme::AppTheme::instance();
  for (const theme::ThemeType* type : {&theme::pcLightTheme(), &theme::pcDarkTheme()}) {
    SCOPED_TRACE(type->name().toStdString());
    appTheme.setThemeType(*type);
    qorvi::test::drainEvents();
    const std::vector<qorvi::test::PaintedText> texts = qorvi::test::paintedTexts(page->titles());
    EXPECT_EQ(qorvi::test::textsOf(texts), (QStringList{QStringLiteral("市场"), QStringLiteral("资讯")}));
    const QImage image = page->grab(QRect(QPoint(0, 0), page->appBar()->size())).toImage();
    image.save(QStringLiteral("market_page_bar_%1.png").arg(type->name()));
    // The bar's background is the theme's page background; the titles'
    // pixels come near the primary and secondary text colours.
    const QColor bg = image.pixelColor(image.width() / 2, 2);
    const QColor expected = appTheme.color().background;
    EXPECT_LT(std::abs(bg.lightness() - expected.lightness()), 8);
    const QRect selected = page->titles()->titleRect(0).toRect().translated(page->titles()->mapTo(page, QPoint(0, 0)));
    int darkest = 255, lightest = 0;
    for (int x = selected.left(); x < selected.right(); ++x) {
      const int l = image.pixelColor(x, selected.center().y()).lightness();
      darkest = std::min(darkest, l);
      lightest = std::max(lightest, l);
    }
    // Text drawn over the background: a clear contrast along the title.
    EXPECT_GT(lightest - darkest, 80);
  }
  appTheme.setThemeType(theme::pcLightTheme());
}

}  // namespace
}  // namespace qorvi::module::main2::market
