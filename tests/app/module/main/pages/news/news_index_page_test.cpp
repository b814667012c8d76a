// The desktop news page against the simulated broker: it opens on 7×24 with
// the time line, no refresh button and the security pane; a market tab loads
// its list, selects the first item and opens its detail page; columns open
// their own detail page; the refresh button reloads the first page; the fold
// arrow and "action_show_right"; and each category drawn in both themes.
#include "../../../../quote/http/quote_sim_fixture.h"
#include "app/config/settings.h"
#include "app/core/controller/app_controller.h"
#include "app/module/main/pages/news/news_container.h"
#include "app/module/main/pages/news/news_index_container.h"
#include "app/module/main/pages/news/news_index_page.h"
#include "app/module/main/pages/news/news_index_top_bar.h"
#include "app/module/main/pages/news/news_index_view_model.h"
#include "app/module/main/pages/news/news_page.h"
#include "app/module/utils/news/home_page_model.h"
#include "app/module/utils/news/news_view_model.h"
#include "app/module/utils/news/refresh_list_view.h"
#include "app/module/utils/news/research_view.h"
#include "app/module/utils/news/sticky_header_refresh_listview.h"
#include "app/widgets/sticky_list/sticky_list_view.h"
#include "app/widgets/stack/tab_controller.h"
#include "app/module/utils/news/un_login_view.h"
#include "app/module/utils/news/favor_info_list.h"
#include "app/module/utils/quotes/detail_pane_state.h"
#include "app/module/utils/webview/desktop_web_view.h"
#include "app/providers/l10n/l10n.h"
#include "app/providers/refresh/refresh_manager.h"
#include "app/root/requests/header_step_binding.h"
#include "app/widgets/controls/fold_icon.h"
#include "app/widgets/layout/left_center_right_layout.h"
#include "app/widgets/panel/refresh_loading_button.h"
#include "app/widgets/tab_bar/custom_tab_bar.h"
#include "app_theme/app_theme.h"
#include "app_theme/news_item_style.h"
#include "app_theme/themes.h"
#include "async/blocking_wait.h"
#include "fake_hot_keys_platform.h"
#include "hot_keys/hot_keys_manager.h"
#include "state/provider_scope.h"
#include "support/painted_texts.h"
#include "support/test_support.h"

#include <QTest>
#include <gtest/gtest.h>

namespace qorvi::module::main {
namespace {

using news::NewsCategory;

class NewsIndexPageTest : public quote::test::QuoteSimFixture, public testing::WithParamInterface<bool> {
protected:
  void SetUp() override {
    quote::test::QuoteSimFixture::SetUp();
    qorvi::bindRequestHeaderHost();
    l10n::L10n::load(QStringLiteral("zh_CN"));
    theme::AppTheme::of(nullptr).setThemeType(GetParam() ? theme::pcLightTheme() : theme::pcDarkTheme());
    hot_keys::HotKeysManager::setInstance(std::make_unique<hot_keys::HotKeysManager>(platform));
  }
  void TearDown() override {
    root.reset();
    hot_keys::HotKeysManager::setInstance(nullptr);
    theme::AppTheme::of(nullptr).setThemeType(theme::pcLightTheme());
    quote::test::QuoteSimFixture::TearDown();
  }

  NewsIndexPage* show() {
    root = std::make_unique<QWidget>();
    root->resize(1400, 800);
    container = new NewsIndexContainer(root.get());
    container->resize(root->size());
    root->show();
    qorvi::test::drainEvents();
    return container->page();
  }
  void tapTab(NewsIndexPage* page, NewsCategory category) {
    const auto& cates = container->viewModel().cates();
    const int index = int(std::find(cates.begin(), cates.end(), category) - cates.begin());
    ui::CustomTabBar* bar = page->topBar()->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center().toPoint());
    qorvi::test::drainEvents();
  }
  news::RefreshListView* listOf(NewsIndexPage* page) { return page->newsContainer()->page()->refreshList(); }

  hot_keys::test::FakeHotKeysPlatform platform;
  std::unique_ptr<QWidget> root;
  NewsIndexContainer* container = nullptr;
};

TEST_P(NewsIndexPageTest, OpensOnTheTimeLineWithoutRefreshAndWithThePane) {
  NewsIndexPage* page = show();
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->topBar()->tabController()->index(), 0);
  ASSERT_NE(page->timeLine(), nullptr);
  EXPECT_TRUE(page->timeLine()->isVisible());
  EXPECT_EQ(page->topBar()->refreshButton(), nullptr);
  EXPECT_TRUE(page->frame()->options().showRight);
  EXPECT_TRUE(container->viewModel().paneState().shown());
  EXPECT_EQ(container->viewModel().paneState().barKey(), QStringLiteral("info"));
  ASSERT_TRUE(test::waitUntil([&] { return !page->timeLine()->meta().dataList.empty(); }));
  const QStringList tabs = test::textsOf(test::paintedTexts(page->topBar()->tabBar()));
  EXPECT_TRUE(tabs.join(QString()).contains(QStringLiteral("港股")));
  // The selected label heavy, the others thin.
  EXPECT_EQ(page->topBar()->tabBar()->labelFont(true).weight(), 800);
  EXPECT_EQ(page->topBar()->tabBar()->labelFont(false).weight(), 100);
}

TEST_P(NewsIndexPageTest, AMarketTabSelectsItsFirstItemAndColumnsOpenTheirOwnPage) {
  NewsIndexPage* page = show();
  tapTab(page, NewsCategory::hk);
  ASSERT_NE(page->newsContainer(), nullptr);
  EXPECT_TRUE(page->newsContainer()->isVisible());
  EXPECT_FALSE(page->timeLine()->isVisible()) << "7×24 is not shown";
  EXPECT_NE(page->topBar()->refreshButton(), nullptr);
  news::NewsViewModel& vm = page->newsContainer()->viewModel();
  ASSERT_TRUE(test::waitUntil([&] { return !vm.selectedId().isEmpty(); }));
  news::RefreshListView* list = listOf(page);
  ASSERT_NE(list, nullptr);
  ASSERT_FALSE(list->meta().dataList.empty());
  EXPECT_EQ(vm.selectedId(), list->meta().dataList.front().id);
  const QString address = config::Settings::generalWebUrl() + QStringLiteral("/news/") + vm.selectedId();
  EXPECT_EQ(vm.store().detailUrl.value(), address);
  QPointer<webview::DesktopWebView> detail = page->newsContainer()->page()->detail();
  ASSERT_NE(detail, nullptr);
  EXPECT_EQ(detail->url(), address);

  tapTab(page, NewsCategory::zhuanLan);
  ASSERT_TRUE(test::waitUntil([&] {
    return vm.store().detailUrl.value().value_or(QString()).contains(QStringLiteral("/zhuanlan_detail/"));
  }));
  EXPECT_EQ(vm.category(), NewsCategory::zhuanLan);
  EXPECT_TRUE(detail.isNull()) << "a new page for a new address";
  ASSERT_NE(page->newsContainer()->page()->detail(), nullptr);
  EXPECT_EQ(page->newsContainer()->page()->detail()->url(), vm.store().detailUrl.value());

  tapTab(page, NewsCategory::research);
  ASSERT_NE(page->research(), nullptr);
  EXPECT_TRUE(page->research()->isVisible());
  EXPECT_FALSE(page->newsContainer()->isVisible());
  EXPECT_EQ(page->topBar()->refreshButton(), nullptr);
}

TEST_P(NewsIndexPageTest, TheRefreshButtonReloadsTheFirstPage) {
  NewsIndexPage* page = show();
  tapTab(page, NewsCategory::us);
  ASSERT_TRUE(test::waitUntil([&] { return listOf(page) && listOf(page)->meta().dataList.size() == 20; }));
  // A second page, then the refresh.
  (void)async::blockingWait(container->feedModel().fetchUsStocks(false));
  qorvi::test::drainEvents();
  ASSERT_EQ(listOf(page)->meta().dataList.size(), 40u);
  sim->clearRequests();
  async::blockingWait(providers::RefreshManager::shared().refresh());
  qorvi::test::drainEvents();
  EXPECT_EQ(listOf(page)->meta().dataList.size(), 20u) << "the first page again, not the third";
  const auto sent = sim->requests(QLatin1String(news::kInfoPageListPath));
  ASSERT_FALSE(sent.isEmpty());
  EXPECT_EQ(sent.back().json().value_or(Json())["pageNo"], Json(1));
}

TEST_P(NewsIndexPageTest, TheFoldHidesThePaneAndShowRightBringsItBack) {
  NewsIndexPage* page = show();
  QTest::mouseClick(page->topBar()->foldIcon(), Qt::LeftButton);
  qorvi::test::drainEvents();
  EXPECT_FALSE(page->frame()->options().showRight);
  EXPECT_FALSE(container->viewModel().paneState().shown());
  if (controller::AppController* app = controller::AppController::instance()) {
    auto action = app->getAction(NewsIndexViewModel::kShowRightAction);
    ASSERT_NE(action, nullptr);
    (void)async::blockingWait(app->appActions().invoke(action, std::nullopt));
  } else {
    container->viewModel().toggleRightFold();
  }
  qorvi::test::drainEvents();
  EXPECT_TRUE(page->frame()->options().showRight);
}

TEST_P(NewsIndexPageTest, EachCategoryDrawsInTheTheme) {
  NewsIndexPage* page = show();
  const auto& palette = theme::AppTheme::of(page).color();
  for (const NewsCategory category : container->viewModel().cates()) {
    SCOPED_TRACE(utils::enumText(category).toStdString());
    tapTab(page, category);
    if (category != NewsCategory::research && category != NewsCategory::selfSelect) {
      (void)test::waitUntil([&] {
        return category == NewsCategory::seven24 ? !page->timeLine()->meta().dataList.empty()
                                                 : listOf(page) && !listOf(page)->meta().dataList.empty();
      });
    }
    qorvi::test::drainEvents();
    const QImage image = root->grab().toImage();
    // The line under the top bar.
    if (palette.primaryDivider.alpha() == 255) {
      EXPECT_EQ(image.pixelColor(page->topBar()->width() - 60, page->topBar()->height() - 1), palette.primaryDivider);
    }
    if (category == NewsCategory::selfSelect) {
      // Nobody is signed in: the prompt.
      EXPECT_NE(root->findChild<news::UnLoginView*>(), nullptr);
    } else if (category == NewsCategory::research) {
      EXPECT_EQ(image.pixelColor(5, 200), theme::newsItemStyle(page).pageBg);
    } else if (category != NewsCategory::seven24) {
      const QStringList texts = test::textsOf(test::paintedTexts(listOf(page)->list()->viewport()));
      EXPECT_FALSE(texts.isEmpty());
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Themes, NewsIndexPageTest, testing::Bool(),
                         [](const auto& info) { return info.param ? "light" : "dark"; });

}  // namespace
}  // namespace qorvi::module::main
