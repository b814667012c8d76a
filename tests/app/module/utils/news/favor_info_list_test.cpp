// The watchlist news against the simulated broker: the sign-in prompt while
// signed out, the recommendations while the all-stocks group is empty and
// none were taken, else the news list (articles, or announcements on tab 1)
// with the first item's detail preselected on the news page; a failing add
// of recommendations still closes the watchlist's transaction; the research
// tiles' pages and throttle, and the prompt's and tiles' drawing in both
// themes; on the news page the list and the recommendations keep their thin
// scroll bar hidden until the pointer is over them (both themes).
#include "../../../quote/http/quote_sim_fixture.h"
#include "../watchlist/watchlist_sim_session.h"
#include "../../../widgets/widget_events.h"
#include "app/module/utils/news/favor_info_list.h"
#include "app/module/utils/news/home_page_model.h"
#include "app/module/utils/news/news_view_model.h"
#include "app/module/utils/news/notice_item.h"
#include "app/module/utils/news/refresh_list_view.h"
#include "app/module/utils/news/research_view.h"
#include "app/module/utils/news/un_login_view.h"
#include "app/module/utils/watchlist/lists/watchlist_recommends.h"
#include "app/module/utils/watchlist/services/watchlist_service.h"
#include "app/providers/l10n/l10n.h"
#include "app/root/requests/header_step_binding.h"
#include "app/widgets/loading/loading_controller.h"
#include "app/widgets/mouse/mouse_detector_scroll_bar.h"
#include "app/widgets/sticky_list/sticky_list_view.h"
#include "app/widgets/tab_bar/botton_round.h"
#include "app_theme/app_theme.h"
#include "app_theme/news_item_style.h"
#include "app_theme/themes.h"
#include "clock/fake_clock.h"
#include "simulator/news_favorite_routes.h"
#include "state/provider_scope.h"
#include "support/painted_texts.h"
#include "support/test_support.h"

#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace qorvi::module::news {
namespace {

const QString kMobile = QStringLiteral("86-13800000081");

class FavorInfoListTest : public quote::test::QuoteSimFixture, protected watchlist::test::WatchlistSimSession {
protected:
  void SetUp() override {
    quote::test::QuoteSimFixture::SetUp();
    qorvi::bindRequestHeaderHost();
    l10n::L10n::load(QStringLiteral("zh_CN"));
    start(*sim, [](sim::UserBook& u) { u.addUser(kMobile, QStringLiteral("favor-a"), 7201, {}); });
    favorites = std::make_unique<sim::NewsFavoriteRoutes>(*sim, *users, *book);
    attachManager();
  }
  void TearDown() override {
    page.reset();
    model.reset();
    providers::UserManager::shared().cleanSession();
    stop();
    favorites.reset();
    quote::test::QuoteSimFixture::TearDown();
    release();
  }

  FavorInfoList* show(NewsViewModel* vm = nullptr, FavorInfoList::Options options = {}) {
    page = std::make_unique<QWidget>();
    model = std::make_unique<HomePageModel>(HomePageModel::Options{
        .warmQuotes = [](QStringList) -> QCoro::Task<void> { co_return; }});
    state::ProviderScope::of(page.get()).provide<HomePageModel>(model.get());
    if (vm) state::ProviderScope::of(page.get()).provide<NewsViewModel>(vm);
    auto* list = new FavorInfoList(options, page.get());
    list->resize(350, 600);
    page->resize(350, 600);
    page->show();
    QCoreApplication::processEvents();
    return list;
  }

  std::unique_ptr<sim::NewsFavoriteRoutes> favorites;
  std::unique_ptr<HomePageModel> model;
  std::unique_ptr<QWidget> page;
};

TEST_F(FavorInfoListTest, SignedOutShowsThePromptWhateverTheWatchlistHolds) {
  book->seed(QStringLiteral("favor-a"));
  FavorInfoList* list = show();
  ASSERT_EQ(list->shown(), FavorInfoList::Shown::prompt);
  auto* prompt = qobject_cast<UnLoginView*>(list->content());
  ASSERT_NE(prompt, nullptr);
  EXPECT_EQ(prompt->prompt(), QStringLiteral("登录查看自选股票资讯"));
  EXPECT_EQ(prompt->loginButton()->title(), QStringLiteral("立即登录"));
  EXPECT_EQ(prompt->pictureRect().width(), 120);
  // Signing in turns the prompt into the list.
  watchlist::test::signIn(kMobile);
  EXPECT_TRUE(qorvi::test::waitUntil([&] { return list->shown() == FavorInfoList::Shown::list; }));
}

TEST_F(FavorInfoListTest, AnEmptyWatchlistShowsRecommendationsUntilTheUserTookSome) {
  watchlist::test::signIn(kMobile);
  FavorInfoList* list = show();
  ASSERT_EQ(list->shown(), FavorInfoList::Shown::recommends);
  EXPECT_NE(list->content()->findChild<watchlist::WatchlistRecommends*>(), nullptr);
  watchlist::WatchlistManager::shared().setSkipRecommend();
  QCoreApplication::processEvents();
  EXPECT_EQ(list->shown(), FavorInfoList::Shown::list) << "the skip flag shows the (empty) list";
}

TEST_F(FavorInfoListTest, AFailingAddOfRecommendationsStillClosesTheTransaction) {
  watchlist::test::signIn(kMobile);
  auto& manager = watchlist::WatchlistManager::shared();
  sim->enqueue(watchlist::WatchlistService::kCreateAssetPath, sim::HttpReply::failure(QStringLiteral("500"), QStringLiteral("busy")));
  auto add = watchlist::recommendAddAction(nullptr);
  watchlist::Recommend pick;
  pick.assetId = QStringLiteral("00700.hk");
  try {
    async::blockingWait(add({pick}));
  } catch (...) {
  }
  QSignalSpy changed(&manager, &state::ChangeNotifier::changed);
  manager.setSkipRecommends(false);
  EXPECT_GE(changed.count(), 1) << "the manager tells its listeners again";
}

TEST_F(FavorInfoListTest, TheListLoadsTheUsersNewsAndPreselectsTheFirstDetailOnce) {
  book->seed(QStringLiteral("favor-a"));
  watchlist::test::signIn(kMobile);
  NewsViewModel vm(NewsCategory::selfSelect);
  FavorInfoList* list = show(&vm);
  ASSERT_EQ(list->shown(), FavorInfoList::Shown::list);
  EXPECT_EQ(list->list()->objectName(), QStringLiteral("Favorite-0"));
  ASSERT_TRUE(test::waitUntil([&] { return !list->list()->meta().dataList.empty(); }));
  const QString first = list->list()->meta().dataList.front().id;
  ASSERT_TRUE(vm.store().detailUrl.value());
  EXPECT_TRUE(vm.store().detailUrl.value()->endsWith(QStringLiteral("/news/") + first));

  // A detail already chosen stays.
  vm.store().detailUrl = QStringLiteral("https://kept/");
  model->store().favoriteMeta = model->store().favoriteMeta.value();
  EXPECT_EQ(vm.store().detailUrl.value(), QStringLiteral("https://kept/"));

  // The announcements tab is another list of announcement rows.
  model->store().favoriteTabIndex = 1;
  QCoreApplication::processEvents();
  ASSERT_EQ(list->list()->objectName(), QStringLiteral("Favorite-1"));
  ASSERT_TRUE(test::waitUntil([&] { return !list->list()->meta().dataList.empty(); }));
  list->list()->list()->layoutIfNeeded();
  EXPECT_NE(dynamic_cast<NoticeItem*>(list->list()->list()->element().renderItems().front()->element.get()), nullptr);
}

class FavorInfoListHoverBar : public FavorInfoListTest, public testing::WithParamInterface<bool> {
protected:
  void SetUp() override {
    theme::AppTheme::of(nullptr).setThemeType(GetParam() ? theme::pcLightTheme() : theme::pcDarkTheme());
    FavorInfoListTest::SetUp();
  }
  void TearDown() override {
    FavorInfoListTest::TearDown();
    theme::AppTheme::of(nullptr).setThemeType(theme::pcLightTheme());
  }
  // The pixel at the thumb's column, over the middle of its track.
  static QColor thumbPixel(ui::MouseDetectorScrollBar* bar, int y) {
    return bar->grab().toImage().pixelColor(bar->width() - 2, y);
  }
};

TEST_P(FavorInfoListHoverBar, TheListAndTheRecommendationsShowTheirBarOnlyUnderThePointer) {
  watchlist::test::signIn(kMobile);
  NewsViewModel vm(NewsCategory::selfSelect);
  FavorInfoList* list = show(&vm, {.hoverScrollBar = true});
  ASSERT_EQ(list->shown(), FavorInfoList::Shown::recommends);
  auto* recommendsBar = qobject_cast<ui::MouseDetectorScrollBar*>(list->content());
  ASSERT_NE(recommendsBar, nullptr) << "the recommendations scroll under the thin bar";
  EXPECT_FALSE(recommendsBar->isThumbVisible());

  book->seed(QStringLiteral("favor-a"));
  watchlist::WatchlistManager::shared().setSkipRecommends(true);
  QCoreApplication::processEvents();
  ASSERT_EQ(list->shown(), FavorInfoList::Shown::list);
  ASSERT_TRUE(test::waitUntil([&] { return list->list()->meta().dataList.size() >= 20; }));
  list->list()->list()->layoutIfNeeded();
  auto* bar = list->list()->findChild<ui::MouseDetectorScrollBar*>();
  ASSERT_NE(bar, nullptr);
  // The pointer is elsewhere; rows arriving move the range, and the thumb
  // fades out shortly after.
  test::sendLeave(bar);
  EXPECT_TRUE(test::waitUntil([&] { return !bar->isThumbVisible(); }, 3000));
  EXPECT_FALSE(list->list()->list()->verticalScrollBar()->isVisible()) << "the plain bar is gone";
  const QRect track = bar->thumbRect();
  ASSERT_FALSE(track.isEmpty()) << "a page of 20 scrolls";
  const QColor under = thumbPixel(bar, track.center().y());

  test::sendEnter(bar);
  ASSERT_TRUE(bar->isThumbVisible());
  const QColor thumb = thumbPixel(bar, track.center().y());
  // The thumb is the theme's remarks colour at half strength over the rows.
  const QColor remarks = theme::AppTheme::of(list).color().remarksText;
  EXPECT_NE(thumb, under);
  EXPECT_NEAR(thumb.red(), (remarks.red() + under.red()) / 2, 3);
  EXPECT_NEAR(thumb.green(), (remarks.green() + under.green()) / 2, 3);
  EXPECT_NEAR(thumb.blue(), (remarks.blue() + under.blue()) / 2, 3);
  test::sendLeave(bar);
  EXPECT_FALSE(bar->isThumbVisible());
}

INSTANTIATE_TEST_SUITE_P(Themes, FavorInfoListHoverBar, testing::Bool(),
                         [](const auto& info) { return info.param ? "light" : "dark"; });

TEST(ResearchViewTest, TilesOpenTheirPagesOncePerBurstAndAFailureToastsTheAddress) {
  l10n::L10n::load(QStringLiteral("zh_CN"));
  clock::FakeClock clock;
  std::vector<QUrl> opened;
  bool canOpen = true;
  ResearchView view({.canLaunch = [&](QUrl) -> QCoro::Task<bool> { co_return canOpen; },
                     .launch = [&](QUrl url) -> QCoro::Task<bool> {
                       opened.push_back(url);
                       co_return true;
                     },
                     .clock = &clock});
  view.resize(900, 500);
  // The grid: 700 wide, centred, four columns of 17:9 tiles 20 apart.
  const QRectF first = view.tileRect(0);
  EXPECT_DOUBLE_EQ(first.left(), 100 + 12);
  EXPECT_DOUBLE_EQ(first.top(), 30 + 12);
  EXPECT_DOUBLE_EQ(first.width(), (700 - 24 - 60) / 4.0);
  EXPECT_NEAR(first.width() / first.height(), 17.0 / 9.0, 1e-9);
  EXPECT_DOUBLE_EQ(view.tileRect(4).top(), first.bottom() + 20);

  QTest::mouseClick(&view, Qt::LeftButton, {}, view.tileRect(0).center().toPoint());
  QTest::mouseClick(&view, Qt::LeftButton, {}, view.tileRect(6).center().toPoint());
  QCoreApplication::processEvents();
  ASSERT_EQ(opened.size(), 1u) << "two taps within 300 ms open one page";
  EXPECT_EQ(opened[0].path(), QStringLiteral("/Research/HK-Research"));
  EXPECT_EQ(opened[0].query(), QStringLiteral("catg=1"));
  clock.advance(std::chrono::milliseconds(301));
  view.tapTile(6);
  QCoreApplication::processEvents();
  ASSERT_EQ(opened.size(), 2u);
  EXPECT_EQ(opened[1].path(), QStringLiteral("/research"));

  EXPECT_EQ(RNDTypeExtension::url(RNDType::MorningExpress).query(), QStringLiteral("catg=6"));
  canOpen = false;
  clock.advance(std::chrono::milliseconds(301));
  ui::LoadingController toasts(clock);
  view.tapTile(2);
  QCoreApplication::processEvents();
  EXPECT_EQ(opened.size(), 2u);
  ASSERT_TRUE(toasts.content());
  EXPECT_EQ(toasts.content()->status.value_or(QString()),
            QStringLiteral("页面加载异常：") + RNDTypeExtension::url(RNDType::InvestmentStrategy).toString());
}

class ResearchRender : public testing::TestWithParam<bool> {
protected:
  void SetUp() override {
    l10n::L10n::load(QStringLiteral("zh_CN"));
    theme::AppTheme::of(nullptr).setThemeType(GetParam() ? theme::pcLightTheme() : theme::pcDarkTheme());
  }
  void TearDown() override { theme::AppTheme::of(nullptr).setThemeType(theme::pcLightTheme()); }
};

TEST_P(ResearchRender, TilesAndThePromptDrawInTheTheme) {
  ResearchView view;
  view.resize(900, 400);
  view.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
  const QStringList texts = test::textsOf(test::paintedTexts(&view));
  // Latin and Chinese reach the painter as runs of their own.
  EXPECT_TRUE(texts.join(QString()).contains(l10n::L10n::of(&view).r_d_list_item7()));
  EXPECT_TRUE(texts.contains(l10n::L10n::of(&view).r_d_list_item1()));
  const QImage image = view.grab().toImage();
  const bool dark = !GetParam();
  // A tile's picture is lighter than the page in the light theme, darker shades in the dark one.
  const QColor tile = image.pixelColor(view.tileRect(0).bottomLeft().toPoint() + QPoint(8, -8));
  const QColor page = image.pixelColor(5, 5);
  EXPECT_NE(tile, page);
  EXPECT_EQ(dark, tile.lightness() < 128);

  UnLoginView prompt;
  prompt.resize(350, 500);
  prompt.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&prompt));
  const QStringList promptTexts = test::textsOf(test::paintedTexts(&prompt));
  EXPECT_TRUE(promptTexts.join(QString()).contains(QStringLiteral("登录查看自选股票资讯")));
  const QImage drawn = prompt.grab().toImage();
  EXPECT_EQ(drawn.pixelColor(3, 3), theme::newsItemStyle(&prompt).pageBg);
  // The picture sits above the text, centred.
  EXPECT_EQ(prompt.pictureRect().center().x(), 175 - 1);
  // The empty picture is found and drawn (its resource path is resolved).
  const QRect picture = prompt.pictureRect().intersected(QRect(QPoint(0, 0), drawn.size() / drawn.devicePixelRatio()));
  int inked = 0;
  for (int y = picture.top(); y <= picture.bottom(); y += 2) {
    for (int x = picture.left(); x <= picture.right(); x += 2) {
      if (drawn.pixelColor(x, y) != theme::newsItemStyle(&prompt).pageBg) ++inked;
    }
  }
  EXPECT_GT(inked, 20);
}

INSTANTIATE_TEST_SUITE_P(Themes, ResearchRender, testing::Bool(),
                         [](const auto& info) { return info.param ? "light" : "dark"; });

}  // namespace
}  // namespace qorvi::module::news
